/*
 * Builds, sizes and paints the battle's info card. The constructor makes every line once; setCount
 * chooses how many show, derives the card's height and makes the closing line; cardTop places the
 * card; paint draws the stretched frame, the shown lines and the closing line under the card.
 * setCount has to run before cardTop and paint, because both read height and closingLine.
 */
#include "game/core/battle/InfoLinesPanel.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextSprite.h"
#include "game/core/Util.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/pages/ClosingLine.h"
#include "runtime/Arith.h"

game_InfoLinesPanel::game_InfoLinesPanel(jint n) : lines(make<game_RewardLine__array>(n)) {
  for (jint i = 0; i < n; ++i) {
    lines->data[i] = make<game_RewardLine>();
    lines->data[i]->init();
  }
}

game_RewardLine__ref game_InfoLinesPanel::itemAt(jint i) const {
  if (i < 0 || i >= lines->length) return nullptr;
  return lines->data[i];
}

void game_InfoLinesPanel::setCount(jint n) {
  count = std::clamp(n, 0, lines->length);
  // The closing line is made the first time any line shows and is kept afterwards, even when count
  // drops back to 0.
  if (count > 0 && !closingLine) closingLine = game_ClosingLine::create();
  jint h = kMargin;
  for (jint i = 0; i < count; ++i) h += lines->data[i]->getHeight() + kLineGap;
  const ovix_Image__ref frame = ovix_Image::get(kFrameImage);
  height = std::max(h, frame ? frame->getHeight() : 0);
}

jint game_InfoLinesPanel::cardTop() const {
  const ovix_Image__ref frame = ovix_Image::get(kFrameImage);
  if (!frame) return 0;
  const jint h = ovix_Display::virtualHeight;
  const jint top = arith::div(h - frame->getHeight(), 2);
  const jint line = closingLine ? closingLine->getHeight() + 2 * game_ClosingLine::kGap : 0;
  // The card is raised until it and its closing line end at floor, or at the screen's bottom when
  // floor is 0, but never above the screen's top.
  const jint lowest = (floor > 0 ? floor : h) - line - height;
  return std::max(0, std::min(top, lowest));
}

void game_InfoLinesPanel::paint() {
  if (count == 0) return;
  const jint w = ovix_Display::virtualWidth;
  const jint top = cardTop();
  if (const ovix_Image__ref frame = ovix_Image::get(kFrameImage)) {
    const ovix_AffineFP__ref& t = game_Util::sharedTransformB;
    t->setIdentity();
    // The vertical scale is height over the frame's height in 16.16. A height of 300 over a frame
    // 200 high gives 0x18000, or 1.5. The horizontal scale stays 1.0.
    t->setScale(0x10000, static_cast<jint>(arith::div64(int64_t{height} << 16, frame->getHeight())));
    t->setTranslation(arith::shl(arith::div(w - frame->getWidth(), 2), 16), arith::shl(top, 16));
    frame->setColor(-1);
    frame->drawWithTransform(t);
  }
  const ovix_Image__ref band = ovix_Image::get(game_RewardLine::kBandImage);
  // Each line is centred on the band image's width, which is the same for every line.
  const jint x = arith::div(w - (band ? band->getWidth() : 0), 2);
  jint y = top + kTopInset;
  for (jint i = 0; i < count; ++i) {
    lines->data[i]->paintLine(x, y);
    y += lines->data[i]->getHeight() + kLineGap;
  }
  // The closing line goes just below the card's bottom edge.
  game_ClosingLine::paint(closingLine, top + height);
}
