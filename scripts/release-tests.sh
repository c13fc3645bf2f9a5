#!/usr/bin/env bash
# Compiles the sources of every test program in the Release configuration with GCC,
# without linking them or compiling the libraries (which the other builds compile): GCC's
# optimiser brings warnings of its own that the sanitized build, whose test programs are
# compiled unoptimised, never sees, and a developer's Release build compiles the tests
# too. Warnings are errors here, as in every build of the scripts. Each step prints its
# wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
build=${OVIX_RELEASE_TESTS_BUILD_DIR:-build/release-gcc}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
phase "release (GCC): configure" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
  -DCMAKE_BUILD_TYPE=Release -DOVIX_BUILD_BENCHMARKS=OFF -DOVIX_WERROR=ON >/dev/null
# The test programs' objects (with the test support's) and what they need generated first.
mapfile -t objects < <(ninja -C "$build" -t targets all | sed -n 's/^\(tests\/[^:]*\.o\): .*/\1/p')
phase "release (GCC): compile the tests" ninja -C "$build" -j "$(nproc)" "${objects[@]}"
