// The modal overlay that tells how a battle went: a won or lost banner with the pulsing
// title on it, the player's name under it and up to three signed numbers (a change such
// as a rating change, an amount with the coin, the experience won) on the popup frame
// over the dimmed screen, and under the frame the line that says how to close it. Its
// owner fills it once per result, paints it every frame while the result is shown and
// routes the tap (or Return) that closes it; the panel takes no input. Main thread only.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "engine/text/Forward.h"
#include "game/frontend/Forward.h"

struct game_ResultPanel : ovix_Loadable {
  OVIX_CLASS(game_ResultPanel, ovix_Loadable)

  static constexpr jint kWonBanner = 65;
  static constexpr jint kLostBanner = 64;
  static constexpr jint kCoinImage = 20;
  static constexpr jint kNameColour = static_cast<jint>(0xFF37DFFF);
  static constexpr jint kAmountColour = static_cast<jint>(0xFFFF5000);
  static constexpr jint kChangeColour = static_cast<jint>(0xFFFF9C00);
  // A light blue: the thin letters of a darker one read barely, if at all, even on black.
  static constexpr jint kExperienceLabelColour = static_cast<jint>(0xFF3098E8);
  static constexpr jint kExperienceColour = static_cast<jint>(0xFF37DFFF);
  static constexpr jint kLabelX = 25;
  static constexpr jint kValueX = 420;
  // Left edge of what follows a value: the coin and the experience unit.
  static constexpr jint kUnitX = 424;
  // Between the banner's bottom and the name's top.
  static constexpr jint kNameGap = 4;

  // The change row is captioned by the owner's label (translated by the owner).
  explicit game_ResultPanel(const java_lang_String__ref& changeLabel);

  // Fills the panel; `level` is not shown. Zero amount or change and experience of 0 or
  // below hide their rows.
  void setResult(bool won, const java_lang_String__ref& name, jint level, jint amount,
                 jint experience, jint change);
  // The dim and the panel centred on the screen. Allocates nothing.
  void paint();

  jint height = 0;
  bool amountShown = false;
  bool changeShown = false;
  bool experienceShown = false;
  ovix_Image__ref banner;
  ovix_TextSprite__ref titleText;
  ovix_TextSprite__ref nameText;
  ovix_TextSprite__ref amountLabel;
  ovix_TextSprite__ref amountValue;
  ovix_TextSprite__ref changeLabel;
  ovix_TextSprite__ref changeValue;
  ovix_TextSprite__ref experienceLabel;
  ovix_TextSprite__ref experienceValue;
  ovix_TextSprite__ref experienceUnit;
  ovix_TextSprite__ref closingLine;
};
