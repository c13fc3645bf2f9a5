/*
 * Builds and paints the battle result overlay. The constructor makes every text sprite once and
 * lays out the fixed captions. setResult lays out the texts for one result, picks the banner,
 * decides which number rows show and computes the panel height. paint then draws the frame,
 * closing line, banner, title, name and shown rows from those fields each frame. Sprites whose
 * font is missing stay null and are skipped or measure 0.
 */
#include "game/frontend/ResultPanel.h"

#include "engine/core/Display.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/text/TextSprite.h"
#include "game/core/Strings.h"
#include "game/core/pages/ClosingLine.h"
#include "game/frontend/PanelText.h"
#include "game/frontend/Strings.h"

game_ResultPanel::game_ResultPanel(const java_lang_String__ref& changeCaption) {
  // Font 3 in white (-1) for the title; every other sprite uses font 0.
  titleText = game_PanelText::sprite(3, -1);
  nameText = game_PanelText::sprite(0, kNameColour);
  amountLabel = game_PanelText::sprite(0, kAmountColour);
  amountValue = game_PanelText::sprite(0, kAmountColour);
  changeLabel = game_PanelText::sprite(0, kChangeColour);
  changeValue = game_PanelText::sprite(0, kChangeColour);
  experienceLabel = game_PanelText::sprite(0, kExperienceLabelColour);
  experienceValue = game_PanelText::sprite(0, kExperienceColour);
  experienceUnit = game_PanelText::sprite(0, kExperienceColour);
  // A text sprite made by the closing-line class, painted in paint at the frame's bottom edge.
  closingLine = game_ClosingLine::create();
  game_PanelText::setText(changeLabel, changeCaption, 0);
  game_PanelText::setText(experienceLabel, translate(strings::resultExperienceLabel), 0);
  game_PanelText::setText(experienceUnit, translate(strings::campaignXpUnit), 0);
}

void game_ResultPanel::setResult(bool won, const java_lang_String__ref& name, jint /*level*/,
                                 jint amount, jint experience, jint change) {
  // The battle's end banner said the same just before.
  game_PanelText::setText(titleText,
                          translate(won ? strings::resultSide0Wins : strings::resultSide1Wins),
                          ovix_Drawable::kHCenter);
  game_PanelText::setText(
      amountLabel, translate(won ? strings::resultWonAmount : strings::resultLostAmount), 0);
  banner = ovix_Image::get(won ? kWonBanner : kLostBanner);
  game_PanelText::setText(nameText, name, ovix_Drawable::kHCenter);
  game_PanelText::setNumber(amountValue, amount, true);
  game_PanelText::setNumber(changeValue, change, true);
  game_PanelText::setNumber(experienceValue, experience, true);
  // Amount and change show when nonzero, negatives included; experience shows only when positive.
  amountShown = amount != 0;
  changeShown = change != 0;
  experienceShown = experience > 0;
  const jint nameHeight = game_PanelText::height(nameText);
  const jint rows = (amountShown ? 1 : 0) + (changeShown ? 1 : 0) + (experienceShown ? 1 : 0);
  // Example: a 100-pixel banner, a 20-pixel name and all three rows give 100 + 40 + 32 + 3 * 28 =
  // 256, which stays 256; a 120-pixel banner would give 276.
  height = (banner ? banner->getHeight() : 0) + 2 * nameHeight + 32 + rows * (nameHeight + 8);
  // Never shorter than the modal minimum.
  if (height <= game_PanelText::kMinHeight) height = game_PanelText::kMinHeight;
}

namespace {

// One number row: its label at the left, its value ending at the value column; y moves
// down by the label's height.
void paintResultRow(const ovix_TextSprite__ref& label, const ovix_TextSprite__ref& value,
                    jint left, jint& y) {
  // Labels start at the label column and values end at the value column, so digits line up on the
  // right whatever their count.
  if (label) label->drawAnchored(0, static_cast<float>(left + game_ResultPanel::kLabelX), static_cast<float>(y));
  if (value) {
    value->drawAnchored(ovix_Drawable::kRight, static_cast<float>(left + game_ResultPanel::kValueX),
                        static_cast<float>(y));
  }
}

}  // namespace

void game_ResultPanel::paint() {
  const jint w = ovix_Display::virtualWidth;
  ovix_Image__ref frame = ovix_Image::get(game_PanelText::kFrameImage);
  // The same horizontal centring that paintModalFrame uses, so the columns are measured from the
  // frame's left edge; without the frame image this is half the screen width.
  const jint left = (w - (frame ? frame->getWidth() : 0)) / 2;
  const jint top = game_PanelText::panelTop();
  game_PanelText::paintModalFrame(height, nullptr);
  // The closing line sits at the frame's bottom edge, top + height.
  game_ClosingLine::paint(closingLine, top + height);
  const jint bannerHeight = banner ? banner->getHeight() : 0;
  if (banner) {
    banner->setColor(-1);
    banner->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(w / 2), static_cast<float>(top));
  }
  // The title on the banner's middle, swelling round it; the name under the banner, on
  // the frame's card.
  game_PanelText::paintPulsing(titleText, w / 2, top + bannerHeight / 2,
                               ovix_Drawable::kHCenter | ovix_Drawable::kVCenter);
  const jint nameTop = top + bannerHeight + kNameGap;
  if (nameText) {
    nameText->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(w / 2),
                           static_cast<float>(nameTop));
  }
  // Rows start 8 pixels below the name; each shown row, except the last, moves y by its label's
  // height plus 8.
  jint y = nameTop + game_PanelText::height(nameText) + 8;
  // The anchor of the unit column: vertically centred on the row's value.
  const jint centreLeft = ovix_Drawable::kVCenter;
  if (changeShown) {
    paintResultRow(changeLabel, changeValue, left, y);
    y += game_PanelText::height(changeLabel) + 8;
  }
  if (amountShown) {
    paintResultRow(amountLabel, amountValue, left, y);
    if (ovix_Image__ref coin = ovix_Image::get(kCoinImage)) {
      coin->setColor(-1);
      // In the unit's column, a few pixels past the value, so that it never touches the
      // value's last digit.
      coin->drawAnchored(centreLeft, static_cast<float>(left + kUnitX),
                         static_cast<float>(y + game_PanelText::height(amountValue) / 2));
    }
    y += game_PanelText::height(amountLabel) + 8;
  }
  if (experienceShown) {
    paintResultRow(experienceLabel, experienceValue, left, y);
    if (experienceUnit) {
      experienceUnit->drawAnchored(centreLeft, static_cast<float>(left + kUnitX),
                                   static_cast<float>(y + game_PanelText::height(experienceValue) / 2));
    }
  }
}
