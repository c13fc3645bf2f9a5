// The text table: groups, characters, lazy translation, and what a broken resource or
// an index outside the table does.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/DataReader.h"
#include "engine/ui/TextTable.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ByteReader.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundle/TextTable.h"

namespace ovix_test {
namespace {

// Tests the text table against resources built in memory. g_resource holds the bytes that
// openResource serves, and an empty g_resource stands for a missing resource. SetUp swaps in that
// opener and clears the table's static arrays, so each test starts without a table. load() writes
// groups with the bundle tool's writer and loads them. Tests then read groupIndex, translatedBits
// and strings, and check that broken input or bad indices throw.
std::optional<std::vector<uint8_t>> g_resource;

// Null is returned when g_resource is empty. That is the missing resource in the broken-resource
// cases.
ovix_DataReader__ref openResource(const java_lang_String__ref& name) {
  EXPECT_EQ(name->view(), u"texts");
  if (!g_resource) return nullptr;
  return readerOver(*g_resource);
}

class TextTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The opener is static, so the previous one is saved and put back in TearDown.
    previous = ovix_TextTable::resourceOpener;
    ovix_TextTable::resourceOpener = &openResource;
    ovix_TextTable::groupIndex = nullptr;
    ovix_TextTable::allStrings = nullptr;
    ovix_TextTable::translatedBits = nullptr;
  }
  void TearDown() override {
    ovix_TextTable::resourceOpener = previous;
    g_resource.reset();
  }
  void load(const ovix_bundle::TextGroups& groups, const ovix_bundle::TextTableRaw& raw = {}) {
    // raw adds faults to the written bytes, such as a forced group count, explicit counts or a
    // cut-off length.
    g_resource = ovix_bundle::writeTextTable(groups, raw);
    ovix_TextTable::load();
  }
  ovix_DataReader__ref (*previous)(const java_lang_String__ref&) = nullptr;
};

TEST_F(TextTableTest, GroupsOfTwoNoneAndThree) {
  load({{"a", "b"}, {}, {"c", "d", "e"}});
  ASSERT_EQ(ovix_TextTable::groupCount(), 3);
  // Each entry packs the first string's index into the low 16 bits and the group's count into the
  // high 16. Group 1 holds no strings and starts at 2; group 2 starts at 2 and holds 3.
  EXPECT_EQ(ovix_TextTable::groupIndex->data[0], 0 | 2 << 16);
  EXPECT_EQ(ovix_TextTable::groupIndex->data[1], 2 | 0 << 16);
  EXPECT_EQ(ovix_TextTable::groupIndex->data[2], 2 | 3 << 16);
  EXPECT_EQ(ovix_TextTable::getGroup(1)->length, 0);
  EXPECT_EQ(ovix_TextTable::get(2, 2)->view(), u"e");
  auto group = ovix_TextTable::getGroup(2);
  ASSERT_EQ(group->length, 3);
  // Indices resolve across the whole table: (0, 2) is string 0 + 2, which is "c".
  EXPECT_EQ(group->data[0]->view(), u"c");
  // Past its group but inside the table: the next group's string.
  EXPECT_EQ(ovix_TextTable::get(0, 2)->view(), u"c");
}

TEST_F(TextTableTest, BytesAreLatin1Characters) {
  std::string high;
  // Bytes 0x80 to 0xFF each become the character with the same code, 128 characters in all.
  for (int b = 0x80; b <= 0xFF; ++b) high += static_cast<char>(b);
  load({{high}});
  auto s = ovix_TextTable::get(0, 0);
  ASSERT_EQ(s->length(), 128);
  for (jint i = 0; i < 128; ++i) EXPECT_EQ(s->charAt(i), 0x80 + i);
}

TEST_F(TextTableTest, EachStringIsTranslatedOnceUntilTheNextLoad) {
  load({{"x", "y"}});
  EXPECT_EQ(ovix_TextTable::translatedBits->data[0], 0);
  auto first = ovix_TextTable::get(0, 1);
  // Bit i marks string i as translated, so string 1 sets the value to 2. The same object is
  // returned again.
  EXPECT_EQ(ovix_TextTable::translatedBits->data[0], 2);
  EXPECT_EQ(ovix_TextTable::get(0, 1).get(), first.get());
  ovix_TextTable::getGroup(0);
  // getGroup translates both strings of group 0, so bits 0 and 1 give 3.
  EXPECT_EQ(ovix_TextTable::translatedBits->data[0], 3);
  load({{"x", "y"}});
  // A reload clears every bit.
  EXPECT_EQ(ovix_TextTable::translatedBits->data[0], 0);
}

TEST_F(TextTableTest, BrokenResourcesThrowAndKeepThePreviousTable) {
  // A valid table is loaded first, so each failing load can be shown to keep it.
  load({{"kept"}});
  struct Case {
    const char* what;
    std::function<void()> write;
    bool missing;
  };
  const ovix_bundle::TextGroups some{{"a", "b"}, {"c"}};
  // 258 groups of 255 strings each is 65,790, more than 65,535.
  std::vector<uint8_t> tooMany(258, 255);
  const Case cases[] = {
      {"missing", [] { g_resource.reset(); }, true},
      {"negative group count",
       [&] { g_resource = ovix_bundle::writeTextTable(some, {.groupCount = -1}); }, false},
      {"more than 65535 strings",
       [&] { g_resource = ovix_bundle::writeTextTable({}, {.groupCount = 258, .counts = tooMany}); },
       false},
      {"cut inside a string", [&] { g_resource = ovix_bundle::writeTextTable(some, {.cutAt = 7}); },
       false},
      {"cut inside the counts", [&] { g_resource = ovix_bundle::writeTextTable(some, {.cutAt = 3}); },
       false},
      {"counts beyond the strings",
       [&] { g_resource = ovix_bundle::writeTextTable(some, {.counts = std::vector<uint8_t>{2, 9}}); },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.write();
    // A missing resource throws IllegalStateException; malformed bytes throw
    // IllegalArgumentException with a message.
    if (c.missing) {
      EXPECT_THROW(ovix_TextTable::load(), java_lang_IllegalStateException__ref);
    } else {
      try {
        ovix_TextTable::load();
        ADD_FAILURE() << "loaded";
      } catch (const java_lang_IllegalArgumentException__ref& e) {
        EXPECT_TRUE(e->getMessage());  // names the fault
      }
    }
    // After every failed load, "kept" is still string (0, 0) and there is still one group.
    EXPECT_EQ(ovix_TextTable::get(0, 0)->view(), u"kept");
    EXPECT_EQ(ovix_TextTable::groupCount(), 1);
  }
}

TEST_F(TextTableTest, IndicesBeyondTheTableThrow) {
  // With no table loaded, any index throws.
  EXPECT_THROW(ovix_TextTable::get(0, 0), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_TextTable::getGroup(0), java_lang_IndexOutOfBoundsException__ref);
  load({{"a", "b"}, {"c"}});
  // The table holds 3 strings: a, b, c. (0, 3) gives 0 + 3 = 3, and (1, 1) gives 2 + 1 = 3, both
  // past the end; (0, 2) would still be "c". Groups 2, −1 and 70000 do not exist.
  const std::pair<jint, jint> outside[] = {{2, 0}, {-1, 0}, {1, 1}, {0, 3}, {0, -1}, {70000, 0}};
  for (auto [g, i] : outside) {
    EXPECT_THROW(ovix_TextTable::get(g, i), java_lang_IndexOutOfBoundsException__ref)
        << g << ", " << i;
  }
  EXPECT_THROW(ovix_TextTable::getGroup(2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_TextTable::getGroup(-1), java_lang_IndexOutOfBoundsException__ref);
}

// The demo bundle's table holds every group the game asks for, none empty.
TEST_F(TextTableTest, TheDemoBundlesGroups) {
  // Reads texts.rsc from the build's bundle directory, unpacked, and serves it through g_resource.
  auto bytes = unpackedResourceFile(std::string(ovix_build::bundleDir) + "/texts.rsc");
  ASSERT_FALSE(bytes.empty());
  g_resource = bytes;
  ovix_TextTable::load();
  // At least groups 0 to 4 must exist, each with strings that are not empty.
  ASSERT_GE(ovix_TextTable::groupCount(), 5);
  for (jint g = 0; g < 5; ++g) {
    auto group = ovix_TextTable::getGroup(g);
    ASSERT_GT(group->length, 0) << g;
    for (jint i = 0; i < group->length; ++i) EXPECT_GT(group->data[i]->length(), 0) << g;
  }
  EXPECT_EQ(ovix_TextTable::getGroup(3)->length, 2);  // the rating news item: title, text
}

}  // namespace
}  // namespace ovix_test
