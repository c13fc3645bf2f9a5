// Font sets: the table as the builder writes it, the choice of the current set by
// language, and fonts by key.
#include "engine/text/FontSet.h"

#include <gtest/gtest.h>

#include "engine/core/DataReader.h"
#include "engine/core/Localization.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/Font.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/support/ByteReader.h"
#include "tools/bundle/FontTable.h"

namespace ovix_test {
namespace {

using ovix_bundle::FontSetRecord;

// Fixture that saves the language and clears the current set. SetUp loads three bitmap fonts, each
// with 76 explicit glyph entries, so ovix_Font::get(0), get(1) and get(2) are distinct fonts.
class FontSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedLanguage = ovix_Localization::language.ref();
    ovix_FontSetTable::current = nullptr;
    ovix_bundle::BitmapFontRecord r = standardFontRecord();
    loadTestFont(r);
    // Three fonts in the table, so that indexes tell them apart.
    std::vector<ovix_bundle::FontTableEntry> fonts;
    for (int i = 0; i < 3; ++i) {
      r.glyphs.clear();
      for (int g = 0; g < 76; ++g) r.glyphs.push_back({0, g});
      fonts.push_back(ovix_bundle::bitmapFontEntry(r));
    }
    loadFontTable(fonts);
  }
  void TearDown() override {
    ovix_Localization::language = savedLanguage;
    ovix_FontSetTable::current = nullptr;
    resetFonts();
  }

  // Sets the language before reading, because reading the table chooses ovix_FontSetTable::current
  // by language; tests query that choice through the static getFont.
  static ovix_FontSetTable__ref readTable(const std::vector<FontSetRecord>& sets,
                                          const char16_t* language) {
    ovix_Localization::language = jstr(language);
    ovix_bundle::DataWriter out;
    ovix_bundle::writeFontSetTable(out, sets);
    auto table = make<ovix_FontSetTable>();
    table->read(readerOver(out.bytes()));
    return table;
  }

  java_lang_String__ref savedLanguage;
};

TEST_F(FontSetTest, FirstSetWithoutLanguagesServesEveryLanguage) {
  // Each set is a list of languages plus pairs of font index and key. The first set lists no
  // language and is taken even though a later set names de.
  readTable({{{}, {{1, 0}}}, {{"de"}, {{2, 0}}}}, u"de");
  EXPECT_EQ(ovix_FontSetTable::getFont(0).get(), ovix_Font::get(1).get());
}

TEST_F(FontSetTest, ChoosesByLanguageAndFallsBackToTheLastSet) {
  const std::vector<FontSetRecord> sets = {
      {{"de", "fr"}, {{0, 1}}}, {{"ru"}, {{1, 1}}}, {{}, {{2, 1}}}};
  struct Case {
    const char16_t* language;
    int font;
  };
  // fr is in the first set and ru in the second. ja is in none, so the last set, which has no
  // languages, is chosen.
  const Case cases[] = {{u"fr", 0}, {u"ru", 1}, {u"ja", 2}};
  for (const Case& c : cases) {
    ovix_FontSetTable__ref table = readTable(sets, c.language);
    EXPECT_EQ(table->sets->length, 3);
    EXPECT_EQ(ovix_FontSetTable::getFont(1).get(), ovix_Font::get(c.font).get());
  }
}

TEST_F(FontSetTest, NoMatchingSetKeepsThePreviousChoice) {
  // Before any table has been read, getFont returns null.
  EXPECT_FALSE(ovix_FontSetTable::getFont(0));
  readTable({{{"de"}, {{1, 0}}}}, u"ja");
  // A table with no matching set and no set without languages chooses nothing.
  EXPECT_FALSE(ovix_FontSetTable::current);
  EXPECT_FALSE(ovix_FontSetTable::getFont(0));
  readTable({{{"de"}, {{1, 0}}}}, u"de");
  // A later table with no match keeps the de choice, which is font 1 under key 0.
  readTable({{{"fr"}, {{2, 0}}}}, u"de");
  EXPECT_EQ(ovix_FontSetTable::getFont(0).get(), ovix_Font::get(1).get());
}

TEST_F(FontSetTest, KeysAreSignedBytesAndTheFirstEntryWins) {
  // The pairs give key 5 twice (font 1, then font 2), then keys -56 and 7, and key 8 with font
  // index 9, which is beyond the three fonts.
  readTable({{{}, {{1, 5}, {2, 5}, {0, -56}, {2, 7}, {9, 8}}}}, u"en");
  EXPECT_EQ(ovix_FontSetTable::getFont(5).get(), ovix_Font::get(1).get());
  EXPECT_EQ(ovix_FontSetTable::getFont(-56).get(), ovix_Font::get(0).get());
  // The lookup for 200 finds nothing, since no stored key equals 200.
  EXPECT_FALSE(ovix_FontSetTable::getFont(200));  // stored as -56
  EXPECT_FALSE(ovix_FontSetTable::getFont(6));
  EXPECT_FALSE(ovix_FontSetTable::getFont(8));  // its index is outside the font table
}

TEST_F(FontSetTest, DamagedRecordsThrow) {
  // Two 0xFF bytes make a negative count; the second record ends before the data its counts
  // announce.
  const Bytes negativeCount = {0xFF, 0xFF};
  const Bytes cutShort = {0, 1, 0, 0, 0, 2, 0, 1};
  for (const Bytes& bytes : {negativeCount, cutShort}) {
    auto table = make<ovix_FontSetTable>();
    EXPECT_THROW(table->read(readerOver(bytes)), java_lang_RuntimeException__ref);
  }
}

}  // namespace
}  // namespace ovix_test
