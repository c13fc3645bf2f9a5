#!/usr/bin/env bash
# Builds the Release configuration with its tests and benchmarks (and Google Benchmark's
# library from Debian's source of it, scripts/benchmark-source.sh), runs the tests, then
# runs every benchmark program. Extra arguments go to each benchmark program (for
# example --benchmark_min_time=0.01 for the short pass that CI makes). A benchmark
# whose result differs from its peer's fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${OVIX_BENCH_BUILD_DIR:-build/release-bench}
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=true
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOVIX_BUILD_TESTS=ON \
  -DOVIX_BUILD_BENCHMARKS=ON -DOVIX_BENCHMARK_SOURCE="$(scripts/benchmark-source.sh)" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
status=0
for program in $(find "$build/benchmarks" -type f -name '*_bench' -perm -u+x | sort); do
  echo "== ${program#"$build/"}"
  "$program" "$@" || status=1
done
exit "$status"
