// Writing and reading 1 MiB of mixed fields through a data buffer.
#include <benchmark/benchmark.h>

#include "engine/core/DataBuffer.h"
#include "runtime/String.h"

namespace {

constexpr jint kSize = 1 << 20;

// One record of mixed fields: 1 + 2 + 4 + 8 + (2 + 14) + (2 + 16) = 49 bytes.
constexpr jint kRecord = 49;

// The fields are written in this order, and the read benchmark reads them back in the same order;
// changing one requires changing the other.
void writeRecord(ovix_DataBuffer& b, jint i, const java_lang_String__ref& name,
                 const byte__array__ref& blob) {
  b.writeByte(i);
  b.writeShort(i);
  b.writeInt(i * 7);
  b.writeLong(static_cast<jlong>(i) << 20);
  b.writeUTF(name);
  b.writeByteArray(blob);
}

void BM_DataBufferWrite1MiB(benchmark::State& state) {
  java_lang_String__ref name = jstr(u"player \u00E9t\u00E9 7");
  byte__array__ref blob = newByteArray(16);
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(kSize);
  for (auto _ : state) {
    b->reset();
    // 1048576 / 49 = 21399 records, which is 1048551 bytes, 25 short of the buffer's capacity.
    for (jint i = 0; i < kSize / kRecord; ++i) writeRecord(*b, i, name, blob);
    benchmark::DoNotOptimize(b->getPosition());
  }
  // Only whole records are counted, giving 1048551 bytes per iteration.
  state.SetBytesProcessed(state.iterations() * (kSize / kRecord) * kRecord);
}
BENCHMARK(BM_DataBufferWrite1MiB);

void BM_DataBufferRead1MiB(benchmark::State& state) {
  java_lang_String__ref name = jstr(u"player \u00E9t\u00E9 7");
  byte__array__ref blob = newByteArray(16);
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(kSize);
  for (jint i = 0; i < kSize / kRecord; ++i) writeRecord(*b, i, name, blob);
  // used is the position after one full write pass, so reads stop at the last written byte.
  const jint used = b->getPosition();
  for (auto _ : state) {
    // Rewrapping over the same bytes returns the read position to 0 for each iteration.
    b->wrap(b->getBuffer(), 0, used);
    for (jint i = 0; i < kSize / kRecord; ++i) {
      benchmark::DoNotOptimize(b->readByte());
      benchmark::DoNotOptimize(b->readShort());
      benchmark::DoNotOptimize(b->readInt());
      benchmark::DoNotOptimize(b->readLong());
      benchmark::DoNotOptimize(b->readUTF().object);
      benchmark::DoNotOptimize(b->readByteArray().object);
    }
  }
  state.SetBytesProcessed(state.iterations() * used);
}
BENCHMARK(BM_DataBufferRead1MiB);

}  // namespace
