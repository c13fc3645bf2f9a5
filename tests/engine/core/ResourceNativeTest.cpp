/*
 * Checks nativeOpenResource, which opens a named resource from the configured resources folder as
 * a DataReader over its unpacked bytes. Each test points that folder at a fresh temporary
 * directory and writes resources there with the bundle tool's writeResource.
 */
#include "engine/core/ResourceNative.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DataReader.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/String.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/PackedResource.h"

namespace {

class ResourceNativeTest : public testing::Test {
 protected:
  void SetUp() override { ovix_platform::filesConfig().resourcesFolder = dir_.path(); }
  // Clearing the folder afterwards keeps later tests from using this test's directory.
  void TearDown() override { ovix_platform::filesConfig().resourcesFolder.clear(); }
  ovix_test::TempDir dir_;
};

TEST_F(ResourceNativeTest, OpensAReaderOverTheUnpackedBytes) {
  std::vector<uint8_t> content(5000);
  // Byte i is i * 31 modulo 256, so reading the last byte checks the position reached by skip.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 31);
  ovix_bundle::writeResource(dir_.path(), "level", content);
  ovix_DataReader__ref r = nativeOpenResource(jstr(u"level"));
  ASSERT_TRUE(r);
  EXPECT_EQ(r->position, 0);
  EXPECT_EQ(r->limit, 5000);
  // The caller holds the only reference to the new reader.
  EXPECT_EQ(r->refCount, 1u);
  r->skip(4999);
  EXPECT_EQ(r->readUnsignedByte(), static_cast<uint8_t>(4999 * 31));
}

TEST_F(ResourceNativeTest, MissingOrRefusedPathsGiveNull) {
  ovix_bundle::writeResource(dir_.path(), "level", std::vector<uint8_t>{1});
  EXPECT_FALSE(nativeOpenResource(jstr(u"other")));
  EXPECT_FALSE(nativeOpenResource(jstr(u"../level")));
  EXPECT_FALSE(nativeOpenResource(jstr(u"\u016Cevel")));  // low byte 'l', high byte set
  EXPECT_FALSE(nativeOpenResource(nullptr));
}

}  // namespace
