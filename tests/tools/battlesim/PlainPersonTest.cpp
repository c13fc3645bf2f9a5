// The plain person: it plays its side of a local battle to the end with the default reel
// group and no item, stopping each spin within its window after full speed.
#include "tools/battlesim/PlainPerson.h"

#include <gtest/gtest.h>

#include <string>

#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "tests/support/BuildPaths.h"
#include "tools/battlesim/BattleSim.h"

namespace ovix_test {
namespace {

class PlainPersonTest : public ::testing::Test {
 protected:
  // Each test boots from the built bundle and stops with the boot's error if that fails, since the
  // battle screen below comes from it.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(ovix_battlesim::boot(ovix_build::bundleDir, error)) << error;
  }
};

TEST_F(PlainPersonTest, PlaysItsSideToTheEndWithTheDefaultGroupNoItemAndAStopInItsWindow) {
  EXPECT_EQ(ovix_battlesim::PlainPerson::kShortestStop, 9) << "0.3 s at 30 frames a second";
  EXPECT_EQ(ovix_battlesim::PlainPerson::kLongestStop, 36) << "1.2 s at 30 frames a second";
  for (const int side : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "side " << side);
    ovix_battlesim::PlainPerson person(side, 5);
    ovix_battlesim::PlayOptions play;
    play.seed = 3;
    // Only the side under test gets false in the last two arguments; after the battle its side is
    // checked not to be a computer.
    play.start = [side](game_BattleScreen& battle) {
      return battle.startLocalBattle(0, 0, side != 0, side != 1);
    };
    game_BattleScreen& battle = *ovix_battlesim::battleScreen();
    // Counts frames since full speed began: the first full-speed frame makes it 0, so a stop nine
    // frames later reads 9, the shortest allowed. It goes back to -1 after each stop.
    int fullSpeedFor = -1;
    int groupAtLever = -1;
    play.beforeFrame = [&] {
      const bool mine = battle.localLever && battle.sideToMove == side;
      if (mine && battle.state == game_BattleScreen::kLeverWait) {
        groupAtLever = battle.slotMachine->getMode();
      }
      // Taken before act, so that a changed count shows act stopped the reels on this frame.
      const int stops = person.stops();
      if (mine && battle.state == game_BattleScreen::kSpinning) {
        if (battle.slotMachine->isAtFullSpeed()) ++fullSpeedFor;
        EXPECT_EQ(battle.slotMachine->getMode(), groupAtLever) << "the group it found";
        EXPECT_FALSE(battle.pendingSlot) << "no item";
      }
      person.act(battle);
      if (person.stops() != stops) {
        EXPECT_GE(fullSpeedFor, ovix_battlesim::PlainPerson::kShortestStop);
        EXPECT_LE(fullSpeedFor, ovix_battlesim::PlainPerson::kLongestStop);
        fullSpeedFor = -1;
      }
    };
    const ovix_battlesim::BattleResult r = ovix_battlesim::play(play);
    ASSERT_TRUE(r.over()) << ovix_battlesim::describe(r);
    EXPECT_FALSE(battle.sides->data[side]->computer);
    EXPECT_GT(person.levers(), 2);
    // With no turn timer, no turn times out, so every pull ends in the person's own stop.
    EXPECT_EQ(person.stops(), person.levers()) << "a local battle has no turn timer";
  }
}

}  // namespace
}  // namespace ovix_test
