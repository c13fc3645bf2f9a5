// The set-up of a single battle on this device: the opponent's strength (1 to 10, its
// caption showing the number) and whether the computer plays side 1. Its start turns the
// strength into a battle level, picks one of the three boards at random and starts a
// quick battle. One instance for the whole run, shown by the multiplayer menu. The
// strength row and the level rule are shared with the network set-up. Main thread only.
#pragma once

#include "engine/ui/UIScreen.h"
#include "game/frontend/Forward.h"

struct game_CustomBattleScreen : ovix_UIScreen {
  OVIX_CLASS(game_CustomBattleScreen, ovix_UIScreen)

  // Action ids.
  static constexpr jint kBack = 1;
  static constexpr jint kStart = 2;
  static constexpr jint kStrengthSlider = 3;
  static constexpr jint kComputerBox = 4;
  // Atlas images of the controls.
  static constexpr jint kTrackImage = 66;
  static constexpr jint kThumbImage = 67;
  static constexpr jint kBoxOnImage = 63;
  static constexpr jint kBoxOffImage = 62;
  // Captions, labels and spinner digits.
  static constexpr jint kLabelColor = static_cast<jint>(0xFFFFECAF);
  // The highest board index; boards 0 to kLastBoard are drawn.
  static constexpr jint kLastBoard = 2;
  static constexpr jint kMaxStrength = 10;
  static constexpr jint kFireKey = 7;

  // Makes the instance.
  static void clinit();

  // Becomes the instance, replacing an older one.
  game_CustomBattleScreen();

  // Any widget's event: onControl with its id and the event code.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // Fire starts the battle from anywhere; other keys as any menu screen.
  void keyPressed(jint key) override;
  // The defaults (strength 5, the computer plays), then the strength and opponent rows.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // The back button and the start button.
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;

  void onControl(jint id, jint value);
  // A quick battle at the strength's level on a random board, made current with the main
  // menu as its parent. Without a battle screen, or when the battle refuses to start, a
  // log line and false.
  bool startBattle();

  // The battle level of a strength of 1 to 10: 0 to 30.
  static jint levelOf(jint strength) { return (strength * 30 - 30) / 9; }
  // A slider's value as a strength: below 2 counts as 1.
  static jint strengthOf(jint sliderValue) { return sliderValue < 2 ? 1 : sliderValue; }
  // The set-up screens' shared layout: the content's margins and layout, then the
  // strength row (its caption, from `caption` with the strength shown, and the slider at
  // `strength`). The slider reports to `screen`. Returns the caption.
  static ovix_Label__ref buildStrengthRow(ovix_UIScreen& screen, const ovix_Container__ref& content,
                                          jint strength,
                                          const StaticRef<java_lang_String__ref>& caption);
  // The strength caption from its text with the strength in place of its placeholder.
  static void showStrength(const ovix_Label__ref& label,
                           const StaticRef<java_lang_String__ref>& caption, jint strength);
  // A row as the set-up screens stack them: vertical, filling the width.
  static ovix_Container__ref addRow(const ovix_Container__ref& content);
  // A caption in the label font and colour, with the given style.
  static ovix_Label__ref addCaption(const ovix_Container__ref& row, const ovix_Style__ref& style,
                                    const StaticRef<java_lang_String__ref>& text);
  // The footer of the set-up screens: back, then the start button at the right.
  static void buildSetupFooter(ovix_UIScreen& screen, const ovix_Container__ref& parent);

  bool computerOpponent = false;
  jint strength = 0;
  // The strength row's caption, which shows the strength.
  ovix_Label__ref strengthCaption;

  static StaticRef<game_CustomBattleScreen__ref> instance;
};
