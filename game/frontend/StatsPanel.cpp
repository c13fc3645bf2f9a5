/*
 * Builds and draws the versus statistics box. The constructor makes the name and level sprites,
 * six counter rows and a rating row from font 0. setData writes one player's figures into them,
 * and paint draws everything from a top-left point. The label table in the constructor and the
 * value table in setData index the same rows, so their orders must match. Without font 0 every
 * text sprite stays null and paint skips the text.
 */
#include "game/frontend/StatsPanel.h"

#include "engine/core/StringBuilder.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/Util.h"
#include "game/frontend/StatsRow.h"
#include "game/frontend/Strings.h"

namespace {

// Returns null when there is no font, so every caller guards its sprite.
ovix_TextSprite__ref statsPanelSprite(const ovix_Font__ref& font, jint argb) {
  if (!font) return nullptr;
  ovix_TextSprite__ref sprite = font->createTextSprite();
  sprite->setColorPremultiplied(argb, 0);
  return sprite;
}

jint statsSpriteWidth(const ovix_TextSprite__ref& s) { return s ? s->getWidth() : 0; }
jint statsSpriteHeight(const ovix_TextSprite__ref& s) { return s ? s->getHeight() : 0; }

}  // namespace

game_StatsPanel::game_StatsPanel() : rows(make<game_StatsRow__array>(kRows)) {
  ovix_Font__ref font = ovix_Font::get(0);
  nameText = statsPanelSprite(font, kNameColour);
  levelText = statsPanelSprite(font, kLevelColour);
  const StaticRef<java_lang_String__ref>* labels[kRows] = {
      &strings::statsBattlesLabel,    &strings::versusWinsLabel, &strings::versusLossesLabel,
      &strings::statsUnfinishedLabel, &strings::statsStreakLabel, &strings::statsBestRatingLabel};
  for (jint i = 0; i < kRows; ++i) {
    rows->data[i] = make<game_StatsRow>(translate(labels[i]->ref()), font, kRowColour, kRowColour);
  }
  ratingRow = make<game_StatsRow>(translate(strings::versusRatingLabel.ref()), font, kRatingColour,
                                  kRatingColour);
  // The height is eight line heights plus 80 pixels of padding; with a line height of 20 the box
  // is 240 high.
  height = (font ? font->getLineHeight() : 0) * 8 + 80;
}

jint game_StatsPanel::levelImage(jint level) {
  // Example: level 9 takes the low image, 10 the mid one, and 20 and above the high one; zero and
  // negative levels also fall to the low one.
  return level < 10 ? kImageLevelLow : level < 20 ? kImageLevelMid : kImageLevelHigh;
}

void game_StatsPanel::setData(const java_lang_String__ref& name, jint level, jint wins,
                              jint losses, jint unfinished, jint streak, jint rating,
                              jint highestRating) {
  levelIcon = ovix_Image::get(levelImage(level));
  if (nameText) nameText->setCharsFromString(name, 0);
  // A level of 0 or below hides both the level text and the icon in paint, though the icon is
  // still looked up above.
  levelShown = level > 0;
  if (levelShown && levelText) {
    ovix_StringBuilder__ref text = game_Util::sharedText.ref();
    text->clear();
    text->appendInt(level);
    levelText->setCharsFromBuffer(text, 0);
  }
  // The order matches the constructor's labels. Battles is wins plus losses, so 12 wins and 5
  // losses show 17.
  const jint values[kRows] = {wins + losses, wins, losses, unfinished, streak, highestRating};
  for (jint i = 0; i < kRows; ++i) rows->data[i]->setValue(values[i]);
  ratingRow->setValue(rating);
}

void game_StatsPanel::paint(jint x, jint y) {
  // The name's height serves as the line pitch for every row below it.
  const jint t = statsSpriteHeight(nameText);
  ovix_Graphics2D::fillRect(kBoxColour, static_cast<float>(x), static_cast<float>(y),
                            static_cast<float>(kWidth), static_cast<float>(height));
  if (nameText) nameText->drawAnchored(0, static_cast<float>(x + 8), static_cast<float>(y + 8));
  const float ruleY = static_cast<float>(y + t + 10);
  ovix_Graphics2D::drawLine(kRuleColour, static_cast<float>(x + 1), ruleY, static_cast<float>(x + 379),
                            ruleY);
  if (levelShown) {
    if (levelText) {
      levelText->drawAnchored(ovix_Drawable::kRight, static_cast<float>(x + 372),
                              static_cast<float>(y + 8));
    }
    if (levelIcon) {
      levelIcon->setColor(-1);
      levelIcon->drawAnchored(ovix_Drawable::kRight | ovix_Drawable::kVCenter,
                              static_cast<float>(x + 372 - statsSpriteWidth(levelText)),
                              static_cast<float>(y + t / 2 + 6));
    }
  }
  // With t = 20 the rule sits at y+30 and the rows start at y+36 and step by 28. The closing rule
  // lands at y+204 and the rating row at y+212.
  jint rowY = y + t + 16;
  for (jint i = 0; i < kRows; ++i) {
    rows->data[i]->paint(rowY, x + 8, x + 372);
    rowY += t + 8;
  }
  ovix_Graphics2D::drawLine(kRuleColour, static_cast<float>(x + 1), static_cast<float>(rowY),
                            static_cast<float>(x + 379), static_cast<float>(rowY));
  ratingRow->paint(rowY + 8, x + 8, x + 372);
}
