// Loading an object table of 60,000 small objects, and unpacking a 1 MiB packed
// resource beside zlib's uncompress of the same stream, in the same run.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/ResourceFormat.h"
#include "platform/linux/files/PackedResource.h"
#include "runtime/Exceptions.h"
#include "tests/support/ByteReader.h"
#include "tools/bundle/ObjectTable.h"
#include "tools/bundle/PackedResource.h"

namespace {

constexpr int kObjects = 60000;
constexpr size_t kResourceSize = 1 << 20;

// An int, a short and a presence bit; present, a reference to an earlier object, so
// the graph has no cycles and is released without deep recursion.
struct Small : ovix_Loadable {
  void read(const ovix_DataReader__ref& r) override {
    value = r->readInt();
    kind = static_cast<jshort>(r->readShort());
    if (r->readBit()) parent = r->readRef();
  }
  jint value = 0;
  jshort kind = 0;
  ovix_Loadable__ref parent;
};

ovix_Loadable__ref createSmall(jint) { return make<Small>(); }

byte__array__ref tableBytes() {
  ovix_bundle::ObjectTableWriter t;
  for (int i = 0; i < kObjects; ++i) t.add(1);
  for (int i = 0; i < kObjects; ++i) {
    t.beginRecord(i);
    t.data().i32(i * 7);
    t.data().i16(i & 0x7FFF);
    bool linked = i > 0 && i % 2 == 0;
    t.bits().bit(linked);
    if (linked) t.ref(i / 2);
  }
  return ovix_test::byteArrayOf(t.finish());
}

void BM_LoadObjectTable60k(benchmark::State& state) {
  auto previous = ovix_ObjectFactory::setCreator(&createSmall);
  byte__array__ref bytes = tableBytes();
  for (auto _ : state) {
    auto reader = ovix_test::readerOver(bytes);
    ovix_Loadable__array__ref table = reader->readObjects(make<ovix_LoadContext>());
    benchmark::DoNotOptimize(table->data[kObjects - 1].object);
  }
  ovix_ObjectFactory::setCreator(previous);
  state.SetItemsProcessed(state.iterations() * kObjects);
  state.SetBytesProcessed(state.iterations() * bytes->length);
}
BENCHMARK(BM_LoadObjectTable60k)->Unit(benchmark::kMillisecond);

// Text-like content with runs and noise: compresses about as content does.
const std::vector<uint8_t>& packedResource() {
  static const std::vector<uint8_t> packed = [] {
    std::vector<uint8_t> content(kResourceSize);
    uint32_t seed = 12345;
    for (size_t i = 0; i < content.size(); ++i) {
      seed = seed * 1103515245u + 12345u;
      content[i] = (i / 64) % 3 == 0 ? static_cast<uint8_t>(seed >> 24) : static_cast<uint8_t>('a' + (i % 23));
    }
    return ovix_bundle::packResource(content);
  }();
  return packed;
}

void BM_UnpackResource1MiB(benchmark::State& state) {
  const std::vector<uint8_t>& packed = packedResource();
  for (auto _ : state) {
    byte__array__ref out = ovix_platform::unpackResource(packed.data(), packed.size());
    benchmark::DoNotOptimize(out->data);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kResourceSize));
}
BENCHMARK(BM_UnpackResource1MiB)->Unit(benchmark::kMicrosecond);

// zlib's one-call inflate of the same stream into a buffer allocated once.
void BM_ZlibUncompress1MiB(benchmark::State& state) {
  const std::vector<uint8_t>& packed = packedResource();
  std::vector<uint8_t> out(kResourceSize);
  for (auto _ : state) {
    uLongf length = static_cast<uLongf>(out.size());
    int rc = uncompress(out.data(), &length, packed.data() + resource_format::kResourceHeaderSize,
                        static_cast<uLong>(packed.size() - resource_format::kResourceHeaderSize));
    if (rc != Z_OK) state.SkipWithError("uncompress failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kResourceSize));
}
BENCHMARK(BM_ZlibUncompress1MiB)->Unit(benchmark::kMicrosecond);

}  // namespace
