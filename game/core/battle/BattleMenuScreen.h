// The battle menu of the battles without a peer, shown as a child of the battle while it
// is paused: back to the battle, the settings, and leaving, which a campaign battle that
// has begun asks to confirm. The battle gives the leave entry's text and its
// confirmation before each opening. Main thread only.
#pragma once

#include "engine/ui/Forward.h"
#include "engine/ui/UIScreen.h"
#include "game/core/battle/Forward.h"

struct game_BattleMenuScreen : ovix_UIScreen {
  OVIX_CLASS(game_BattleMenuScreen, ovix_UIScreen)

  // Ids of the three entries.
  static constexpr jint kBack = 1;
  static constexpr jint kSettings = 3;
  static constexpr jint kLeave = 4;

  // The leave entry's text and its confirmation (null: none), given before each opening.
  void setDialogs(const java_lang_String__ref& text, const ovix_DialogScreen__ref& dialog);

  // The confirmation's answer (1 yes leaves, 0 no comes back to this menu); else a
  // button of the list, which becomes onButton.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The screen's own activation, then the leave entry shows the leave text (the leave
  // text constant when none was given) and the list is laid out again.
  void activate() override;
  // The three entries, made by the theme, as the screen's item list.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // A click, then: 1 back to the battle, 3 the settings as a child, 4 leave (or its
  // confirmation as a child).
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  ovix_Widget__ref leaveEntry;
  java_lang_String__ref leaveText;
  ovix_DialogScreen__ref confirmation;
  ovix_Container__ref itemList;
};
