/*
 * Checks contentFilePath, which turns a UTF-16 name into a byte path plus a suffix. Units up to
 * 0xFF become one byte each, names that could reach another file are refused, the whole path must
 * fit 1024 bytes, and relative names are joined to the configured resources folder.
 */
#include "platform/linux/files/ContentPath.h"

#include <gtest/gtest.h>

#include "platform/linux/files/FilesConfig.h"
#include "runtime/String.h"

namespace {

using ovix_platform::contentFilePath;

TEST(ContentPathTest, UnitsUpToFFBecomeOneByteEach) {
  EXPECT_EQ(contentFilePath(jstr(u"img/a"), ".rsc"), "img/a.rsc");
  EXPECT_EQ(contentFilePath(jstr(u"caf\u00E9"), ""), "caf\xE9");
  EXPECT_EQ(contentFilePath(jstr(u"..a/b..c/.../x"), ""), "..a/b..c/.../x");
  EXPECT_EQ(contentFilePath(jstr(u"/abs/x"), ".ogg"), "/abs/x.ogg");
}

TEST(ContentPathTest, PathsThatCouldNameAnotherFileAreRefused) {
  const std::u16string refused[] = {
      u"a\u012Fb",          // the low byte would be '/'
      u"\u2E2E/x",          // the low byte would be '.'
      std::u16string(u"a\0b", 3),
      u"..", u"../x", u"a/../b", u"a/..", u"/..",
  };
  for (const auto& p : refused) EXPECT_FALSE(contentFilePath(jstr(p), ".rsc")) << p.size();
  EXPECT_FALSE(contentFilePath(nullptr, ".rsc"));
}

TEST(ContentPathTest, ThePathWithSuffixAndTerminatorFits1024Bytes) {
  // 1019 units plus the four-byte ".rsc" and the terminator make exactly 1024 bytes; one more unit
  // makes 1025, which is refused.
  std::u16string name(1019, u'a');
  EXPECT_TRUE(contentFilePath(jstr(name), ".rsc"));
  name += u'a';
  EXPECT_FALSE(contentFilePath(jstr(name), ".rsc"));
}

TEST(ContentPathTest, RelativePathsAreOpenedInTheResourcesFolder) {
  ovix_platform::filesConfig().resourcesFolder = "/bundle";
  EXPECT_EQ(contentFilePath(jstr(u"data"), ".rsc"), "/bundle/data.rsc");
  EXPECT_EQ(contentFilePath(jstr(u"/tmp/x"), ""), "/tmp/x");
  // The folder lives in the shared files configuration, so it is emptied again for the tests that
  // follow.
  ovix_platform::filesConfig().resourcesFolder.clear();
}

}  // namespace
