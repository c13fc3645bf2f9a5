// The font table resource and the font-set table record, read back through the engine's
// font loader and object table, from fixtures and from the demo bundle.
#include "tools/bundle/FontTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/DataReader.h"
#include "engine/core/Loadable.h"
#include "engine/core/Localization.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/ResourceNative.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/EngineText.h"
#include "engine/text/FontSet.h"
#include "engine/text/NativeFont.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ByteReader.h"

namespace ovix_bundle {
namespace {

StaticRef<byte__array__ref> g_table;

ovix_DataReader__ref openTable(const java_lang_String__ref&) {
  return ovix_test::readerOver(g_table.ref());
}

ovix_Loadable__ref createTextOrFail(jint typeId) {
  ovix_Loadable__ref object = createTextObject(typeId);
  if (!object) throwNew<java_lang_IllegalArgumentException>();
  return object;
}

// The device language both the native fonts and the font sets look at, the engine's
// loaders and what they loaded, put back after each test.
class EngineFontsTest : public testing::Test {
 protected:
  void SetUp() override {
    savedCreator_ = ovix_ObjectFactory::setCreator(&createTextOrFail);
    savedCode_ = ovix_System::languageCode.ref();
    savedLanguage_ = ovix_Localization::language.ref();
  }
  void TearDown() override {
    ovix_ObjectFactory::setCreator(savedCreator_);
    ovix_System::languageCode = savedCode_;
    ovix_Localization::language = savedLanguage_;
    g_table = nullptr;
    ovix_Font::resourceOpener = &nativeOpenResource;
    ovix_Font::fonts = nullptr;
    ovix_FontSetTable::current = nullptr;
    ovix_Loadable::objectTable = nullptr;
    ovix_platform::filesConfig().resourcesFolder.clear();
  }

  static void setLanguage(const char16_t* code) {
    ovix_System::languageCode = jstr(code);
    ovix_Localization::language = jstr(code);
  }

  static void loadTable(const std::vector<uint8_t>& bytes) {
    g_table = ovix_test::byteArrayOf(bytes);
    ovix_Font::resourceOpener = &openTable;
    ovix_Font::loadFonts(false);
  }

  template <class T>
  static typename T::ref font(jint index) {
    ovix_Font__ref f = ovix_Font::get(index);
    EXPECT_TRUE(isInstanceOf<T>(f)) << "font " << index;
    return isInstanceOf<T>(f) ? ref_cast<typename T::ref>(f) : nullptr;
  }

 private:
  ovix_ObjectFactory::Creator savedCreator_ = nullptr;
  java_lang_String__ref savedCode_;
  java_lang_String__ref savedLanguage_;
};

std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

TEST(FontTableTest, TypeIdsThenFlagBitsThenRecords) {
  FontTableEntry custom{kNativeFontTypeId, [](DataWriter& d, BitWriter& b) {
                          b.bits(5, 6);
                          d.u8(0xAB);
                        }};
  BitmapFontRecord font;
  font.glyphs = {{0, 1}};
  const std::vector<uint8_t> bytes = writeFontTable({bitmapFontEntry(font), custom});
  const std::vector<uint8_t> expected = {
      0, 2, 0, 7, 0, 8,           // count, type ids
      0, 1, 0, 0, 0x01, 0x40,     // one word of bits: 0 for the bitmap font, 5 << 6
      0, 0, 0, 0, 0, 0,           // bitmap font: four sets, extra characters
      0, 0, 0, 0, 0,              // cell height and metrics
      0, 1, 0, 0, 0, 1,           // one glyph at frame 1
      0xAB,
  };
  EXPECT_EQ(bytes, expected);
}

TEST(FontTableTest, FontSetsWithLanguagesAndSignedKeys) {
  DataWriter d;
  writeFontSetTable(d, {{{"de", "fr"}, {{3, -1}}}, {{}, {}}});
  const std::vector<uint8_t> expected = {
      0, 2,                               // sets
      0, 2, 0, 2, 'd', 'e', 0, 2, 'f', 'r',  // languages
      0, 1, 0, 3, 0xFF,                   // one entry: font 3, key -1
      0, 0, 0, 0,                         // no languages, no entries
  };
  EXPECT_EQ(d.bytes(), expected);
  DataWriter bad;
  EXPECT_THROW(writeFontSetTable(bad, {{{}, {{0, 128}}}}), std::invalid_argument);
}

TEST(FontTableTest, NativeFontFieldsOutsideTheirBytesAreRefused) {
  const NativeFontDefinition cases[] = {
      {"ko", 128},
      {std::nullopt, 20, -129},
      {std::nullopt, 20, std::nullopt, std::nullopt, std::nullopt, 128},
      {std::nullopt, 20, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 256},
      {std::nullopt, 20, std::nullopt, std::nullopt, std::nullopt, std::nullopt, -1},
  };
  for (const NativeFontDefinition& d : cases) {
    EXPECT_THROW(writeFontTable({nativeFontEntry({d})}), std::invalid_argument) << d.size;
  }
}

// The native font's flags sit in the bit stream between those of the bitmap fonts
// around it; every record must take exactly its own.
TEST_F(EngineFontsTest, ANativeFontReadsBackBetweenBitmapFonts) {
  BitmapFontRecord before;
  before.extraChars = u"x";
  before.cellHeight = 11;
  before.accentOffsetX = -2;
  before.glyphs = {{0, 0}};
  BitmapFontRecord after = before;
  after.accentOffsetX.reset();
  after.cellHeight = 33;
  after.lineTop = 7;
  const std::vector<NativeFontDefinition> definitions = {
      {"ko", 28, 1, std::nullopt, std::nullopt, 3},
      {"ja", 26, std::nullopt, 90, -5, std::nullopt, 200},
      {std::nullopt, 18},
  };
  const std::vector<uint8_t> bytes = writeFontTable(
      {bitmapFontEntry(before), nativeFontEntry(definitions), bitmapFontEntry(after)});

  struct Case {
    const char16_t* device;
    std::vector<jint> fields;  // size, style, reserved, descent, line gap, empty line
    jint breakThreshold;
  } cases[] = {
      {u"ko", {28, 1, 100, 100, 3, 100}, INT_MAX},
      {u"ja", {26, 0, 90, -5, 0, 200}, 512},
      {u"de", {18, 0, 100, 100, 0, 100}, 512},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.device));
    setLanguage(c.device);
    loadTable(bytes);
    ASSERT_EQ(ovix_Font::fonts->length, 3);
    auto native = font<ovix_NativeFont>(1);
    ASSERT_TRUE(native);
    EXPECT_EQ(std::vector<jint>({native->size, native->style, native->reservedPercent,
                                 native->descentPercent, native->lineGap,
                                 native->emptyLinePercent}),
              c.fields);
    EXPECT_EQ(native->breakThreshold, c.breakThreshold);
    EXPECT_EQ(native->index, 1);
    auto first = font<ovix_BitmapFont>(0);
    auto last = font<ovix_BitmapFont>(2);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->cellHeight, 11);
    EXPECT_EQ(first->accentOffsetX, -2);
    EXPECT_EQ(last->cellHeight, 33);
    EXPECT_EQ(last->accentOffsetX, 0);
    EXPECT_EQ(last->lineTop, 7);
  }
}

// The demo bundle's font table as the game loads it: the two bitmap fonts, the native
// font, whose size depends on the language, and the battle's banner font. (The game data's font sets are read back by
// the game core's tests, through the game's factory.)
TEST_F(EngineFontsTest, TheDemoFontsLoadThroughTheEngine) {
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  const struct Case {
    const char16_t* language;
    jint nativeSize;
  } cases[] = {{u"ko", 20}, {u"ja", 20}, {u"zh_Hant", 20}, {u"zh", 20}, {u"en", 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(narrow(c.language));
    setLanguage(c.language);
    ovix_Font::resourceOpener = &nativeOpenResource;
    ovix_Font::loadFonts(false);
    ASSERT_TRUE(ovix_Font::fonts);
    ASSERT_EQ(ovix_Font::fonts->length, 6);
    for (jint bitmap : {0, 1, 3, 4, 5}) EXPECT_TRUE(font<ovix_BitmapFont>(bitmap)) << bitmap;
    auto native = font<ovix_NativeFont>(2);
    ASSERT_TRUE(native);
    EXPECT_EQ(native->size, c.nativeSize);
  }
}

}  // namespace
}  // namespace ovix_bundle
