/*
 * Runs the skill upgrade screen. buildContent makes a row per skill object, computes their shared
 * columns and places the rows in a three-by-three grid above a wrapped description. buildFooter
 * adds a back button and a hidden upgrade button. Selecting a row stores it in selectedRow, and
 * the update methods then refresh the highlight, the description and the upgrade button from it
 * and from the player. setPlayer supplies the player and the backdrop; without a player the points
 * read 0 and no upgrade is offered.
 */
#include "game/frontend/UpgradeScreen.h"

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/Drawable.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Style.h"
#include "game/core/Util.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/frontend/Strings.h"
#include "runtime/String.h"

namespace {

constexpr jint kUpgradeGridSpacing = 20;
constexpr jint kUpgradePointsY = 24;
constexpr jint kUpgradeDescriptionMargin = 40;

}  // namespace

game_UpgradeScreen::~game_UpgradeScreen() = default;

void game_UpgradeScreen::setPlayer(const game_Widget__ref& backdrop, const game_Player__ref& owner) {
  background = backdrop;
  player = owner;
}

void game_UpgradeScreen::buildContent(const ovix_WidgetRoot__ref&, const ovix_Container__ref& content) {
  setMargins3(content, 16, 0, 0);
  content->setLayout(make<ovix_LinearLayout>(kUpgradeGridSpacing, ovix_LinearLayout::kVertical));
  content->setStyle(alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter));
  // Without font 3 the points text stays null and is neither set nor drawn.
  if (ovix_Font__ref font = ovix_Font::get(3)) pointsText = font->createTextSprite();
  rows = make<game_UpgradeRow__array>(kRows);
  for (jint i = 0; i < kRows; ++i) {
    game_UpgradeRow__ref row = make<game_UpgradeRow>();
    ovix_Loadable__ref object = ovix_Loadable::get(skillObjects[i]);
    // A bundle without the skill keeps an empty row rather than failing the screen.
    if (isInstanceOf<game_SkillDef>(object)) row->setSkill(ref_cast<game_SkillDef__ref>(object));
    // The row index sits above the low byte, which onButton decodes: row 4 sends 4*256 + kSelect,
    // given that kSelect fits in a byte.
    row->setId(i * 256 + kSelect);
    row->addListener(listener());
    rows->data[i] = row;
  }
  // This runs after every setSkill, since the column widths come from the row sprites.
  game_UpgradeRow::computeLayout(rows);
  for (jint line = 0; line < 3; ++line) {
    ovix_Container__ref container =
        addContainer(content, make<ovix_LinearLayout>(kUpgradeGridSpacing, ovix_LinearLayout::kHorizontal),
                     alignedStyle(ovix_Style::kCenter, ovix_Style::kTop));
    for (jint column = 0; column < 3; ++column) container->add(rows->data[line * 3 + column]);
  }
  // The placeholder text stays hidden until a row with a skill is selected.
  descriptionLabel = addLabel(content, translate(strings::upgradeDescriptionPlaceholder),
                              ovix_Font::get(0), -1, nullptr);
  descriptionLabel->setWrap(true);
  descriptionLabel->setAnchor(ovix_Drawable::kHCenter);
  ovix_Style__ref style = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kStretch);
  style->setMargins(kUpgradeDescriptionMargin, 0, 0, 0);
  descriptionLabel->setStyle(style);
}

void game_UpgradeScreen::buildFooter(const ovix_WidgetRoot__ref&, const ovix_Container__ref& parent) {
  makeButton(parent, kBack);
  upgradeButton = addButtonRight(parent, kUpgrade, translate(strings::upgradeButtonCaption), nullptr, -1);
  // The button is shown only by updateUpgradeButton, once the selection can be raised.
  upgradeButton->setVisible(false);
}

void game_UpgradeScreen::deactivate() {
  ovix_UIScreen::deactivate();
  // The owner keeps this screen; a parent kept here would keep the owner in turn.
  parent = nullptr;
}

void game_UpgradeScreen::activate() {
  ovix_UIScreen::activate();
  // Each showing starts with nothing selected; the updates run afterwards so the description and
  // the button follow from that.
  selectedRow = nullptr;
  updatePointsText();
  updateLevels();
  updateSelection();
  updateUpgradeButton();
}

void game_UpgradeScreen::resize(jint width, jint height) {
  ovix_UIScreen::resize(width, height);
  // Only a scrolling backdrop needs its geometry rebuilt for the new size.
  if (isInstanceOf<game_ScrollingBackground>(background)) {
    static_cast<game_ScrollingBackground*>(background.get())->rebuildGeometry();
  }
}

void game_UpgradeScreen::paintBackground() {
  if (game_Widget__ref backdrop = background) backdrop->paint();
  if (ovix_TextSprite__ref points = pointsText) {
    points->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(ovix_Display::virtualWidth / 2),
                         static_cast<float>(kUpgradePointsY));
  }
}

void game_UpgradeScreen::updatePointsText() {
  const ovix_StringBuilder__ref& text = game_Util::sharedText.ref();
  text->clear();
  const jint points = player ? player->points : 0;
  text->appendInt(points);
  text->appendChar(' ');
  text->appendString(
      translate(points == 1 ? strings::upgradePointLabel : strings::upgradePointsLabel));
  if (pointsText) pointsText->setCharsFromBuffer(text, 0);
}

void game_UpgradeScreen::updateLevels() {
  if (!rows || !player) return;
  for (jint i = 0; i < kRows; ++i) {
    game_UpgradeRow& row = *rows->data[i];
    // Rows without a skill keep their initial text.
    if (row.skill) row.setLevel(player->skillLevels->data[row.skill->index]);
  }
}

void game_UpgradeScreen::updateSelection() {
  if (!rows) return;
  // Rows are compared by object identity, so at most one row is highlighted.
  for (jint i = 0; i < kRows; ++i) rows->data[i]->setSelected(rows->data[i].get() == selectedRow.get());
  if (!descriptionLabel) return;
  if (!selectedRow || !selectedRow->skill) {
    descriptionLabel->setVisible(false);
    return;
  }
  const game_SkillDef& skill = *selectedRow->skill;
  descriptionLabel->setVisible(true);
  descriptionLabel->setColor(skill.colour);
  descriptionLabel->setText(skill.text3);
  // The label is laid out again at its current width so the new text wraps.
  descriptionLabel->refresh(descriptionLabel->getWidth());
}

void game_UpgradeScreen::updateUpgradeButton() {
  if (!upgradeButton) return;
  // The button is visible only with a selected skill, a player, a level below kMaxSkillLevel and
  // at least one point.
  upgradeButton->setVisible(selectedRow && selectedRow->skill && player &&
                            player->skillLevels->data[selectedRow->skill->index] < kMaxSkillLevel &&
                            player->points >= 1);
}

void game_UpgradeScreen::onButton(jint id, const java_lang_Object__ref&) {
  switch (id & 0xFF) {
    case kBack:
      onBack();
      break;
    case kSelect: {
      const jint position = id >> 8;
      if (!rows || position < 0 || position >= kRows) break;
      selectedRow = rows->data[position];
      updateSelection();
      updateUpgradeButton();
      break;
    }
    case kUpgrade:
      // The button's visibility carries the upgrade conditions, so a press while it is hidden does
      // nothing.
      if (upgradeButton && upgradeButton->isVisible()) upgradeSelected(1);
      break;
    default:
      break;
  }
}

void game_UpgradeScreen::upgradeSelected(jint n) {
  const jint i = selectedRow->skill->index;
  const jint level = player->skillLevels->data[i] + n;
  // Example: a level of 2 raised by 1 stores 3 and spends one point; then the row, the points text
  // and the button are refreshed.
  player->skillLevels->data[i] = static_cast<jbyte>(level);
  player->points -= n;
  selectedRow->setLevel(level);
  updatePointsText();
  updateUpgradeButton();
  // Marks the display's settings dirty after the change to the player.
  if (ovix_Display__ref display = ovix_Display::instance.ref()) display->setSettingsDirty();
  if (n > 0) game_Util::playSound(kUpgradeSound);
}
