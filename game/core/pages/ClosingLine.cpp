/*
 * Builds and places the close hint line, which sits kGap below the card unless that would bring it
 * within kGap of the screen's bottom.
 */
#include "game/core/pages/ClosingLine.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/core/Object.h"
#include "engine/graphics/Drawable.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/Strings.h"

ovix_TextSprite__ref game_ClosingLine::create() {
  ovix_Font__ref font = ovix_Font::get(kFont);
  if (!font) return nullptr;
  ovix_TextSprite__ref line = font->createTextSprite();
  line->setCharsFromString(ovix_Object::translate(strings::continueHintText),
                           ovix_Drawable::kHCenter);
  return line;
}

jint game_ClosingLine::top(const ovix_TextSprite__ref& line, jint cardBottom) {
  const jint height = line ? line->getHeight() : 0;
  return std::min(cardBottom + kGap, ovix_Display::virtualHeight - height - kGap);
}

void game_ClosingLine::paint(const ovix_TextSprite__ref& line, jint cardBottom) {
  if (!line) return;
  line->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(ovix_Display::virtualWidth / 2),
                     static_cast<float>(top(line, cardBottom)));
}
