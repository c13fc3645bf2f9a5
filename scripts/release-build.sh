#!/usr/bin/env bash
# Builds the named targets in release mode, without tests or benchmarks, into
# $OVIX_RUN_BUILD_DIR (default build/release); the programs' scripts run what it built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${OVIX_RUN_BUILD_DIR:-build/release}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
# A folder already configured for Release is only brought up to date (the build runs
# CMake again itself when a list changed): configuring it anew took seconds at every run.
if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt" 2>/dev/null ||
  ! grep -qx 'OVIX_WERROR:BOOL=ON' "$build/CMakeCache.txt"; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVIX_BUILD_TESTS=OFF \
    -DOVIX_BUILD_BENCHMARKS=OFF -DOVIX_WERROR=ON >/dev/null
fi
cmake --build "$build" --parallel "$(nproc)" --target "$@"
