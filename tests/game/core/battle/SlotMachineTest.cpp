// The slot machine's reels: strips by group and side, spinning up, the lever's stop, the
// match draw and its opposite, stops on given symbols, braking, the stop callback's frame
// and a reel left spinning for hours.
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/MathUtil.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "tests/support/FixedPoint.h"

namespace {

using ovix_test::kOne;
// Upper bound on update calls for the waiting loops, so a machine that never gets back to ready or
// never stops fails the test instead of hanging it.
constexpr jint kFrameLimit = 2000;

class SlotMachineTest : public ::testing::Test {
 protected:
  // A machine attached to a fresh list and slid in (no pictures: it rests at y 0) for a
  // person on this device, ready for the lever.
  game_SlotMachine__ref readyMachine(jint group = 1, jint side = 0) {
    // A fresh list is attached before anything else, since the machine adds its hotspot areas to
    // it.
    auto machine = make<game_SlotMachine>();
    machine->attach(make<game_HotspotList>(8));
    // The side is set before the mode, the same order the strip test uses before fillStrips, where
    // group 0's strips depend on the side.
    machine->setSide(side);
    machine->setMode(group);
    machine->start(make<game_Player>());
    // At most 100 updates for the slide-in; the EXPECT below reports a machine that never reached
    // kReady, and the machine is returned in whatever state it is in.
    for (jint i = 0; i < 100 && machine->state != game_SlotMachine::kReady; ++i) {
      machine->update();
    }
    EXPECT_EQ(machine->state, game_SlotMachine::kReady);
    return machine;
  }

  // Frames until the machine is ready again; -1 past the limit.
  static jint runUntilReady(const game_SlotMachine__ref& machine) {
    // Counting starts at 1, so the result is the number of updates including the one that reached
    // kReady: ready after the first update gives 1. Zero is never returned, which lets callers
    // tell success from -1 with ASSERT_GT(..., 0).
    for (jint i = 1; i <= kFrameLimit; ++i) {
      machine->update();
      if (machine->state == game_SlotMachine::kReady) return i;
    }
    return -1;
  }

  static void spinFrames(const game_SlotMachine__ref& machine, jint frames) {
    for (jint i = 0; i < frames; ++i) machine->update();
  }

  // At rest means the reel has no speed, its position has no fraction below one symbol (the low 16
  // bits of the 16.16 value are clear), and it sits exactly on its braking target.
  static void expectAtRest(const game_SlotMachine__ref& machine) {
    for (jint k = 0; k < 3; ++k) {
      EXPECT_EQ(machine->reel(k)->speed, 0) << "reel " << k;
      EXPECT_EQ(machine->reel(k)->position & 0xFFFF, 0) << "reel " << k;
      EXPECT_EQ(machine->reel(k)->position, machine->reel(k)->target) << "reel " << k;
    }
  }
};

// Each case is group, side and the first symbol of the strip. Groups 1 and 2 ignore the side (base
// 0 and 3), group 0 gives 6 for side 0 and 9 for side 1, and the unknown group 7 falls back to
// group 1's base 0.
TEST_F(SlotMachineTest, StripsFollowTheGroupAndForGroupZeroTheSide) {
  struct Case {
    jint group, side, base;
  } cases[] = {{1, 0, 0}, {1, 1, 0}, {2, 0, 3}, {2, 1, 3}, {0, 0, 6}, {0, 1, 9}, {7, 0, 0}};
  for (const Case& c : cases) {
    auto machine = make<game_SlotMachine>();
    machine->attach(make<game_HotspotList>(8));
    machine->setSide(c.side);
    machine->fillStrips(c.group);
    for (jint k = 0; k < 3; ++k) {
      const game_Reel__ref r = machine->reel(k);
      for (jint i = 0; i < 6; ++i) {
        // Each strip repeats its three symbols across six entries: for group 2 that is 3, 4, 5, 3,
        // 4, 5.
        EXPECT_EQ(r->strip->data[i], c.base + i % 3) << c.group << "/" << c.side;
      }
      // Reel k starts k whole symbols in, so reel 0 shows base, reel 1 base + 1 and reel 2 base +
      // 2; for group 0 on side 1 that is 9, 10, 11.
      EXPECT_EQ(r->position, k * kOne);
      EXPECT_EQ(machine->reelSymbol(k), c.base + k);
    }
  }
}

// Attaching registers hotspot ids 10 through 16 in the list, all disabled, and leaves the machine
// hidden until it is started.
TEST_F(SlotMachineTest, AttachAddsTheSevenAreasDisabled) {
  auto list = make<game_HotspotList>(8);
  auto machine = make<game_SlotMachine>();
  machine->attach(list);
  for (jint id = 10; id <= 16; ++id) {
    EXPECT_GE(list->indexOf(id), 0) << id;
    EXPECT_FALSE(list->isEnabled(id)) << id;
  }
  EXPECT_EQ(machine->state, game_SlotMachine::kHidden);
}

// A hidden machine ignores spin and stopRandom, and stopOn returns false without changing its
// state.
TEST_F(SlotMachineTest, OnlyReadySpinsAndOnlySpinningStops) {
  auto machine = make<game_SlotMachine>();
  machine->attach(make<game_HotspotList>(8));
  machine->spin(0);
  EXPECT_EQ(machine->state, game_SlotMachine::kHidden);
  machine->stopRandom();
  EXPECT_FALSE(machine->stopOn(0, 0, 0));
  EXPECT_EQ(machine->state, game_SlotMachine::kHidden);
}

// Over 200 seeds, the third reel needs 8 or 9 updates to reach full speed.
TEST_F(SlotMachineTest, ReelThreeReachesFullSpeedAfterEightOrNineFrames) {
  for (jint seed = 1; seed <= 200; ++seed) {
    ovix_MathUtil::setSeed(seed);
    auto machine = readyMachine();
    machine->spin(0);
    jint frames = 0;
    // The cap of 50 ends the loop with a count that fails the 8-or-9 check if full speed never
    // comes.
    while (!machine->isAtFullSpeed() && frames < 50) {
      machine->update();
      ++frames;
    }
    EXPECT_TRUE(frames == 8 || frames == 9) << "seed " << seed << ": " << frames;
    const jint s2 = machine->reel(1)->spinSpeed;
    const jint s3 = machine->reel(2)->spinSpeed;
    // With a symbol as 0x10000, the first reel always moves about a twelfth of a symbol a frame.
    // The second moves a fifth, give or take a twenty-fifth, and the third a quarter, give or take
    // a fortieth, drawn from the seeded generator.
    EXPECT_EQ(machine->reel(0)->spinSpeed, 5461);
    EXPECT_TRUE(s2 >= 13107 - 2621 && s2 <= 13107 + 2621) << s2;
    EXPECT_TRUE(s3 >= 16384 - 1638 && s3 <= 16384 + 1638) << s3;
  }
}

// Pulling the lever stops the first reel on the symbol its nextSymbol() reported just before the
// pull, for every group and side mix. The seeds are spread by the factor 7919, and the groups and
// sides vary as seed % 3 and seed % 2.
TEST_F(SlotMachineTest, TheLeverStopsReelOneOnTheSymbolThatWasNext) {
  for (jint seed = 1; seed <= 100; ++seed) {
    ovix_MathUtil::setSeed(seed * 7919);
    auto machine = readyMachine(seed % 3, seed % 2);
    machine->spin(0);
    // Waits run from 9 to 45 frames, so the pull comes after full speed (at most 9 frames, as
    // shown above) and at varied phases of the reel.
    spinFrames(machine, 9 + seed % 37);
    const jint next = machine->reel(0)->nextSymbol();
    machine->stopRandom();
    // The state changes to kStopping as soon as stopRandom is called, before any update runs.
    EXPECT_EQ(machine->state, game_SlotMachine::kStopping);
    ASSERT_GT(runUntilReady(machine), 0) << "seed " << seed;
    EXPECT_EQ(machine->reelSymbol(0), next) << "seed " << seed;
    EXPECT_EQ(machine->stoppedReels, 3);
    expectAtRest(machine);
  }
}

// A chance of 100 sets matchDraw for each seed tried, and the second and third reels then come to
// rest on whatever symbol the first reel shows.
TEST_F(SlotMachineTest, TheMatchDrawPutsReelOnesSymbolOnEveryReel) {
  for (jint seed = 1; seed <= 100; ++seed) {
    ovix_MathUtil::setSeed(seed);
    auto machine = readyMachine(seed % 3);
    machine->spin(100);
    EXPECT_TRUE(machine->matchDraw);
    spinFrames(machine, 9 + seed % 23);
    machine->stopRandom();
    ASSERT_GT(runUntilReady(machine), 0);
    EXPECT_EQ(machine->reelSymbol(1), machine->reelSymbol(0)) << "seed " << seed;
    EXPECT_EQ(machine->reelSymbol(2), machine->reelSymbol(0)) << "seed " << seed;
    expectAtRest(machine);
  }
}

// A negative chance clears matchDraw and keeps the second reel off the first reel's symbol in each
// of 300 runs. The third reel is left free and matches at least once.
TEST_F(SlotMachineTest, ANegativeChanceKeepsReelTwoOffReelOnesSymbol) {
  bool reelThreeMatched = false;
  for (jint seed = 1; seed <= 300; ++seed) {
    ovix_MathUtil::setSeed(seed);
    auto machine = readyMachine();
    machine->spin(-1);
    EXPECT_FALSE(machine->matchDraw);
    spinFrames(machine, 9 + seed % 29);
    machine->stopRandom();
    ASSERT_GT(runUntilReady(machine), 0);
    EXPECT_NE(machine->reelSymbol(1), machine->reelSymbol(0)) << "seed " << seed;
    // Collects whether the third reel ever matched, which shows the rule binds only the second
    // reel.
    reelThreeMatched |= machine->reelSymbol(2) == machine->reelSymbol(0);
    expectAtRest(machine);
  }
  EXPECT_TRUE(reelThreeMatched);
}

// The symbols in each case lie on that group and side's strip: 0 to 2 for group 1, 3 to 5 for
// group 2, 6 to 8 for group 0 on side 0, and 9 to 11 for group 0 on side 1. Each case is tried
// after waits of 9, 14, and so on up to 39 frames.
TEST_F(SlotMachineTest, StopOnLandsOnTheGivenSymbolsAndRefusesOneOffTheStrip) {
  struct Case {
    jint group, side, s1, s2, s3;
  } cases[] = {{1, 0, 0, 1, 2}, {1, 0, 2, 2, 2}, {2, 1, 5, 3, 4}, {0, 0, 8, 6, 7}, {0, 1, 9, 11, 10}};
  jint seed = 5;
  for (const Case& c : cases) {
    for (jint wait = 9; wait < 40; wait += 5) {
      // Each of the 35 runs gets its own seed, counting up from 6.
      ovix_MathUtil::setSeed(++seed);
      auto machine = readyMachine(c.group, c.side);
      machine->spin(0);
      spinFrames(machine, wait);
      EXPECT_TRUE(machine->stopOn(c.s1, c.s2, c.s3));
      ASSERT_GT(runUntilReady(machine), 0);
      EXPECT_EQ(machine->reelSymbol(0), c.s1);
      EXPECT_EQ(machine->reelSymbol(1), c.s2);
      EXPECT_EQ(machine->reelSymbol(2), c.s3);
      expectAtRest(machine);
    }
  }
  // Symbol 6 is not on group 1's strips; nor is -1 or 99: nothing changes.
  auto machine = readyMachine(1);
  // No update runs between the refused calls and the position checks, so unchanged positions must
  // match exactly.
  machine->spin(0);
  spinFrames(machine, 12);
  const jint positions[] = {machine->reel(0)->position, machine->reel(1)->position,
                            machine->reel(2)->position};
  EXPECT_FALSE(machine->stopOn(0, 6, 1));
  EXPECT_FALSE(machine->stopOn(-1, 0, 1));
  EXPECT_FALSE(machine->stopOn(0, 1, 99));
  EXPECT_EQ(machine->state, game_SlotMachine::kSpinning);
  for (jint k = 0; k < 3; ++k) EXPECT_EQ(machine->reel(k)->position, positions[k]);
  // findSymbol reports kNowhere for a symbol that is absent from the strip, which is what the
  // refused calls above depend on.
  EXPECT_EQ(machine->reel(0)->findSymbol(6, 0), game_Reel::kNowhere);
}

// Every mix of speed, step count and distance, from a start deliberately between symbols at 2 *
// kOne + 1234, including a distance of 0 and speeds up to 40000.
TEST_F(SlotMachineTest, BrakingEndsExactlyOnTheTarget) {
  for (jint speed : {1, 1024, 5461, 13107, 16384, 19661, 40000}) {
    for (jint steps : {0, 1, 2, 5, 13, 40}) {
      for (jint distance : {0, kOne / 3, kOne, 3 * kOne + 77}) {
        auto r = make<game_Reel>();
        r->position = 2 * kOne + 1234;
        r->speed = speed;
        r->target = r->position + distance;
        r->brakeSteps = steps;
        jint frames = 0;
        while (!r->brake() && frames <= steps) ++frames;
        EXPECT_EQ(frames, steps);
        // The target keeps the 1234 fraction, so only exact arrival is checked here, not a
        // whole-symbol position.
        EXPECT_EQ(r->position, r->target) << speed << "/" << steps << "/" << distance;
        EXPECT_EQ(r->speed, 0);
      }
    }
  }
}

// Only after all three reels have stopped does the count start: the machine becomes ready on the
// 31st update that follows.
TEST_F(SlotMachineTest, TheMachineIsReadyOnTheThirtyFirstFrameAfterTheLastStop) {
  ovix_MathUtil::setSeed(42);
  auto machine = readyMachine();
  machine->spin(0);
  spinFrames(machine, 20);
  machine->stopRandom();
  jint frames = 0;
  while (machine->stoppedReels < 3 && frames < kFrameLimit) {
    machine->update();
    ++frames;
  }
  ASSERT_EQ(machine->stoppedReels, 3);
  EXPECT_EQ(runUntilReady(machine), 31);
  // Ready stays ready: no second callback.
  spinFrames(machine, 50);
  EXPECT_EQ(machine->state, game_SlotMachine::kReady);
  EXPECT_EQ(machine->stoppedReels, 3);
}

// Reel positions are pushed up by whole strip lengths toward INT_MAX. That leaves the symbols
// unchanged and checks that updates wrap each position back into one strip rather than
// overflowing.
TEST_F(SlotMachineTest, AReelLeftSpinningNearThePositionLimitStaysRight) {
  ovix_MathUtil::setSeed(9);
  auto machine = readyMachine(2);
  machine->spin(0);
  spinFrames(machine, 10);
  // Just below the 16.16 limit, each reel's symbol as it was.
  const jint shown[] = {machine->reelSymbol(0), machine->reelSymbol(1), machine->reelSymbol(2)};
  for (jint k = 0; k < 3; ++k) {
    const game_Reel__ref r = machine->reel(k);
    // The largest multiple of six symbols that keeps the position at or below INT_MAX. With kOne
    // as 65536 and a position of 100000, it is 5461 × 393216 = 2147352576, which lands the reel at
    // 2147452576.
    const jint whole = (INT_MAX - r->position) / (6 * kOne) * (6 * kOne);
    r->position += whole;
    EXPECT_EQ(machine->reelSymbol(k), shown[k]);
  }
  for (jint i = 0; i < 100; ++i) {
    machine->update();
    for (jint k = 0; k < 3; ++k) {
      EXPECT_GE(machine->reel(k)->position, 0);
      // This holds after every update, so the first update already brings the position back into
      // [0, 6 * kOne).
      EXPECT_LT(machine->reel(k)->position, 6 * kOne);
    }
  }
  const jint next = machine->reel(0)->nextSymbol();
  machine->stopRandom();
  ASSERT_GT(runUntilReady(machine), 0);
  EXPECT_EQ(machine->reelSymbol(0), next);
  expectAtRest(machine);
  for (jint k = 0; k < 3; ++k) {
    // Group 2's strips hold only symbols 3 to 5, so every reel must stop on one of them.
    EXPECT_GE(machine->reelSymbol(k), 3);
    EXPECT_LE(machine->reelSymbol(k), 5);
  }
}

// matchChanceFor returns 0 for no match draw and -1 for a forced miss on the second reel.
// Otherwise it returns a percent chosen by the rules in the table below.
TEST(MatchChanceTest, Table) {
  using In = game_BattleScreen::MatchInputs;
  auto person = [](jint meHp, jint meMax, jint otherHp, jint otherMax) {
    In in;
    in.meHp = meHp;
    in.meMaxHp = meMax;
    in.otherHp = otherHp;
    in.otherMaxHp = otherMax;
    return in;
  };
  struct Case {
    const char* what;
    In in;
    jint expected;
  };
  In remote = person(10, 100, 100, 100);
  remote.meRemote = true;
  In jackpotLead = person(10, 100, 100, 100);
  jackpotLead.mode = 4;
  jackpotLead.jackpotLead = 3;
  // Copies of a base case change one field each, so every row isolates one rule. A mode-4 lead of
  // 2 is not enough for -1 and falls through to the default 25.
  In jackpotLeadOfTwo = jackpotLead;
  jackpotLeadOfTwo.jackpotLead = 2;
  In luckyComputer = person(100, 100, 100, 100);
  luckyComputer.meComputer = true;
  luckyComputer.turnCount = 19;
  luckyComputer.jackpotLead = 2;
  // The computer's forced miss holds at turn 19 and gives way to 0 at turn 20, with the other
  // fields kept the same.
  In computerWithinTurns = luckyComputer;
  computerWithinTurns.turnCount = 20;
  In repeat1 = person(10, 100, 100, 100);
  repeat1.repeatTurns = 1;
  In repeat2 = repeat1;
  repeat2.repeatTurns = 2;
  In computerRepeat1 = repeat1;
  computerRepeat1.meComputer = true;
  In computerRepeat2 = repeat2;
  computerRepeat2.meComputer = true;
  // A higher-level computer opponent lowers the default under a fifth from 25 to 16, but mode 4
  // ignores it.
  In higher = person(10, 100, 100, 100);
  higher.otherComputer = true;
  higher.otherLevel = 3;
  In higherInMode4 = higher;
  higherInMode4.mode = 4;
  In computer = person(10, 100, 100, 100);
  computer.meComputer = true;
  computer.otherComputer = true;
  computer.otherLevel = 9;
  In computerAt50 = computer;
  computerAt50.meHp = 50;
  In computerHealthier = person(100, 100, 50, 100);
  computerHealthier.meComputer = true;
  // The defaults step by my share of maximum hit points: 10 of 100 gives 25, 30 gives 16, 50 gives
  // 8, 70 gives 4, and 90 gives 2. The last row uses 30% of 100000000; multiplied by 100, that is
  // past the 32-bit range, yet it still gives 16.
  const Case cases[] = {
      {"remote side", remote, 0},
      {"mode-4 lead of 3", jackpotLead, -1},
      {"mode-4 lead of 2", jackpotLeadOfTwo, 25},
      {"lucky computer", luckyComputer, -1},
      {"computer within its turns", computerWithinTurns, 0},
      {"person repeat 1", repeat1, 0},
      {"person repeat 2", repeat2, 0},
      {"computer repeat 1", computerRepeat1, 0},
      {"computer repeat 2", computerRepeat2, -1},
      {"default under a fifth", person(10, 100, 100, 100), 25},
      {"default 20-39", person(30, 100, 100, 100), 16},
      {"default 40-59", person(50, 100, 100, 100), 8},
      {"default 60-79", person(70, 100, 100, 100), 4},
      {"default 80-99 raised to 2", person(90, 100, 100, 100), 2},
      {"higher level", higher, 16},
      {"higher level ignored in mode 4", higherInMode4, 25},
      {"computer table wins", computer, 12},
      {"computer table middle", computerAt50, 4},
      {"healthier person", person(100, 100, 50, 100), 2},
      {"healthier computer", computerHealthier, 0},
      {"other at 10 percent", person(5, 100, 10, 100), 2},
      {"zero maximum of me", person(10, 0, 100, 100), 25},
      {"zero maximum of other", person(10, 100, 100, 0), 2},
      {"hit points past 32 bits", person(30000000, 100000000, 90000000, 90000000), 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game_BattleScreen::matchChanceFor(c.in), c.expected) << c.what;
  }
}

}  // namespace
