// The three-reel machine that decides each turn. Until its reels are built it stays
// hidden: attaching, laying out, updating and painting do nothing, and it reports itself
// as neither ready, sliding nor spinning.
#pragma once

#include "game/core/Forward.h"
#include "game/core/battle/Forward.h"
#include "runtime/Object.h"

struct game_SlotMachine : java_lang_Object {
  OVIX_CLASS(game_SlotMachine, java_lang_Object)

  static constexpr jint kHidden = 0;
  static constexpr jint kSlidingIn = 1;
  static constexpr jint kSlidingOut = 2;
  static constexpr jint kReady = 3;
  static constexpr jint kSpinning = 4;

  // Registers the machine's touch areas in the battle's list.
  void attach(const game_HotspotList__ref& list);
  // Places the machine for the logical screen size.
  void layout();
  // One battle frame.
  void update();
  void paint();
  void setMode(jint g) { group = g; }
  jint getMode() const noexcept { return group; }
  void setSide(jint s) { side = s; }
  // Slides out.
  void retract();

  bool isBusy() const noexcept { return state != kReady; }
  bool isSliding() const noexcept { return state == kSlidingIn || state == kSlidingOut; }
  bool isAtFullSpeed() const noexcept { return false; }

  jint state = kHidden;
  jint group = 0;
  jint side = 0;
};
