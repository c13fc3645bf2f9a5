// The demo's fonts: two bitmap fonts baked from DejaVu Sans onto the font sheet, with
// accented letters and kerning, a native font for the scripts they lack, the font table
// resource that lists them, and the font sets that choose among them by key.
#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tools/bundle/BitmapFont.h"
#include "tools/bundle/FontTable.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// Names the engine opens by its text constants.
constexpr const char* kSheetName = "font";
constexpr const char* kTableName = "fonts";
// One page holds every glyph: a bitmap font draws from a single texture.
constexpr int kPageSize = 1024;
// The body text's rim: dark and a little see-through.
constexpr uint32_t kGlyphRimColour = 0xC0101010u;

// The keys the menu theme asks for: list, button, text, title, label, ranking, battle.
constexpr int kThemeKeys[] = {1, 2, 3, 4, 5, 6, 9};
constexpr int kTitleKeys[] = {4, 9};

// Devices in these languages draw every text with the native font; "zh" is a Chinese
// device that named no script.
const std::vector<std::string> kNativeLanguages = {"ja", "ko", "zh_Hans", "zh_Hant", "zh"};

// Chinese, Japanese and Korean glyphs need a little more room than Latin ones; the
// last definition serves every other language.
std::vector<ovix_bundle::NativeFontDefinition> nativeDefinitions() {
  std::vector<ovix_bundle::NativeFontDefinition> defs;
  for (const std::string& language : kNativeLanguages) {
    ovix_bundle::NativeFontDefinition d;
    d.language = language;
    d.size = 20;
    d.descentPercent = 90;
    d.lineGap = 2;
    defs.push_back(d);
  }
  ovix_bundle::NativeFontDefinition other;
  other.size = 18;
  other.emptyLinePercent = 50;
  defs.push_back(other);
  return defs;
}

ovix_bundle::BitmapFontRecord latinSets(int letterSpacing, int lineGap) {
  ovix_bundle::BitmapFontRecord r;
  r.hasCommonSet = true;
  r.hasAccentedSet = true;
  r.hasPrimaryCase = true;
  r.hasSecondaryCase = true;
  r.extraChars = u".,:;!?'\"-+/()%&*#=<>[]_@\u00A9";
  r.letterSpacing = letterSpacing;
  r.lineGap = lineGap;
  r.accentOffsetY = 1;
  return r;
}

}  // namespace

void addFonts(Content& content) {
  const std::vector<uint8_t> trueType = ovix_bundle::readFileBytes(kDejaVuSansFile);
  std::vector<ovix_bundle::Bitmap> pictures;
  std::vector<ovix_bundle::FontTableEntry> table;
  const auto addBitmapFont = [&](float size, const ovix_bundle::BitmapFontRecord& sets,
                                  bool rimmed) {
    ovix_bundle::BakeOptions options;
    options.pixelHeight = size;
    options.firstFrame = static_cast<int>(pictures.size());
    options.kerningCharacters = u"AFLPTVWYavwyoe.,";
    ovix_bundle::BakedFont baked = ovix_bundle::bakeBitmapFont(trueType, sets, options);
    baked.record.emptyLineHeight = baked.record.cellHeight / 2;
    if (rimmed) {
      for (size_t i = 0; i < baked.glyphPictures.size(); ++i) {
        baked.glyphPictures[i] = ovix_bundle::withRim(baked.glyphPictures[i], kGlyphRimColour);
        baked.record.glyphs[i].offset -= 1;
      }
    }
    for (ovix_bundle::Bitmap& p : baked.glyphPictures) pictures.push_back(std::move(p));
    table.push_back(ovix_bundle::bitmapFontEntry(baked.record));
  };
  // The body text, which the screens draw in many colours over pictures of every
  // lightness, keeps a dark rim round its letters.
  addBitmapFont(20.0f, latinSets(0, 2), true);  // body text
  addBitmapFont(30.0f, latinSets(1, 3), false);  // titles
  table.push_back(ovix_bundle::nativeFontEntry(nativeDefinitions()));
  addBitmapFont(36.0f, latinSets(1, 3), false);  // the battle's banners
  // The spare position shares the body's glyphs; the unlock list's header lines, over the
  // campaign's backdrop, are the title font with the body's rim.
  table.push_back(table[kFontBody]);
  addBitmapFont(30.0f, latinSets(1, 3), true);
  if (table.size() != kFontCount) throw std::logic_error("font table positions moved");
  ovix_bundle::PackedSheet sheet = ovix_bundle::packSheet(pictures, kPageSize, 1);
  if (sheet.pages.size() != 1) throw std::runtime_error("font glyphs need more than one page");
  content.addSheet(kSheetName, sheet);
  ovix_bundle::writeResource(content.folder, kTableName, ovix_bundle::writeFontTable(table));
}

std::vector<ovix_bundle::FontSetRecord> fontSets() {
  ovix_bundle::FontSetRecord native{kNativeLanguages, {}};
  ovix_bundle::FontSetRecord other;
  for (int key : kThemeKeys) {
    native.entries.push_back({kFontNative, key});
    const bool title = std::find(std::begin(kTitleKeys), std::end(kTitleKeys), key) !=
                       std::end(kTitleKeys);
    other.entries.push_back({title ? kFontTitle : kFontBody, key});
  }
  return {native, other};
}

}  // namespace ovix_bundlegen
