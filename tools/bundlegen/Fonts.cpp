// The demo's fonts: two bitmap fonts baked from DejaVu Sans onto the font sheet, with
// accented letters and kerning, and the font table resource that lists them.
#include <stdexcept>
#include <utility>

#include "tools/bundle/BitmapFont.h"
#include "tools/bundle/FontTable.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// Installed by the set-up script (fonts-dejavu-core).
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Names the engine opens by its text constants.
constexpr const char* kSheetName = "font";
constexpr const char* kTableName = "fonts";
// One page holds every glyph: a bitmap font draws from a single texture.
constexpr int kPageSize = 1024;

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
  const std::vector<uint8_t> trueType = ovix_bundle::readFileBytes(kFontFile);
  const std::pair<float, ovix_bundle::BitmapFontRecord> fonts[] = {
      {20.0f, latinSets(0, 2)},  // body text
      {30.0f, latinSets(1, 3)},  // titles
  };
  std::vector<ovix_bundle::Bitmap> pictures;
  std::vector<ovix_bundle::FontTableEntry> table;
  for (const auto& [size, sets] : fonts) {
    ovix_bundle::BakeOptions options;
    options.pixelHeight = size;
    options.firstFrame = static_cast<int>(pictures.size());
    options.kerningCharacters = u"AFLPTVWYavwyoe.,";
    ovix_bundle::BakedFont baked = ovix_bundle::bakeBitmapFont(trueType, sets, options);
    baked.record.emptyLineHeight = baked.record.cellHeight / 2;
    for (ovix_bundle::Bitmap& p : baked.glyphPictures) pictures.push_back(std::move(p));
    table.push_back(ovix_bundle::bitmapFontEntry(baked.record));
  }
  ovix_bundle::PackedSheet sheet = ovix_bundle::packSheet(pictures, kPageSize, 1);
  if (sheet.pages.size() != 1) throw std::runtime_error("font glyphs need more than one page");
  content.addSheet(kSheetName, sheet);
  ovix_bundle::writeResource(content.folder, kTableName, ovix_bundle::writeFontTable(table));
}

}  // namespace ovix_bundlegen
