// The three-reel machine that decides each turn. It slides down above the moving side,
// spins its reels on the lever, stops them one after another (on the next symbol for a
// person on this device, on chosen symbols for the computer and the peer), tells the
// battle once all have stopped, and slides back up.
#pragma once

#include "engine/graphics/Animation.h"
#include "engine/graphics/Forward.h"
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
  static constexpr jint kStopping = 5;

  static constexpr jint kLeverHotspot = 10;
  static constexpr jint kFirstGroupHotspot = 11;
  static constexpr jint kFirstReelHotspot = 14;
  static constexpr jint kLastHotspot = 16;
  // The pull prompt's plate takes a press as the lever does: the low byte of its id is
  // the lever's action, the next byte keeps its record apart from the lever's.
  static constexpr jint kPromptHotspot = kLeverHotspot + 256;

  static constexpr jint kPromptAnimation = 176;
  static constexpr jint kPullPromptAnimation = 177;
  static constexpr jint kStopPromptAnimation = 178;
  static constexpr jint kSymbolAnimation = 180;
  static constexpr jint kPartsAnimation = 181;
  static constexpr jint kGlassAnimation = 182;
  static constexpr jint kFirstBodyAnimation = 183;
  static constexpr jint kSpinSound = 186;
  static constexpr jint kFirstSpinStartSound = 184;
  static constexpr jint kFirstStopSound = 171;

  static constexpr jint kReelSpacing = 99 << 16;
  static constexpr jint kSymbolPitch = 88;
  static constexpr jint kSlideSpeed = 32 << 16;
  static constexpr jint kAcceleration = 2048;
  static constexpr jint kBraking = 1024;
  static constexpr jint kStopDelay = 30;

  game_SlotMachine();

  // Registers the machine's touch areas in the battle's list and loads its pictures.
  void attach(const game_HotspotList__ref& list);
  void fillStrips(jint g);
  void setMode(jint g) {
    if (group != g) fillStrips(g);
  }
  jint getMode() const noexcept { return group; }
  void setSide(jint s) { side = s; }
  game_Reel__ref reel(jint i) const;
  jint reelSymbol(jint i) const;

  bool isBusy() const noexcept { return state != kReady; }
  bool isSliding() const noexcept { return state == kSlidingIn || state == kSlidingOut; }
  bool isAtFullSpeed() const noexcept;

  // Slides in above the side for the player's spin; nothing while ready.
  void start(const game_Player__ref& p);
  // Slides out.
  void retract();
  // Spins (ready only) with the match chance in percent; negative avoids a match on reel 2.
  void spin(jint chance);
  // The lever's stop (spinning only): reel 1 on the symbol that comes next.
  void stopRandom();
  // The peer's or the computer's result (spinning only). False, and nothing changed, when
  // a symbol is not on its reel's strip.
  bool stopOn(jint s1, jint s2, jint s3);

  // One battle frame.
  void update();
  // Places the machine for the logical screen size.
  void layout();
  void placeHotspots();
  void updateOverlay();
  void paint();

  jint layoutWidth = 0;
  jint layoutHeight = 0;
  ovix_Animation__ref parts;
  ovix_AffineFP__ref machineTransform;
  jint state = kHidden;
  jint reelOriginX = 0;
  jint reelOriginY = 0;
  jint windowLeft = 0;
  jint windowTop = 0;
  jint windowWidth = 0;
  jint windowHeight = 0;
  ovix_Animation__ref symbols;
  ovix_AffineFP__ref symbolTransform;
  jint overlayX = 0;
  jint overlayY = 0;
  ovix_Animation__ref overlay;
  game_Reel__ref reel1;
  game_Reel__ref reel2;
  game_Reel__ref reel3;
  game_Reel__array__ref reels;
  jint firstStopFrame = 0;
  jint stoppedReels = 0;
  bool matchDraw = false;
  jint matchChance = 0;
  game_HotspotList__ref hotspots;
  jint group = 0;
  jint side = 0;
  game_Player__ref player;
  jint xSide0 = 0;
  jint xSide1 = 0;
  jint yHidden = 0;
  jint yShown = 0;
  jint stopDelay = 0;

 private:
  jint originX() const;
  jint originY() const;
  void setOrigin(jint x, jint y);
  // Moves y toward `to` by at most the slide speed; true on arrival.
  bool slideToward(jint to);
  void planFirstStop(const game_Reel__ref& r);
  void planStop(const game_Reel__ref& r, jint number, jint s, jint waitFrames);
  void planStopOn(const game_Reel__ref& r, jint s, jint waitFrames);
  void stopInTurn();
  void beginStop();
  void disableHotspots();
  void placePromptHotspot(jint x0, jint y0);
  bool isLocalPerson() const;
  static ovix_Animation__ref animation(jint n);
};
