/*
 * Test support that builds a one-row font sprite sheet and serialises a font table with the bundle
 * writer. It then loads that table through Font::loadFonts, using a replaced resource opener and
 * object creator. loadTestFont ties the steps together: it makes a frame for each glyph and accent
 * mark, installs the sheet, fills in default glyphs, loads a single-entry table and returns font
 * 0. resetFonts clears the statics the others set, except the opener and creator.
 */
#include "tests/engine/text/TextFixture.h"

#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapTextSprite.h"
#include "engine/text/EngineText.h"
#include "engine/text/Font.h"
#include "engine/text/Strings.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "tests/support/ByteReader.h"

namespace ovix_test {
namespace {

// Bytes of the last table written by loadFontTable. Once cleared, openFontTable returns null and
// loading has nothing to read.
StaticRef<byte__array__ref> g_fontTable;

ovix_DataReader__ref openFontTable(const java_lang_String__ref&) {
  return g_fontTable ? readerOver(g_fontTable) : nullptr;
}

// Turns a type id the factory cannot make into an IllegalArgumentException instead of a null
// object, so loading a table with an unknown id throws.
ovix_Loadable__ref createForTest(jint typeId) {
  ovix_Loadable__ref object = createTextObject(typeId);
  if (!object) throwNew<java_lang_IllegalArgumentException>();
  return object;
}

}  // namespace

ovix_SpriteSheet__ref installFontSheet(const std::vector<FrameBox>& frames,
                                       const ovix_Image__ref& page) {
  auto sheet = make<ovix_SpriteSheet>();
  sheet->name = strings::fontSheetName;
  const jint n = static_cast<jint>(frames.size());
  sheet->framePages = newShortArray(n);
  sheet->frameRects = newShortArray(4 * n);
  // Frames are laid out left to right in one row, with x advancing by each frame's width and y
  // always 0.
  int x = 0;
  for (jint i = 0; i < n; ++i) {
    jshort* r = sheet->frameRects->data + 4 * i;
    r[0] = static_cast<jshort>(x);
    r[1] = 0;
    r[2] = static_cast<jshort>(frames[i].width);
    r[3] = static_cast<jshort>(frames[i].height);
    x += frames[i].width;
  }
  sheet->pageImages = make<ovix_Image__array>(1);
  sheet->pageImages->data[0] = page;
  sheet->loadedPages = newByteArray(1);
  sheet->loadedPages->data[0] = 1;
  auto sheets = make<ovix_SpriteSheet__array>(1);
  sheets->data[0] = sheet;
  // The single sheet replaces the global sheet list.
  ovix_SpriteSheet::sheets = sheets;
  return sheet;
}

void loadFontTable(const std::vector<ovix_bundle::FontTableEntry>& fonts) {
  g_fontTable = byteArrayOf(ovix_bundle::writeFontTable(fonts));
  ovix_Font::resourceOpener = &openFontTable;
  ovix_ObjectFactory::setCreator(&createForTest);
  ovix_Font::loadFonts(false);
}

// The record behind FontTest's standard font: all four character sets, the CJK extras used by the
// wrap tests, a space of 10, a gap of 4 and an empty line of 12.
ovix_bundle::BitmapFontRecord standardFontRecord() {
  ovix_bundle::BitmapFontRecord r;
  r.hasCommonSet = true;
  r.hasAccentedSet = true;
  r.hasPrimaryCase = true;
  r.hasSecondaryCase = true;
  r.extraChars = u"\u4E00\u4E8C\u4E09\u3001";
  r.cellHeight = kGlyphHeight;
  r.spaceWidth = 10;
  r.lineGap = 4;
  r.emptyLineHeight = 12;
  return r;
}

ovix_BitmapFont__ref loadTestFont(ovix_bundle::BitmapFontRecord record,
                                  const ovix_Image__ref& page) {
  const ovix_bundle::FontCharacters c = ovix_bundle::bitmapFontCharacters(record);
  // Accent marks get frames after the plain glyphs, with their own width and height.
  const int marks = record.hasAccentedSet ? ovix_bundle::kAccentMarkCount : 0;
  std::vector<FrameBox> frames;
  for (int i = 0; i < c.plainCount + marks; ++i) {
    frames.push_back(i < c.plainCount ? FrameBox{kGlyphWidth, kGlyphHeight}
                                      : FrameBox{kMarkWidth, kMarkHeight});
  }
  installFontSheet(frames, page);
  // With no glyphs given, one entry {0, i} is added for each frame, in frame order.
  if (record.glyphs.empty()) {
    for (int i = 0; i < c.plainCount + marks; ++i) record.glyphs.push_back({0, i});
  }
  loadFontTable({ovix_bundle::bitmapFontEntry(record)});
  // The table holds one entry, so index 0 is the font just loaded.
  return ref_cast<ovix_BitmapFont__ref>(ovix_Font::get(0));
}

int glyphOf(const ovix_bundle::BitmapFontRecord& record, char16_t ch) {
  return static_cast<int>(ovix_bundle::bitmapFontCharacters(record).characters.find(ch));
}

char__array__ref chars(std::u16string_view text) {
  char__array__ref a = newCharArray(static_cast<jint>(text.size()));
  for (size_t i = 0; i < text.size(); ++i) a->data[i] = text[i];
  return a;
}

// Undoes loadTestFont; the resource opener and object creator stay as loadFontTable set them.
void resetFonts() {
  ovix_Font::fonts = nullptr;
  ovix_Font::sheet = nullptr;
  ovix_SpriteSheet::sheets = nullptr;
  g_fontTable = nullptr;
  // The vertex pages belong to the GL back end of the test that made them.
  ovix_BitmapTextSprite::pool = nullptr;
}

}  // namespace ovix_test
