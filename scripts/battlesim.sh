#!/usr/bin/env bash
# Builds the battle simulator in release mode and runs it on the demo content. Extra
# arguments go to the simulator (--help lists them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${OVIX_RUN_BUILD_DIR:-build/release}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVIX_BUILD_TESTS=OFF \
  -DOVIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target ovix-battlesim
exec "$build/tools/battlesim/ovix-battlesim" "$@"
