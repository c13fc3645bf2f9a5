// Counted references and string building beside their standard-library counterparts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/Boxed.h"
#include "runtime/String.h"

namespace {

// Each iteration copies the reference and lets the copy go at the end of the loop body, the same
// work BM_SharedPtrCopy times for std::shared_ptr.
void BM_RefCopy(benchmark::State& state) {
  java_lang_Integer__ref r = make<java_lang_Integer>(1);
  for (auto _ : state) {
    java_lang_Integer__ref copy = r;
    // Handing the pointer to DoNotOptimize keeps the compiler from dropping the unused copy.
    benchmark::DoNotOptimize(copy.object);
  }
}
BENCHMARK(BM_RefCopy);

void BM_SharedPtrCopy(benchmark::State& state) {
  auto p = std::make_shared<int>(1);
  for (auto _ : state) {
    auto copy = p;
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_SharedPtrCopy);

void BM_IntegerToString(benchmark::State& state) {
  jint i = 0;
  // i++ gives every iteration a new number, as BM_StdToString does, so the two convert the same
  // values.
  for (auto _ : state) benchmark::DoNotOptimize(java_lang_Integer::toStringDecimal(i++).object);
}
BENCHMARK(BM_IntegerToString);

void BM_StdToString(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(std::to_string(i++).data());
}
BENCHMARK(BM_StdToString);

}  // namespace
