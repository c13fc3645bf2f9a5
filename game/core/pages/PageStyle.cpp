/*
 * Reads a page style record and derives its spacings and margin styles. Each spacing is a
 * percentage of a font's line height, and each style carries its spacing as margins. Each font is
 * read before its spacings, since the line height comes from the font.
 */
#include "game/core/pages/PageStyle.h"

#include <cstdint>

#include "engine/core/DataReader.h"
#include "engine/text/Font.h"
#include "engine/ui/Style.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "runtime/Arith.h"

namespace {

// OR-ing this in sets the alpha byte to full, so a stored 0x00336699 becomes 0xFF336699.
constexpr jint kOpaque = static_cast<jint>(0xFF000000);

ovix_Font__ref readFont(const ovix_DataReader__ref& reader) {
  const jint n = reader->readShort();
  ovix_Font__ref font = ovix_Font::get(n);
  if (!font) game_fields::refuse(n, strings::pageStyleFontMissing);
  return font;
}

ovix_Style__ref marginStyle(jint spacing) {
  ovix_Style__ref style = ovix_Style::create(ovix_Style::kCenter, ovix_Style::kTop);
  style->setMargins(spacing, 0, spacing, 0);
  return style;
}

}  // namespace

jint game_PageStyle::spacing(jint lineHeight, jint percent) noexcept {
  // Wraps as the 32-bit product does.
  const auto product =
      static_cast<jint>(static_cast<uint32_t>(lineHeight) * static_cast<uint32_t>(percent));
  // For example, line height 20 at 150 percent gives 3000 / 100 = 30.
  return arith::div(product, 100);
}

void game_PageStyle::read(const ovix_DataReader__ref& reader) {
  font1 = readFont(reader);
  colour1 = reader->readInt() | kOpaque;
  spacing1 = spacing(font1->getLineHeight(), reader->readShort());
  font2 = readFont(reader);
  colour2 = reader->readInt() | kOpaque;
  const jint lineHeight2 = font2->getLineHeight();
  spacing2 = spacing(lineHeight2, reader->readShort());
  spacerSpacing = spacing(lineHeight2, reader->readShort());
  textStyle2 = marginStyle(spacing2);
  textStyle1 = marginStyle(spacing1);
  spacerStyle = marginStyle(spacerSpacing);
}
