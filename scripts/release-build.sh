#!/usr/bin/env bash
# Builds the named targets in release mode, without tests or benchmarks, into
# $OVIX_RUN_BUILD_DIR (default build/release); the programs' scripts run what it built.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${OVIX_RUN_BUILD_DIR:-build/release}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVIX_BUILD_TESTS=OFF \
  -DOVIX_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)" --target "$@"
