/*
 * Shows the closing banner of a battle. show resets the fade and sets up the text, picture and
 * hint; the sprites are created on first use and reused after that. Each paint advances frameCount
 * before drawing the dim, the picture, the text and the hint, so the fade's speed is tied to how
 * often paint is called.
 */
#include "game/core/battle/BattleEndBanner.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/pages/ClosingLine.h"
#include "runtime/Arith.h"

namespace {

ovix_TextSprite__ref spriteOf(jint font) {
  ovix_Font__ref f = ovix_Font::get(font);
  return f ? f->createTextSprite() : nullptr;
}

}  // namespace

void game_BattleEndBanner::show(jint seen, const java_lang_String__ref& text) {
  visible = true;
  frameCount = 0;
  startAlpha = 0;
  endAlpha = kEndAlpha;
  fadeFrames = kFadeFrames;
  // Made once. If font 3 is missing the sprite stays null and no text is drawn.
  if (!textSprite) textSprite = spriteOf(kFont);
  if (textSprite && text) {
    textSprite->setCharsFromString(text, ovix_Drawable::kHCenter);
    shownText = text;
  }
  if (!hintSprite) hintSprite = game_ClosingLine::create();
  // Seen 1 picks the defeat picture; any other value picks the victory picture.
  image = ovix_Image::get(seen == 1 ? kDefeatImage : kVictoryImage);
}

jint game_BattleEndBanner::dimAlpha() const {
  // Linear in the frame count, which is capped at fadeFrames. Example: 0 to 153 over 20 frames
  // gives 153 * 10 / 20 = 76 at frame 10, and 153 from frame 20 onwards.
  return startAlpha +
         arith::div((endAlpha - startAlpha) * std::min(frameCount, fadeFrames), fadeFrames);
}

jint game_BattleEndBanner::hintTop(jint h) const {
  // Half the height of the picture, or of the text when there is no picture, or 0 when there is
  // neither.
  const jint half = image ? image->getHeight() / 2 : textSprite ? textSprite->getHeight() / 2 : 0;
  return h / 2 + half + game_ClosingLine::kGap;
}

void game_BattleEndBanner::paint() {
  // The count is raised before drawing, so the first paint already draws frame 1 (alpha 7).
  ++frameCount;
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  // The alpha goes into the top byte of black: 153 gives 0x99000000.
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
  // The line stands on the board, which reads light under it until the dim is complete.
  if (hintSprite && frameCount >= fadeFrames) {
    hintSprite->drawAnchored(ovix_Drawable::kHCenter, cx, static_cast<float>(hintTop(h)));
  }
}
