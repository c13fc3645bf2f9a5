/*
 * Checks unpackResource on files written by the bundle tool's packResource: a header whose bytes 4
 * to 7 hold the stated size, followed by a zlib stream that must inflate to exactly that size.
 * Each check gets a file damaged in one way only and must give null. openResourceBytes is checked
 * to find a resource by name in the configured resources folder.
 */
#include "platform/linux/files/PackedResource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/linux/files/FilesConfig.h"
#include "engine/core/ResourceFormat.h"
#include "runtime/Array.h"
#include "runtime/String.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/PackedResource.h"

namespace {

using Bytes = std::vector<uint8_t>;
using ovix_platform::unpackResource;

byte__array__ref unpack(const Bytes& b) { return unpackResource(b.data(), b.size()); }

Bytes sampleContent(size_t n) {
  Bytes b(n);
  // Squares shifted right by 3 give content that compresses without being a short repeat; for
  // example, i=10 gives 100>>3=12.
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * i) >> 3);
  return b;
}

// The packed file with the stated size replaced, the stream left as it is.
Bytes withStatedSize(Bytes packed, uint32_t size) {
  // The header holds the size XORed with kResourceSizeMask, least significant byte first from
  // offset 4. The new size is masked the same way so that it reads back as size.
  uint32_t word = size ^ resource_format::kResourceSizeMask;
  for (int i = 0; i < 4; ++i) packed[4 + i] = static_cast<uint8_t>(word >> (8 * i));
  return packed;
}

TEST(PackedResourceTest, UnpacksWhatThePackerWrote) {
  // The sizes run from an empty payload to one above 64 KiB.
  for (size_t n : {0u, 1u, 1000u, 70000u}) {
    Bytes content = sampleContent(n);
    byte__array__ref out = unpack(ovix_bundle::packResource(content));
    ASSERT_TRUE(out) << n;
    ASSERT_EQ(out->length, static_cast<jint>(n));
    // memcmp is skipped for n == 0, where there are no bytes to compare.
    EXPECT_TRUE(n == 0 || std::memcmp(out->data, content.data(), n) == 0) << n;
  }
}

TEST(PackedResourceTest, FilesThatFailAnyCheckGiveNull) {
  const Bytes good = ovix_bundle::packResource(sampleContent(300));
  Bytes truncated(good.begin(), good.end() - 5);
  Bytes badMagic = good;
  badMagic[0] ^= 1;
  Bytes badAdler = good;
  badAdler.back() ^= 1;
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", Bytes(good.begin(), good.begin() + 8)},
      {"truncated stream", truncated},
      {"bad magic", badMagic},
      {"bad Adler-32", badAdler},
      {"one byte more stated", withStatedSize(good, 301)},
      {"one byte fewer stated", withStatedSize(good, 299)},
      {"above 64 MiB", withStatedSize(good, resource_format::kMaxUnpackedSize + 1)},
      {"huge", withStatedSize(good, 0xFFFFFFFFu)},
      {"not zlib", withStatedSize(Bytes{0xEF, 0x77, 0xBE, 0x36, 0, 0, 0, 0, 0x01}, 0)},
  };
  // Each case departs from good in one way only, so the null comes from that one check. The last
  // line shows good itself unpacks, so the refusals are not caused by the helpers.
  for (const auto& c : cases) EXPECT_FALSE(unpack(c.bytes)) << c.what;
  EXPECT_TRUE(unpack(good));
}

// A zlib stream with the right Adler-32 that inflates to one byte more or less than the
// stated size is refused as well.
TEST(PackedResourceTest, TheStreamMustEndWithExactlyTheStatedSize) {
  // The stream and its Adler-32 are genuine for 299 or 301 bytes. Only the header's stated 300 is
  // off by one, so the size check alone must refuse it.
  for (size_t n : {299u, 301u}) {
    Bytes stream = ovix_bundle::packResource(sampleContent(n));
    EXPECT_FALSE(unpack(withStatedSize(stream, 300))) << n;
  }
}

TEST(PackedResourceTest, OpensResourceFilesByContentPath) {
  ovix_test::TempDir dir;
  // resourcesFolder is global configuration and is cleared at the end for the tests that follow.
  ovix_platform::filesConfig().resourcesFolder = dir.path();
  ovix_bundle::writeResource(dir.path(), "seven", Bytes{7});
  // An empty file and eight zero bytes are both ".rsc" files without a valid header and stream,
  // so, like a missing name, they open as null.
  dir.write("empty.rsc", Bytes{});
  dir.write("eight.rsc", Bytes(8, 0));
  byte__array__ref seven = ovix_platform::openResourceBytes(jstr(u"seven"));
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->length, 1);
  EXPECT_EQ(seven->data[0], 7);
  EXPECT_FALSE(ovix_platform::openResourceBytes(jstr(u"empty")));
  EXPECT_FALSE(ovix_platform::openResourceBytes(jstr(u"eight")));
  EXPECT_FALSE(ovix_platform::openResourceBytes(jstr(u"missing")));
  ovix_platform::filesConfig().resourcesFolder.clear();
}

}  // namespace
