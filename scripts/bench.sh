#!/usr/bin/env bash
# Builds the Release configuration with Clang (GCC builds the sanitized and the thread
# checks, so every run compiles the tree with both), with Google Benchmark's library
# from Debian's source of it (scripts/benchmark-source.sh), and runs every benchmark
# program.
# The test programs are not built here: compiling them with Clang cost two thirds of
# this build, and the sanitized build runs every test. Extra arguments go to each
# benchmark program (for example --benchmark_min_time=0.01 for the short pass that CI
# makes). A benchmark whose result differs from its peer's fails the run. Each step
# prints its wall time.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/phases.sh
scripts/setup.sh
build=${OVIX_BENCH_BUILD_DIR:-build/release-bench}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
phase "release (Clang): configure" \
  cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Release -DOVIX_BUILD_TESTS=OFF -DOVIX_BUILD_BENCHMARKS=ON -DOVIX_WERROR=ON \
  -DOVIX_BENCHMARK_SOURCE="$(scripts/benchmark-source.sh)" >/dev/null
phase "release: build" cmake --build "$build" --parallel "$(nproc)"

run_benchmarks() {
  local status=0 program
  for program in $(find "$build/benchmarks" -type f -name '*_bench' -perm -u+x | sort); do
    echo "== ${program#"$build/"}"
    "$program" "$@" || status=1
  done
  return "$status"
}
phase "release: benchmarks" run_benchmarks "$@"
