// The engine's generator beside the C library's 48-bit generator of the same form.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "engine/core/MathUtil.h"

namespace {

void BM_MathUtilRandom(benchmark::State& state) {
  ovix_MathUtil::setSeed(42);
  for (auto _ : state) benchmark::DoNotOptimize(ovix_MathUtil::random(99));
}
BENCHMARK(BM_MathUtilRandom);

void BM_Lrand48(benchmark::State& state) {
  srand48(42);
  for (auto _ : state) benchmark::DoNotOptimize(lrand48() % 100);
}
BENCHMARK(BM_Lrand48);

}  // namespace
