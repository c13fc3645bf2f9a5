#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test, after checking the layers of the tree. Extra arguments go to ctest (for
# example: -L runtime). Each step prints its wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
scripts/check-layers.sh
build=${OVIX_TEST_BUILD_DIR:-build/sanitize}
# Let ccache share objects between checkouts in different folders (CI clones afresh).
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
phase "sanitized: configure" \
  cmake -S . -B "$build" -G Ninja -DOVIX_SANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
phase "sanitized: build" cmake --build "$build" --parallel "$(nproc)"
phase "sanitized: tests" ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
