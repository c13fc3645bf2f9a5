// The engine foundation's int map, comparator sort and CRC-32 beside the standard
// library's unordered_map and sort and zlib's crc32, in the same run (the checksums also
// side by side, with their ratio).
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "benchmarks/support/BenchMain.h"
#include "engine/core/ArrayUtil.h"
#include "engine/core/CRC32.h"
#include "engine/core/IntIntMap.h"
#include "engine/core/Sort.h"
#include "runtime/Boxed.h"

namespace {

// Each map benchmark handles this many keys per iteration, and its items-processed count is
// iterations times 4096.
constexpr int kKeys = 4096;

std::vector<jint> randomKeys() {
  std::mt19937 rng(99);
  std::vector<jint> keys(kKeys);
  // OR-ing with 1 makes every key odd, so zero never occurs; the cast can give negative keys, and
  // repeats among the 4096 draws just meet an existing entry. The fixed seed makes both maps see
  // the same sequence on every run.
  for (auto& k : keys) k = static_cast<jint>(rng() | 1);
  return keys;
}

// The map is created inside the timed loop, so each iteration pays for allocation and for growth
// from the small starting size as all 4096 keys go in.
void BM_IntIntMapPut(benchmark::State& state) {
  std::vector<jint> keys = randomKeys();
  for (auto _ : state) {
    ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 50);
    for (jint k : keys) benchmark::DoNotOptimize(map->getOrPut(k, k));
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_IntIntMapPut);

void BM_UnorderedMapPut(benchmark::State& state) {
  std::vector<jint> keys = randomKeys();
  for (auto _ : state) {
    std::unordered_map<jint, jint> map;
    // try_emplace leaves an existing key's value alone, so a repeated key costs only a lookup, as
    // in the engine map's run.
    for (jint k : keys) benchmark::DoNotOptimize(map.try_emplace(k, k).first->second);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_UnorderedMapPut);

// Every key is inserted before timing starts, so each timed getOrPut meets a key that is already
// present and the loop measures lookups only.
void BM_IntIntMapGet(benchmark::State& state) {
  std::vector<jint> keys = randomKeys();
  ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 50);
  for (jint k : keys) map->getOrPut(k, k);
  for (auto _ : state) {
    for (jint k : keys) benchmark::DoNotOptimize(map->getOrPut(k, 0));
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_IntIntMapGet);

void BM_UnorderedMapGet(benchmark::State& state) {
  std::vector<jint> keys = randomKeys();
  std::unordered_map<jint, jint> map;
  for (jint k : keys) map.emplace(k, k);
  for (auto _ : state) {
    // Each k was emplaced just above, so find never returns end() here and dereferencing it needs
    // no check.
    for (jint k : keys) benchmark::DoNotOptimize(map.find(k)->second);
  }
  state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_UnorderedMapGet);

// Sorting 10k boxed ints through a comparator object against std::sort of the same
// counted references with the same comparison.
OVIX_REF(IntOrder, ovix_Object);
struct IntOrder : ovix_Object {
  using ref = IntOrder__ref;
  // Every element must be a boxed Integer because the casts are unchecked. The result comes from
  // two comparisons rather than x - y, which overflows for far-apart values such as x =
  // 2147483647, y = -1.
  jint compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) override {
    jint x = static_cast<java_lang_Integer*>(a.get())->intValue();
    jint y = static_cast<java_lang_Integer*>(b.get())->intValue();
    return x < y ? -1 : x > y ? 1 : 0;
  }
};

constexpr int kSortSize = 10000;

std::vector<java_lang_Object__ref> randomBoxes() {
  std::mt19937 rng(5);
  std::vector<java_lang_Object__ref> boxes;
  // Seed 5 gives both sort benchmarks the same 10,000 values in the same order.
  for (int i = 0; i < kSortSize; ++i) boxes.push_back(make<java_lang_Integer>(static_cast<jint>(rng())));
  return boxes;
}

void BM_OvixSort(benchmark::State& state) {
  std::vector<java_lang_Object__ref> boxes = randomBoxes();
  java_lang_Object__array__ref a = newObjectArray(kSortSize);
  IntOrder__ref order = make<IntOrder>();
  for (auto _ : state) {
    // The previous iteration left the array sorted, so it is refilled from the unsorted copy with
    // the timer paused; without this, later iterations would time sorting already-ordered input.
    state.PauseTiming();
    for (int i = 0; i < kSortSize; ++i) a->data[i] = boxes[i];
    state.ResumeTiming();
    ovix_Sort::sort(order, a);
  }
  state.SetItemsProcessed(state.iterations() * kSortSize);
}
BENCHMARK(BM_OvixSort);

void BM_StdSort(benchmark::State& state) {
  std::vector<java_lang_Object__ref> boxes = randomBoxes();
  std::vector<java_lang_Object__ref> a;
  IntOrder__ref order = make<IntOrder>();
  for (auto _ : state) {
    state.PauseTiming();
    // The vector copy replaces the previous sorted contents and, being paused, stays out of the
    // timing, just as the array refill does in the engine benchmark.
    a = boxes;
    state.ResumeTiming();
    // std::sort needs a strict "less than" predicate, so the comparator's three-way result is
    // reduced with < 0.
    std::sort(a.begin(), a.end(), [&](const java_lang_Object__ref& x, const java_lang_Object__ref& y) {
      return order->compare(x, y) < 0;
    });
  }
  state.SetItemsProcessed(state.iterations() * kSortSize);
}
BENCHMARK(BM_StdSort);

constexpr jint kCrcBytes = 1 << 20;

byte__array__ref randomBytes() {
  std::mt19937 rng(3);
  byte__array__ref b = newByteArray(kCrcBytes);
  // The cast keeps the low 8 bits of each 32-bit draw; seed 3 gives all three checksum benchmarks
  // identical bytes.
  for (jint i = 0; i < kCrcBytes; ++i) b->data[i] = static_cast<jbyte>(rng());
  return b;
}

void BM_OvixCRC32(benchmark::State& state) {
  byte__array__ref b = randomBytes();
  for (auto _ : state) benchmark::DoNotOptimize(ovix_CRC32::crc(b, 0, kCrcBytes));
  state.SetBytesProcessed(state.iterations() * kCrcBytes);
}
BENCHMARK(BM_OvixCRC32);

void BM_ZlibCRC32(benchmark::State& state) {
  byte__array__ref b = randomBytes();
  for (auto _ : state) {
    // A starting value of 0 is zlib's initial value for a new checksum, so each call checksums the
    // whole MiB from scratch.
    benchmark::DoNotOptimize(crc32(0L, reinterpret_cast<const Bytef*>(b->data), kCrcBytes));
  }
  state.SetBytesProcessed(state.iterations() * kCrcBytes);
}
BENCHMARK(BM_ZlibCRC32);

// The same two side by side in one loop, so that their ratio holds on a busy machine.
void BM_CRC32VsZlib(benchmark::State& state) {
  byte__array__ref b = randomBytes();
  // The pointer is taken once, so the timed zlib lambda does no conversion of its own.
  const auto* bytes = reinterpret_cast<const Bytef*>(b->data);
  jint ours = 0;
  uLong theirs = 0;
  ovix_bench::runPair(
      state, "zlib",
      [&] { benchmark::DoNotOptimize(ours = ovix_CRC32::crc(b, 0, kCrcBytes)); },
      [&] { benchmark::DoNotOptimize(theirs = crc32(0L, bytes, kCrcBytes)); },
      kCrcBytes);
  // ours is a signed jint, so it is cast to uint32_t first; for example, a checksum of 0x80000000
  // held as -2147483648 then equals zlib's unsigned value. The check uses the results of the final
  // round only.
  if (static_cast<uint32_t>(ours) != theirs) state.SkipWithError("the two checksums differ");
}
BENCHMARK(BM_CRC32VsZlib)->Unit(benchmark::kMicrosecond);

}  // namespace
