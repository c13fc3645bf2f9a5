#include "game/core/battle/BattleEndBanner.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "runtime/Arith.h"

void game_BattleEndBanner::show(jint winner, const java_lang_String__ref& text) {
  visible = true;
  frameCount = 0;
  startAlpha = 0;
  endAlpha = kEndAlpha;
  fadeFrames = kFadeFrames;
  if (!textSprite) {
    if (ovix_Font__ref font = ovix_Font::get(kFont)) textSprite = font->createTextSprite();
  }
  if (textSprite && text) textSprite->setCharsFromString(text, ovix_Drawable::kHCenter);
  image = ovix_Image::get(winner == 1 ? kSide1Image : kSide0Image);
}

jint game_BattleEndBanner::dimAlpha() const {
  return startAlpha +
         arith::div((endAlpha - startAlpha) * std::min(frameCount, fadeFrames), fadeFrames);
}

void game_BattleEndBanner::paint() {
  ++frameCount;
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  ovix_Graphics2D::fillRect(arith::shl(dimAlpha(), 24), 0.0f, 0.0f, static_cast<float>(w),
                            static_cast<float>(h));
  const float cx = static_cast<float>(w / 2);
  const float cy = static_cast<float>(h / 2);
  // The text in the middle of the picture, which is its box: drawn below the picture's
  // bottom edge it stood outside it.
  const jint centred = ovix_Drawable::kHCenter | ovix_Drawable::kVCenter;
  if (image) {
    image->setColor(-1);
    image->drawAnchored(centred, cx, cy);
  }
  if (textSprite) textSprite->drawAnchored(centred, cx, cy);
}
