// The engine half of native fonts without the platform: choosing the definition from
// the font table's record, and laying text out into lines and colour runs with a fake
// measure of 10 pixels per character.
#include "engine/text/NativeFontBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/System.h"
#include "engine/text/EngineText.h"
#include "engine/text/NativeTextSprite.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/ByteReader.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundle/DataWriter.h"
#include "tools/bundle/FontTable.h"

namespace {

// Line height 20, gap 4, empty line 8; every character 10 pixels wide.
struct FixedAdvanceFont : ovix_NativeFontBase {
  jint getLineHeight() override { return 20; }
  jint getLineGap() override { return 4; }
  jint getEmptyLineHeight() override { return 8; }
  // The width is 10 per character whatever the characters are, colour codes included. Every
  // expected line and run width is therefore 10 times its character count.
  jint charsWidth(const char__array__ref&, jint, jint length) override { return 10 * length; }
  // No sprite is made here; each test passes its own NativeTextSprite to layoutLines.
  ovix_TextSprite__ref createTextSprite() override { return nullptr; }
  bool canDisplay(const char__array__ref&, jint, jint) override { return true; }
};

using Records = std::vector<std::vector<jint>>;

// Unpacks the first count records of a flat int array, four ints each, into vectors for
// comparison. The array itself may be longer. In the expected values, a line record's fourth field
// equals the number of runs on that line.
Records records(const int__array__ref& a, jint count) {
  Records out;
  for (jint i = 0; i < count; ++i) {
    out.push_back({a->data[i * 4], a->data[i * 4 + 1], a->data[i * 4 + 2], a->data[i * 4 + 3]});
  }
  return out;
}

char__array__ref chars(std::u16string_view text) {
  auto a = newCharArray(static_cast<jint>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) a->data[i] = text[i];
  return a;
}

// Sets System.languageCode for one scope, or null when given null, and restores the saved value on
// destruction. This keeps one case's language from leaking into later cases or tests.
class LanguageScope {
 public:
  explicit LanguageScope(const char16_t* code) : saved_(ovix_System::languageCode.ref()) {
    ovix_System::languageCode = code ? jstr(code) : nullptr;
  }
  ~LanguageScope() { ovix_System::languageCode = saved_; }

 private:
  java_lang_String__ref saved_;
};

using Definitions = std::vector<ovix_bundle::NativeFontDefinition>;

// The font's record after a bit stream holding its flags, as the font table has them.
ovix_DataReader__ref recordOf(const Definitions& defs) {
  ovix_bundle::BitWriter bits;
  ovix_bundle::DataWriter body;
  ovix_bundle::writeNativeFontRecord(defs, body, bits);
  ovix_bundle::DataWriter out;
  // The bit stream is written first and the body appended after it, so the reader meets the bits
  // before the body bytes.
  bits.writeTo(out);
  out.append(body.bytes());
  auto reader = ovix_test::readerOver(out.bytes());
  reader->beginBits();
  return reader;
}

// Each test gets a fresh fake font and sprite. layOut gives the sprite a four-entry palette or
// none, and that choice decides whether colour codes split runs.
struct NativeFontBaseTest : testing::Test {
  ovix_NativeFontBase__ref font = make<FixedAdvanceFont>();
  ovix_NativeTextSprite__ref sprite = make<ovix_NativeTextSprite>();

  void layOut(std::u16string_view text, bool palette) {
    sprite->palette = palette ? newIntArray(4) : nullptr;
    auto a = chars(text);
    font->layoutLines(sprite, a, 0, a->length);
  }
};

TEST_F(NativeFontBaseTest, TheDefinitionForTheDeviceLanguageOrTheLastIsTaken) {
  // The cases trace the rule. The first definition whose language is the device's, or is absent,
  // and whose size is not 0, is taken; otherwise the last one is. "ko" picks 28; "de" and no
  // language fall back to fr 18. A leading language-less 14 beats a later ja 30, and ja 0 is
  // skipped for ja 22.
  Definitions byLanguage = {{"ja", 30}, {"ko", 28}, {"fr", 18}};
  struct Case {
    const char16_t* device;
    Definitions defs;
    int size;
  } cases[] = {
      {u"ko", byLanguage, 28},
      {u"de", byLanguage, 18},             // neither: the last
      {nullptr, byLanguage, 18},           // no language known: the last
      {u"ja", {{std::nullopt, 14}, {"ja", 30}}, 14},  // no language: taken everywhere
      {u"ja", {{"ja", 0}, {"ja", 22}, {"ko", 9}}, 22},  // a size of 0 is not kept
  };
  for (const Case& c : cases) {
    LanguageScope scope(c.device);
    // A fresh font for each case, so a size read in an earlier case cannot carry over.
    auto f = make<FixedAdvanceFont>();
    f->read(recordOf(c.defs));
    EXPECT_EQ(f->size, c.size);
  }
}

// Holds the table bytes in static storage because the opener lambda captures nothing and can only
// reach them this way.
std::vector<uint8_t>& fontTableBytes() {
  static std::vector<uint8_t> bytes;
  return bytes;
}

TEST_F(NativeFontBaseTest, TheFontTableMakesNativeFontsForTypeId8) {
  LanguageScope scope(u"ja");
  fontTableBytes() = ovix_bundle::writeFontTable(
      {ovix_bundle::nativeFontEntry({{"ko", 28}, {"ja", 26, 1}, {std::nullopt, 18}})});

  // The opener and creator are swapped in only around loadFonts and restored right after, so other
  // tests keep theirs. The loaded object is expected to be an ovix_NativeFont.
  auto savedOpener = ovix_Font::resourceOpener;
  ovix_Font::resourceOpener = [](const java_lang_String__ref&) {
    return ovix_test::readerOver(fontTableBytes());
  };
  auto savedCreator = ovix_ObjectFactory::setCreator(&createTextObject);
  ovix_Font::loadFonts(false);
  ovix_ObjectFactory::setCreator(savedCreator);
  ovix_Font::resourceOpener = savedOpener;

  ovix_Font__ref loaded = ovix_Font::get(0);
  ASSERT_TRUE(isInstanceOf<ovix_NativeFont>(loaded));
  auto f = ref_cast<ovix_NativeFont__ref>(loaded);
  EXPECT_EQ(f->size, 26);
  EXPECT_EQ(f->style, 1);
  EXPECT_FALSE(f->platformFont);  // loaded at the first metric, not with the table
  // Drops the loaded table so later tests do not find this font at index 0.
  ovix_Font::fonts = nullptr;
}

TEST_F(NativeFontBaseTest, AbsentFieldsTakeTheirDefaultsAndPresentOnesAreRead) {
  LanguageScope scope(u"de");
  font->read(recordOf({{std::nullopt, 16}}));
  EXPECT_EQ(std::vector<jint>({font->size, font->style, font->reservedPercent, font->descentPercent,
                               font->lineGap, font->emptyLinePercent}),
            std::vector<jint>({16, 0, 100, 100, 0, 100}));
  auto f = make<FixedAdvanceFont>();
  f->read(recordOf({{"de", 20, 1, 90, 30, 5, 200}}));
  EXPECT_EQ(std::vector<jint>({f->size, f->style, f->reservedPercent, f->descentPercent,
                               f->lineGap, f->emptyLinePercent}),
            std::vector<jint>({20, 1, 90, 30, 5, 200}));
  EXPECT_EQ(f->breakThreshold, 512);
}

// On ko and ru devices, read sets breakThreshold to INT_MAX, which turns off breaks between wide
// characters.
TEST_F(NativeFontBaseTest, SpacedLanguagesWrapOnlyAtSeparators) {
  for (const char16_t* device : {u"ko", u"ru"}) {
    LanguageScope scope(device);
    auto f = make<FixedAdvanceFont>();
    f->read(recordOf({{std::nullopt, 16}}));
    EXPECT_EQ(f->breakThreshold, INT_MAX);
  }
}

// The record claims one definition whose language is five bytes long but supplies only two. read
// must throw IndexOutOfBounds and not read past the data.
TEST_F(NativeFontBaseTest, ACutRecordThrowsInsteadOfReadingOn) {
  ovix_bundle::DataWriter out;
  ovix_bundle::BitWriter bits;
  bits.bits(1, 6);
  bits.writeTo(out);
  out.i16(1);
  out.u16(5);  // a language of five bytes, but only two follow
  out.raw("ko");
  auto reader = ovix_test::readerOver(out.bytes());
  reader->beginBits();
  EXPECT_THROW(font->read(reader), java_lang_IndexOutOfBoundsException__ref);
}

// Both -1 and INT16_MIN must throw IllegalArgumentException and leave size at 0, as a fresh font
// has it.
TEST_F(NativeFontBaseTest, ANegativeDefinitionCountIsAnError) {
  for (int16_t count : {-1, INT16_MIN}) {
    ovix_bundle::DataWriter out;
    ovix_bundle::BitWriter bits;
    bits.writeTo(out);
    out.i16(count);
    auto reader = ovix_test::readerOver(out.bytes());
    reader->beginBits();
    auto f = make<FixedAdvanceFont>();
    EXPECT_THROW(f->read(reader), java_lang_IllegalArgumentException__ref) << count;
    EXPECT_EQ(f->size, 0);
  }
}

TEST_F(NativeFontBaseTest, LinesAndEmptyLinesWithoutPalette) {
  // Codes stay in the run without a palette: the platform draws them as characters.
  layOut(u"ab\n\n\x0C" u"1cd", false);
  EXPECT_EQ(records(font->lines, font->lineCount), (Records{{0, 2, 20, 1}, {3, 3, 0, 0}, {4, 8, 40, 1}}));
  EXPECT_EQ(records(font->runs, font->runCount), (Records{{0, 2, 20, 0}, {4, 8, 40, 0}}));
  EXPECT_EQ(font->textWidth, 40);
  EXPECT_EQ(font->textHeight, 20 + 8 + 20 - 4);
}

TEST_F(NativeFontBaseTest, ColourCodesCutRunsAndCarryOverToTheNextLine) {
  struct Case {
    std::u16string text;
    Records lines;
    Records runs;
  } cases[] = {
      {u"a\x0C" u"1bc\nd", {{0, 5, 30, 2}, {6, 7, 10, 1}}, {{0, 1, 10, 0}, {3, 5, 20, 1}, {6, 7, 10, 1}}},
      // A code's digit as the last character ends the line; its colour goes on.
      {u"ab\x0C" u"2\ncd", {{0, 4, 20, 1}, {5, 7, 20, 1}}, {{0, 2, 20, 0}, {5, 7, 20, 2}}},
      // A code with no digit before the line feed, or at the end, chooses nothing.
      {u"ab\x0C\ncd\x0C", {{0, 3, 20, 1}, {4, 7, 20, 1}}, {{0, 2, 20, 0}, {4, 6, 20, 0}}},
      // Codes in a row leave no empty runs between them.
      {u"\x0C" u"3\x0C" u"1x", {{0, 5, 10, 1}}, {{4, 5, 10, 1}}},
  };
  // With a palette, a code and its digit belong to no run. In "a\f1bc\nd", "a" runs at colour 0
  // and "bc" starts at 3 with colour 1, and "d" on the next line keeps colour 1. The line spans 0
  // to 5 but is only 30 wide.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    layOut(c.text, true);
    EXPECT_EQ(records(font->lines, font->lineCount), c.lines);
    EXPECT_EQ(records(font->runs, font->runCount), c.runs);
  }
}

TEST_F(NativeFontBaseTest, ARangeInsideALongerArrayAndAnEmptyRange) {
  auto a = chars(u"xxab\ncdyy");
  // Records hold indices into the whole array, so a layout from offset 2 gives line starts 2 and
  // 5.
  font->layoutLines(sprite, a, 2, 5);
  EXPECT_EQ(records(font->lines, font->lineCount), (Records{{2, 4, 20, 1}, {5, 7, 20, 1}}));
  font->layoutLines(sprite, a, 3, 0);
  EXPECT_EQ(font->lineCount, 0);
  EXPECT_EQ(font->textWidth, 0);
  // A start of -1, a start of 8 whose length runs past the 9 characters, and a length of -1 must
  // each throw.
  for (auto [start, length] : {std::pair{-1, 2}, std::pair{8, 2}, std::pair{0, -1}}) {
    EXPECT_THROW(font->layoutLines(sprite, a, start, length), java_lang_IndexOutOfBoundsException__ref);
  }
}

TEST_F(NativeFontBaseTest, RecordArraysDoubleAndKeepTheirContent) {
  std::u16string text;
  for (int i = 0; i < 40; ++i) text += u"ab\n";
  layOut(text, false);
  ASSERT_EQ(font->lineCount, 40);
  // 40 records of four ints need 160 entries, and both arrays have grown to 256.
  EXPECT_EQ(font->lines->length, 256);
  EXPECT_EQ(font->runs->length, 256);
  for (jint i = 0; i < 40; ++i) {
    EXPECT_EQ(font->lines->data[i * 4], i * 3);
    // A run ends before its line feed, so line i's run ends at i * 3 + 2.
    EXPECT_EQ(font->runs->data[i * 4 + 1], i * 3 + 2);
  }
  EXPECT_EQ(font->textHeight, 40 * 20 - 4);
  layOut(u"a", false);  // reused, not shrunk
  EXPECT_EQ(font->lines->length, 256);
  EXPECT_EQ(font->lineCount, 1);
}

}  // namespace
