/*
 * Sets up and draws one reward line of the info card. init makes four text sprites from font
 * kFont. setLook picks the tier's colours and frames and the rank icon, and lays out the name and
 * the wrapped description. set adds the count and value text. paintLine draws the band, rank icon,
 * name, count and value with their frames, and the description under the band. Text passes through
 * the shared game_Util::sharedText builder, which each call clears and refills. setLook also sets
 * height, which the panel reads to lay out the lines.
 */
#include "game/core/battle/RewardLine.h"

#include "engine/core/StringBuilder.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/data/Constants.h"
#include "runtime/Arith.h"
#include "runtime/String.h"

StaticRef<java_lang_String__ref> game_RewardLine::timesText;

namespace {

constexpr jint kTopLeft = 0;
// Frames are drawn with their right edge at the given x and centred on y, so they sit just left of
// the count and value text.
constexpr jint kRightMiddle = ovix_Drawable::kRight | ovix_Drawable::kVCenter;

// A missing image or sprite counts as 0 wide and 0 high.
jint widthOf(const ovix_Drawable__ref& d) { return d ? d->getWidth() : 0; }
jint heightOf(const ovix_Drawable__ref& d) { return d ? d->getHeight() : 0; }

void layOut(const ovix_TextSprite__ref& sprite, const ovix_StringBuilder__ref& text) {
  if (sprite) sprite->setCharsFromBuffer(text, 0);
}

void layOutString(const ovix_TextSprite__ref& sprite, const java_lang_String__ref& text) {
  if (sprite) sprite->setCharsFromString(text, 0);
}

void drawAt(const ovix_Drawable__ref& d, jint anchor, jint x, jint y) {
  if (d) d->drawAnchored(anchor, static_cast<float>(x), static_cast<float>(y));
}

void setColour(const ovix_TextSprite__ref& sprite, jint colour) {
  if (sprite) sprite->setColorPremultiplied(colour, 0);
}

// An empty sprite draws nothing and gets no frame beside it.
bool shows(const ovix_TextSprite__ref& sprite) { return sprite && sprite->getWidth() > 0; }

}  // namespace

void game_RewardLine::clinit() { timesText = strings::multiplierLetter.ref(); }

void game_RewardLine::init() {
  ovix_Font__ref font = ovix_Font::get(kFont);
  // Without the font every sprite stays null. The helpers skip null sprites, so the line draws
  // only its band and images.
  if (!font) return;
  nameSprite = font->createTextSprite();
  countSprite = font->createTextSprite();
  valueSprite = font->createTextSprite();
  descriptionSprite = font->createTextSprite();
}

void game_RewardLine::setLook(jint tier, const java_lang_String__ref& name,
                              const java_lang_String__ref& description, jint rank) {
  // Tiers are clamped to 0..3. Example: tier 7 uses tier 3's colours and frames.
  const jint t = tier < 0 ? 0 : (tier > 3 ? 3 : tier);
  setColour(nameSprite, game_Constants::tierColours->data[t]);
  setColour(descriptionSprite, game_Constants::tierDarkColours->data[t]);
  setColour(countSprite, game_Constants::tierCountColours->data[t]);
  setColour(valueSprite, game_Constants::tierValueColours->data[t]);
  frameA = ovix_Image::get(game_Constants::tierFramesA->data[t]);
  frameB = ovix_Image::get(game_Constants::tierFramesB->data[t]);
  rankColour = game_Constants::tierDarkColours->data[t];
  // A negative rank means no icon; rank r uses image kFirstRankImage + r.
  rankIcon = rank < 0 ? nullptr : ovix_Image::get(kFirstRankImage + rank);

  layOutString(nameSprite, name);
  const ovix_Image__ref band = ovix_Image::get(kBandImage);
  java_lang_String__ref text = description ? description : strings::emptyString.ref();
  if (descriptionSprite) {
    // The description wraps to the band's width minus the inset on both sides.
    text = ovix_Font::wrapText(descriptionSprite->getFont(), widthOf(band) - 2 * kTextInset, text);
  }
  layOutString(descriptionSprite, text);
  // The count and value text are emptied, so a line reused after an earlier set shows neither;
  // shows() then hides their frames too.
  const ovix_StringBuilder__ref& empty = game_Util::sharedText;
  empty->clear();
  setCountText(empty);
  setValueText(empty);
  // The height matches paintLine, which draws the description at y + bandHeight + kTextInset.
  height = heightOf(band) + heightOf(descriptionSprite) + kTextInset;
}

void game_RewardLine::set(jint tier, const java_lang_String__ref& name,
                          const java_lang_String__ref& description, jint rank, jint count,
                          jint multiplier, jint amount) {
  setLook(tier, name, description, rank);
  const ovix_StringBuilder__ref& text = game_Util::sharedText;
  // A count of 0 or less leaves the count text empty.
  if (count > 0) {
    text->clear();
    text->appendInt(count);
    setCountText(text);
  }
  if (amount > 0) {
    text->clear();
    // Example: multiplier 3 and amount 50 give "3", then timesText, then "50". Multiplier 1 gives
    // just "50".
    if (multiplier > 1) {
      text->appendInt(multiplier);
      text->appendString(timesText);
    }
    text->appendInt(amount);
    setValueText(text);
  }
}

void game_RewardLine::setCountText(const ovix_StringBuilder__ref& text) { layOut(countSprite, text); }

void game_RewardLine::setValueText(const ovix_StringBuilder__ref& text) { layOut(valueSprite, text); }

void game_RewardLine::paintLine(jint x, jint y) {
  const ovix_Image__ref band = ovix_Image::get(kBandImage);
  if (band) {
    band->setColor(-1);
    drawAt(band, kTopLeft, x, y);
  }
  const jint bandHeight = heightOf(band);
  // The name is centred in the band, rounding up. Example: band 40 and name 15 give an offset of
  // (40 - 15 + 1) / 2 = 13.
  const jint hy = y + arith::div(bandHeight - heightOf(nameSprite) + 1, 2);
  jint nameX = x + kTextInset;
  if (rankIcon) {
    rankIcon->setColorPremultiplied(rankColour, 0);
    drawAt(rankIcon, kTopLeft, x + kTextInset, hy);
    // With an icon, the name starts 12 pixels to the right of the icon's width.
    nameX = x + rankIcon->getWidth() + 12;
  }
  drawAt(nameSprite, kTopLeft, nameX, hy);
  // Both frames sit on the band's middle line, one pixel above it.
  const jint frameY = y + bandHeight / 2 - 1;
  if (shows(countSprite)) {
    drawAt(countSprite, kTopLeft, x + kCountX, hy);
    if (frameA) frameA->setColor(-1);
    drawAt(frameA, kRightMiddle, x + kCountX, frameY);
  }
  if (shows(valueSprite)) {
    drawAt(valueSprite, kTopLeft, x + kValueX, hy);
    if (frameB) frameB->setColor(-1);
    drawAt(frameB, kRightMiddle, x + kValueX, frameY);
  }
  // The description goes below the band, inset on the left and from the band's bottom.
  drawAt(descriptionSprite, kTopLeft, x + kTextInset, y + bandHeight + kTextInset);
}
