/*
 * Lays out and paints the campaign map's info card. setContent turns a level's title, description,
 * number and cost into four text sprites, a tier icon, a width, a height and a flag set, and paint
 * then draws only from those fields. setCostAffordable recolours the cost sprite alone, so the
 * price can follow the player's coins without a new layout. setContent has to run before paint:
 * until then width, height and flags are 0, so paint fills an empty rectangle and shows neither
 * cost nor level.
 */
#include "game/frontend/InfoBox.h"

#include <algorithm>

#include "engine/core/StringBuilder.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/frontend/PanelText.h"
#include "runtime/String.h"

game_InfoBox::game_InfoBox() {
  titleText = game_PanelText::sprite(0, kTitleColour);
  bodyText = game_PanelText::sprite(0, kBodyColour);
  costText = game_PanelText::sprite(0, kCostColour);
  levelText = game_PanelText::sprite(0, kLevelColour);
}

void game_InfoBox::setContent(const java_lang_String__ref& title,
                              const java_lang_String__ref& text, jint level, jint cost) {
  const jint textLength = text ? text->length() : 0;
  // The wide card needs both a wide screen and a description over 30 characters. A null
  // description counts as length 0, so it always gets the 400-pixel card.
  width = game_App::wideScreen && textLength > kWideTextLength ? kWideWidth : kNarrowWidth;
  // Tens below 0 (a damaged record) take the first tier rather than the coin's image.
  const jint tens = std::max(0, level / 10);
  // Level 9 gives tens 0 and the first tier icon, 15 gives tens 1 and the icon after it, and any
  // level from 20 up takes the last tier icon.
  tierIcon = ovix_Image::get(tens < 2 ? kFirstTierIcon + tens : kLastTierIcon);
  game_PanelText::setText(titleText, title, 0);
  if (bodyText) {
    // The text is wrapped to the card width less 24, which leaves 12 pixels on each side of the
    // body that paint draws 12 pixels in. A null description is passed through unwrapped.
    game_PanelText::setText(
        bodyText, text ? ovix_Font::wrapText(bodyText->getFont(), width - 24, text) : text, 0);
  }
  // The flags are rebuilt from nothing, so a level without a cost does not keep showing the
  // previous level's price. The hidden sprites keep their old digits but are not drawn.
  flags = 0;
  if (cost > 0) {
    flags = kCostShown;
    game_PanelText::setNumber(costText, cost, false);
  }
  if (level > 0) {
    flags |= kLevelShown;
    game_PanelText::setNumber(levelText, level, false);
  }
  // Only the title and body add height, plus 36 pixels for the insets and the rule; for example,
  // 20 and 60 give 116. The cost and level sit beside the title and add nothing.
  height = game_PanelText::height(titleText) + game_PanelText::height(bodyText) + 36;
}

void game_InfoBox::setCostAffordable(bool affordable) {
  if (costText) costText->setColorPremultiplied(affordable ? kCostColour : kShortCostColour, 0);
}

void game_InfoBox::paint(jint x, jint y) {
  const jint tH = game_PanelText::height(titleText);
  ovix_Graphics2D::fillRect(kBackground, static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(width), static_cast<float>(height));
  if (titleText) titleText->drawAnchored(0, static_cast<float>(x + 6), static_cast<float>(y + 12));
  // The rule lies between the title, drawn at y + 12, and the body, drawn at y + tH + 24.
  const jint ruleY = y + tH + 14;
  ovix_Graphics2D::drawLine(kTitleColour, static_cast<float>(x + 1), static_cast<float>(ruleY),
                            static_cast<float>(x + width - 1), static_cast<float>(ruleY));
  // This is the right edge of the next group and it moves left: the cost comes first, then the
  // level to its left.
  jint right = x + width - 12;
  const float iconY = static_cast<float>(y + tH / 2 + 10);
  const jint iconAnchor = ovix_Drawable::kRight | ovix_Drawable::kVCenter;
  if ((flags & kCostShown) != 0) {
    const jint costWidth = game_PanelText::width(costText);
    if (costText) costText->drawAnchored(ovix_Drawable::kRight, static_cast<float>(right), static_cast<float>(y + 12));
    ovix_Image__ref coin = ovix_Image::get(kCostIcon);
    if (coin) {
      coin->setColor(-1);
      coin->drawAnchored(iconAnchor, static_cast<float>(right - costWidth), iconY);
    }
    // For example, a 450-wide card at x 0 starts at 438. With 30-pixel digits and a 24-pixel coin,
    // it moves to 438 - 30 - 24 - 8 = 376 for the level group.
    right -= costWidth + (coin ? coin->getWidth() : 0) + kGroupGap;
  }
  if ((flags & kLevelShown) != 0) {
    if (levelText) levelText->drawAnchored(ovix_Drawable::kRight, static_cast<float>(right), static_cast<float>(y + 12));
    if (tierIcon) {
      tierIcon->setColor(-1);
      // The tier icon follows the coin's pattern: it is right-anchored at the left end of the
      // level's digits.
      tierIcon->drawAnchored(iconAnchor, static_cast<float>(right - game_PanelText::width(levelText)), iconY);
    }
  }
  if (bodyText) bodyText->drawAnchored(0, static_cast<float>(x + 12), static_cast<float>(y + tH + 24));
}
