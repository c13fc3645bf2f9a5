// The dark card the campaign map shows beside the selected level: the level's name as a
// title over a rule, its wrapped description, and at the top right its entry cost with
// the coin and its number with a tier icon. A passive drawing object: the map fills it
// when the selection changes and paints it where it likes, using its height to place
// it. Painting allocates nothing. Main thread only.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "game/frontend/Forward.h"

struct game_InfoBox : ovix_Loadable {
  OVIX_CLASS(game_InfoBox, ovix_Loadable)

  static constexpr jint kCostShown = 1;
  static constexpr jint kLevelShown = 2;
  static constexpr jint kNarrowWidth = 400;
  static constexpr jint kWideWidth = 450;
  // Descriptions longer than this take the wide card on wide screens.
  static constexpr jint kWideTextLength = 30;
  static constexpr jint kCostIcon = 20;
  static constexpr jint kFirstTierIcon = 21;
  static constexpr jint kLastTierIcon = 23;
  static constexpr jint kBackground = static_cast<jint>(0xCC000000);
  static constexpr jint kTitleColour = static_cast<jint>(0xFF37DFFF);
  static constexpr jint kBodyColour = static_cast<jint>(0xFF15ACDF);
  // The cost reads as a plain price while the player has the coins, and in a red that
  // still reads on the dark card when they are short (pure red's thin digits do not).
  static constexpr jint kCostColour = static_cast<jint>(0xFFFFFFFF);
  static constexpr jint kShortCostColour = static_cast<jint>(0xFFFF6060);
  static constexpr jint kLevelColour = static_cast<jint>(0xFFFFB200);
  // Between the level group and the coin: the level's digits would touch the coin.
  static constexpr jint kGroupGap = 8;

  game_InfoBox();

  // Lays the box out for a level: its name, description, number and cost; a number or
  // cost of 0 or below is not shown.
  void setContent(const java_lang_String__ref& title, const java_lang_String__ref& text,
                  jint level, jint cost);
  // Colours the cost by whether the player has the coins for it.
  void setCostAffordable(bool affordable);
  jint getHeight() const noexcept { return height; }
  // The box with its top-left corner at (x, y).
  void paint(jint x, jint y);

  jint flags = 0;
  jint width = 0;
  jint height = 0;
  ovix_TextSprite__ref titleText;
  ovix_TextSprite__ref bodyText;
  ovix_TextSprite__ref costText;
  ovix_TextSprite__ref levelText;
  ovix_Image__ref tierIcon;
};
