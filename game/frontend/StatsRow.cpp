/*
 * Holds one label sprite and one value sprite made from the given font. The label is set once and
 * the value is rewritten as a decimal number on each setValue. paint draws both at the same y
 * between a left and a right x.
 */
#include "game/frontend/StatsRow.h"

#include "engine/core/StringBuilder.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/Util.h"

namespace {

ovix_TextSprite__ref statsRowSprite(const ovix_Font__ref& font, jint argb) {
  if (!font) return nullptr;
  ovix_TextSprite__ref sprite = font->createTextSprite();
  sprite->setColorPremultiplied(argb, 0);
  return sprite;
}

}  // namespace

game_StatsRow::game_StatsRow(const java_lang_String__ref& labelText, const ovix_Font__ref& font,
                             jint labelColour, jint valueColour)
    : label(statsRowSprite(font, labelColour)), value(statsRowSprite(font, valueColour)) {
  if (labelText) setLabel(labelText);
}

void game_StatsRow::setLabel(const java_lang_String__ref& text) {
  if (label) label->setCharsFromString(text, 0);
}

void game_StatsRow::setValue(jint n) {
  if (!value) return;
  // The shared builder is cleared first because other code fills it too; only its current contents
  // go to the sprite.
  ovix_StringBuilder__ref text = game_Util::sharedText.ref();
  text->clear();
  text->appendInt(n);
  value->setCharsFromBuffer(text, 0);
}

void game_StatsRow::paint(jint y, jint left, jint right) {
  if (label) label->drawAnchored(0, static_cast<float>(left), static_cast<float>(y));
  if (value) value->drawAnchored(ovix_Drawable::kRight, static_cast<float>(right), static_cast<float>(y));
}
