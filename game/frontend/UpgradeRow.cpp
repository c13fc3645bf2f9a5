/*
 * Lays out and draws one skill row, with the column positions held in class statics. setSkill
 * builds the icon part and the text sprites. computeLayout measures every row and hands the widest
 * sizes to setColumns, and paint reads those shared offsets. Rows need their skills set before
 * computeLayout, because it measures whatever the sprites hold at that moment, including the level
 * text.
 */
#include "game/frontend/UpgradeRow.h"

#include <algorithm>

#include "engine/core/StringBuilder.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/FrameShape.h"
#include "engine/graphics/RectFP.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/graphics/Rect.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/SkillDef.h"
#include "game/frontend/Strings.h"
#include "runtime/String.h"

jint game_UpgradeRow::rowWidth = 0;
jint game_UpgradeRow::rowHeight = 0;
jint game_UpgradeRow::nameX = 0;
jint game_UpgradeRow::iconX = 0;
jint game_UpgradeRow::levelX = 0;
StaticRef<ovix_FrameShape__ref> game_UpgradeRow::selectionFrame;

namespace {

constexpr jint kUpgradeRowFrameThickness = 4;

ovix_TextSprite__ref upgradeRowText(jint colour) {
  ovix_Font__ref font = ovix_Font::get(0);
  if (!font) return nullptr;
  ovix_TextSprite__ref sprite = font->createTextSprite();
  sprite->setColorPremultiplied(colour, 0);
  return sprite;
}

jint upgradeRowTextWidth(const ovix_TextSprite__ref& sprite) { return sprite ? sprite->getWidth() : 0; }

}  // namespace

game_UpgradeRow::~game_UpgradeRow() = default;

void game_UpgradeRow::setSkill(const game_SkillDef__ref& definition) {
  skill = definition;
  iconAnimation = ovix_Animation::get(kIconAnimation);
  // The definition is dereferenced, so it must not be null; its index picks the icon part.
  iconPart = game_BattleScreen::symbolOfKind(0, definition->index);
  nameText = upgradeRowText(definition->colour);
  if (nameText) nameText->setCharsFromString(definition->text1, 0);
  levelText = upgradeRowText(definition->colour);
  // Each row starts with the no-level text until setLevel runs.
  if (levelText) levelText->setCharsFromString(translate(strings::upgradeNoLevel), 0);
}

void game_UpgradeRow::setLevel(jint level) {
  const ovix_StringBuilder__ref& text = game_Util::sharedText.ref();
  text->clear();
  // Example: level 3 shows as 3, while 0 or a negative level shows the no-level text.
  if (level >= 1) {
    text->appendInt(level);
  } else {
    text->appendString(translate(strings::upgradeNoLevel));
  }
  if (levelText) levelText->setCharsFromBuffer(text, 0);
}

void game_UpgradeRow::computeLayout(const game_UpgradeRow__array__ref& rows) {
  jint iconW = 0;
  jint iconH = 0;
  jint nameW = 0;
  jint levelW = 0;
  for (jint i = 0; i < rows->length; ++i) {
    game_UpgradeRow& row = *rows->data[i];
    if (row.iconAnimation) {
      ovix_RectFP__ref bounds = row.iconAnimation->getPartBounds(0, row.iconPart);
      // Part bounds are 16.16 fixed point, so the shift gives whole pixels.
      iconW = std::max(iconW, (bounds->right - bounds->left) >> 16);
      iconH = std::max(iconH, (bounds->bottom - bounds->top) >> 16);
    }
    nameW = std::max(nameW, upgradeRowTextWidth(row.nameText));
    levelW = std::max(levelW, upgradeRowTextWidth(row.levelText));
  }
  setColumns(iconW, iconH, nameW, levelW);
}

void game_UpgradeRow::setColumns(jint iconW, jint iconH, jint nameW, jint levelW) {
  // Example: a name 120 wide, an icon 32 wide and a level 24 wide give a row 216 wide, the icon at
  // 156 and the level's right edge at 206.
  rowWidth = levelW + 40 + iconW + nameW;
  rowHeight = iconH;
  nameX = 10;
  iconX = nameW + iconW / 2 + 20;
  levelX = rowWidth - 10;
  if (!selectionFrame) {
    ovix_FrameShape__ref frame = make<ovix_FrameShape>();
    // The frame is eight pixels larger than the row and paint draws it 4 up and left of the row,
    // so it rings the row on every side.
    frame->init(rowWidth + 8, rowHeight + 8, kUpgradeRowFrameThickness);
    selectionFrame = frame;
  }
}

void game_UpgradeRow::getPreferredSize(const ovix_Rect__ref& size, jint, jint) {
  size->x = rowWidth;
  size->y = rowHeight;
}

void game_UpgradeRow::paint() {
  if (selected) {
    fillRect(kSelectedFill, x, y, width, height);
    if (ovix_FrameShape__ref frame = selectionFrame) frame->draw(x - 4, y - 4, 0);
  } else {
    fillRect(kFill, x, y, width, height);
  }
  // The name, the icon and the level are all vertically centred on this line.
  const jint midY = y + height / 2;
  if (nameText) {
    nameText->drawAnchored(ovix_Drawable::kVCenter, static_cast<float>(x + nameX),
                           static_cast<float>(midY));
  }
  if (iconAnimation) {
    const ovix_AffineFP__ref& t = game_Util::sharedTransformA.ref();
    t->setIdentity();
    // The translation is in fixed point, hence the shifts.
    t->setTranslation((x + iconX) << 16, midY << 16);
    iconAnimation->drawPart(0, iconPart, t);
  }
  if (levelText) {
    levelText->drawAnchored(ovix_Drawable::kRight | ovix_Drawable::kVCenter,
                            static_cast<float>(x + levelX), static_cast<float>(midY));
  }
}
