// A person who plays one side of a local battle plainly, as a newcomer does: at each of
// the side's levers it keeps the reel group the machine shows and picks no item, looks at
// the lever a moment, pulls it, and stops the reels 0.3 to 1.2 seconds after they reach
// full speed; a message it reads a moment and taps away. It acts through the battle's
// own actions and keys, between frames, as a person's input arrives, and draws every
// wait from its own generator, so that its play depends on its seed and the battle alone.
#pragma once

#include <cstdint>
#include <random>

#include "game/core/battle/Forward.h"

namespace ovix_battlesim {

class PlainPerson {
 public:
  // The waits, in frames of the game's clock.
  static const int kShortestLook;
  static const int kLongestLook;
  static const int kShortestStop;
  static const int kLongestStop;

  PlainPerson(int side, uint64_t seed);

  // One look at the battle before its frame runs; acts only on the side's own turns.
  void act(game_BattleScreen& battle);

  int side() const { return side_; }
  int levers() const { return levers_; }
  int stops() const { return stops_; }

 private:
  enum class Phase { kIdle, kLooking, kSpinning };

  int draw(int low, int high);

  int side_;
  std::mt19937_64 random_;
  Phase phase_ = Phase::kIdle;
  int levers_ = 0;
  int stops_ = 0;
  // Frames since the lever came (or since the reels reached full speed), and when the
  // pull (or the stop) comes.
  int wait_ = 0;
  int pullAt_ = 0;
  int stopAt_ = 0;
  // Frames the shown message has been read.
  int reading_ = 0;
};

}  // namespace ovix_battlesim
