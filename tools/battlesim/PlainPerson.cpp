/*
 * Plays one side by looking at the battle screen once before each frame. The phase field carries
 * it from the lever wait through the pull to the stop of the spinning reels. A shown message takes
 * precedence over both and is tapped away after a fixed look.
 */
#include "tools/battlesim/PlainPerson.h"

#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/pages/InfoPopup.h"
#include "platform/linux/FrameScheduler.h"

namespace ovix_battlesim {

namespace {

// Truncates to whole frames. Milliseconds become nanoseconds before the division, so the
// scheduler's period is taken in nanoseconds.
constexpr int framesIn(int64_t millis) {
  return static_cast<int>(millis * 1'000'000 / ovix_platform::FrameScheduler::kPeriod);
}

}  // namespace

const int PlainPerson::kShortestLook = framesIn(300);
const int PlainPerson::kLongestLook = framesIn(1000);
const int PlainPerson::kShortestStop = framesIn(300);
const int PlainPerson::kLongestStop = framesIn(1200);

PlainPerson::PlainPerson(int side, uint64_t seed) : side_(side), random_(seed) {}

int PlainPerson::draw(int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random_);
}

void PlainPerson::act(game_BattleScreen& battle) {
  // A message freezes the battle until it is paged through: read, then tapped away.
  if (battle.infoPopup && battle.infoPopup->active) {
    // Post-increment: the tap comes on the call after kShortestLook frames of reading.
    if (reading_++ == kShortestLook) {
      battle.onAction(game_BattleScreen::kMessageHotspot);
      reading_ = 0;
    }
    return;
  }
  reading_ = 0;
  const bool mine = battle.localLever && battle.sideToMove == side_;
  if (battle.state == game_BattleScreen::kLeverWait && mine) {
    // Arriving at the lever from another phase counts the lever and draws new waits; staying at it
    // keeps them.
    if (phase_ != Phase::kLooking) {
      ++levers_;
      phase_ = Phase::kLooking;
      wait_ = 0;
      // Both waits drawn now, so that the sequence depends on the turns alone.
      pullAt_ = draw(kShortestLook, kLongestLook);
      stopAt_ = draw(kShortestStop, kLongestStop);
    }
    if (wait_++ == pullAt_) {
      battle.onAction(game_BattleScreen::kLeverAction);
      phase_ = Phase::kSpinning;
      wait_ = 0;
    }
    return;
  }
  if (phase_ == Phase::kSpinning && battle.state == game_BattleScreen::kSpinning && mine) {
    // The stop wait does not advance until the reels reach full speed.
    if (!battle.slotMachine->isAtFullSpeed()) return;
    if (wait_++ == stopAt_) {
      battle.keyPressed(game_BattleScreen::kFireKey);
      ++stops_;
      phase_ = Phase::kIdle;
    }
    return;
  }
  // Any other state or turn resets to idle, so the next lever draws fresh waits.
  phase_ = Phase::kIdle;
}

}  // namespace ovix_battlesim
