// The theme the game boots with until the front-end installs its menu skin: the
// toolkit's base theme with the demo's two splash pictures, fonts from the game data's
// font-set table, plain colours, and a background cleared every frame (the base theme
// paints none, which would leave the previous frame behind the screen).
#pragma once

#include "engine/ui/UITheme.h"
#include "game/core/Forward.h"

OVIX_REF(game_BootTheme, ovix_UITheme);

struct game_BootTheme : ovix_UITheme {
  OVIX_CLASS(game_BootTheme, ovix_UITheme)

  // The name-table entries of the two splash pictures.
  static constexpr jint kSplashFirstPicture = 77;
  static constexpr jint kSplashSecondPicture = 79;
  static constexpr jint kBackground = static_cast<jint>(0xFF1C2A3Au);
  static constexpr jint kTextColour = -1;
  // Font-set keys: list, button, text, title, label, ranking.
  static constexpr jint kListFont = 1;
  static constexpr jint kButtonFont = 2;
  static constexpr jint kTextFont = 3;
  static constexpr jint kTitleFont = 4;
  static constexpr jint kLabelFont = 5;
  static constexpr jint kRankingFont = 6;

  // Becomes the toolkit's theme and names the splash pictures.
  game_BootTheme();

  void paintBackground() override;

  // The fonts by key from the current font set, and the colours and spacing; run once
  // the game data (which holds the font-set table) is loaded.
  static void initTheme();
};
