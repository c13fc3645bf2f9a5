// The person who plays this device's side of a peer battle in the two-device runs: at
// each of its levers it may pick a reel group and an affordable item, then pulls the
// lever and stops the reels once they run at full speed; now and then it leaves the
// lever alone until the turn times out. It acts through the battle's own touch actions
// and keys, between frames, as a person's input arrives. Every choice and wait comes
// from its own generator, drawn at the start of each of its turns, so that its play
// depends on its seed and the battle alone, never on either of the battle's generators
// nor on the frame timing.
#pragma once

#include <cstdint>
#include <random>

#include "game/core/battle/Forward.h"

namespace ovix_peerbattle {

struct PersonOptions {
  uint64_t seed = 1;
  // The person's lever of this number (1 the first) is left to time out; 0 none.
  int timeOutLever = 0;
  // The chance, in percent, that any other lever is left to time out.
  int timeOutPercent = 0;
};

class ScriptedPerson {
 public:
  explicit ScriptedPerson(const PersonOptions& options);

  // One look at the battle before its frame runs; acts only while this device moves.
  void act(game_BattleScreen& battle);

  int levers() const { return levers_; }
  int timeOuts() const { return timeOuts_; }

 private:
  enum class Phase { kIdle, kAtLever, kWaitingForTimeOut, kSpinning };

  void beginLever(game_BattleScreen& battle);
  void atLever(game_BattleScreen& battle);
  void pickItem(game_BattleScreen& battle);
  int draw(int n);

  PersonOptions options_;
  std::mt19937_64 random_;
  Phase phase_ = Phase::kIdle;
  int levers_ = 0;
  int timeOuts_ = 0;
  // Frames since the lever came (or since the reels reached full speed), and when each
  // step of the turn comes; -1 for a step left out.
  int wait_ = 0;
  int groupAt_ = -1;
  int group_ = 0;
  int itemAt_ = -1;
  int itemPick_ = 0;
  int leverAt_ = 0;
  int stopAt_ = 0;
};

}  // namespace ovix_peerbattle
