// What each experience level unlocks: every level upgrade of the battle as a row of a
// scrolling list (the kind's icon and colours, title and description), the ones not yet
// reached locked; above them the campaign's completion and score when opened from the
// campaign, and a heading. Made once by its owner and shown as a child; the list is
// rebuilt on every showing, so a level gained since shows at once. Main thread only.
#pragma once

#include "engine/text/Forward.h"
#include "engine/ui/UIScreen.h"
#include "game/core/Forward.h"
#include "game/core/scene/Forward.h"
#include "game/frontend/Forward.h"

struct game_UnlockListScreen : ovix_UIScreen {
  OVIX_CLASS(game_UnlockListScreen, ovix_UIScreen)

  static constexpr jint kBack = 1;
  // The mode that adds the campaign's two lines.
  static constexpr jint kCampaignMode = 2;
  static constexpr jint kLockImage = 33;
  static constexpr jint kCompletionColour = static_cast<jint>(0xFF0078C8);
  static constexpr jint kScoreColour = static_cast<jint>(0xFFFF9C00);
  static constexpr jint kSeparatorColour = static_cast<jint>(0x80808080);

  game_UnlockListScreen(const game_Widget__ref& backdrop, const game_Player__ref& owner, jint mode);
  ~game_UnlockListScreen() override;

  // The list anew for the player's level.
  void activate() override;
  // Forgets the parent: the owner holds this screen, and showing it sets the parent anew.
  void deactivate() override;
  // The tree, then the styles and layouts the rows share.
  void buildUI() override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;
  void paintBackground() override;

  // The header lines and a row per upgrade, the first `level` unlocked.
  void buildList(const game_Upgrade__array__ref& upgrades, jint count, jint level);
  // A locked row names the player level that unlocks it.
  void buildRow(const ovix_Container__ref& list, const game_Upgrade__ref& upgrade, jint width,
                bool unlocked, jint unlockLevel);

  // The table index of an upgrade's kind: kinds outside the table take kind 0's look.
  static jint kindIndex(const game_Upgrade& upgrade);

  jint mode;
  game_Widget__ref background;
  game_Player__ref player;
  ovix_Container__ref content;
  ovix_Font__ref font;
  ovix_Layout__ref rowLayout;
  ovix_Style__ref headerStyle;
  ovix_Style__ref rowStyle;
  ovix_Style__ref iconCellStyle;
  ovix_Style__ref titleStyle;
  ovix_Style__ref descriptionStyle;
};
