// Where the player spends skill points: nine skills in a three-by-three grid of rows
// (icon, name, level), the unspent points at the top, the selected skill's description
// under the grid and a button that raises it by one level for one point, up to level
// 10. Made once by its owner (the campaign map) for the owner's player and backdrop and
// shown as a child; every showing clears the selection and reads the player afresh.
// Main thread only.
#pragma once

#include "engine/text/Forward.h"
#include "engine/ui/UIScreen.h"
#include "game/core/Forward.h"
#include "game/core/scene/Forward.h"
#include "game/frontend/UpgradeRow.h"

struct game_UpgradeScreen : ovix_UIScreen {
  OVIX_CLASS(game_UpgradeScreen, ovix_UIScreen)

  // Actions: back, a row (kSelect + (position << 8)), the upgrade.
  static constexpr jint kBack = 1;
  static constexpr jint kSelect = 2;
  static constexpr jint kUpgrade = 3;
  static constexpr jint kRows = 9;
  static constexpr jint kMaxSkillLevel = 10;
  static constexpr jint kUpgradeSound = 143;
  // The game data's entries of the skills in display order.
  static constexpr jint skillObjects[kRows] = {13, 14, 15, 7, 8, 9, 10, 11, 12};

  ~game_UpgradeScreen() override;

  // The owner's backdrop (painted behind the widgets) and the player shown.
  void setPlayer(const game_Widget__ref& backdrop, const game_Player__ref& owner);

  // No selection, and the points, levels, description and button from the player.
  void activate() override;
  // Forgets the parent: the owner holds this screen, and showing it sets the parent anew.
  void deactivate() override;
  // A scrolling backdrop takes the new size too.
  void resize(jint width, jint height) override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;
  // The backdrop, then the points line at the top centre.
  void paintBackground() override;

  void updatePointsText();
  void updateLevels();
  void updateSelection();
  void updateUpgradeButton();
  // The selected skill up by n levels for n points; the settings dirty.
  void upgradeSelected(jint n);

  game_Player__ref player;
  game_Widget__ref background;
  game_UpgradeRow__array__ref rows;
  game_UpgradeRow__ref selectedRow;
  ovix_Label__ref descriptionLabel;
  ovix_Widget__ref upgradeButton;
  ovix_TextSprite__ref pointsText;
};
