// The hooks table: a call reaches the installed slot with its arguments as given, and
// an empty slot answers with its default.
#include "game/core/Hooks.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/core/Displayable.h"

namespace {

struct HooksTest : testing::Test {
  // Clearing both before and after each test keeps an installed slot from carrying over into the
  // next test.
  void SetUp() override { game_Hooks::clear(); }
  void TearDown() override { game_Hooks::clear(); }
};

// The installed lambdas have no captures, so they report their arguments and answers through these
// globals.
std::vector<jint> g_args;
StaticRef<ovix_Displayable__ref> g_answer;

TEST_F(HooksTest, ACallReachesTheInstalledSlotWithItsArgumentsInOrder) {
  g_args.clear();
  g_answer = make<ovix_Displayable>();
  game_Hooks::installed.versusFinished = [](jint winner, bool forfeited, bool left,
                                            bool linkLost) -> ovix_Displayable__ref {
    // The bools are stored as jint, so true becomes 1 and false becomes 0. The call (1, true,
    // false, true) therefore records {1, 1, 0, 1}.
    g_args = {winner, forfeited, left, linkLost};
    return g_answer.ref();
  };
  EXPECT_EQ(game_Hooks::callVersusFinished(1, true, false, true).get(), g_answer.get());
  EXPECT_EQ(g_args, (std::vector<jint>{1, 1, 0, 1}));

  game_Hooks::installed.loadProgress = [](const ovix_DataBuffer__ref& reader, jint version) {
    // A null reader is recorded as -1. A buffer made with 3 is expected to report a limit of 3.
    g_args = {reader ? reader->limit : -1, version};
    return false;
  };
  EXPECT_FALSE(game_Hooks::callLoadProgress(make<ovix_DataBuffer>(3), 7));
  EXPECT_EQ(g_args, (std::vector<jint>{3, 7}));
  // Resetting the global drops the test's displayable once the test is done.
  g_answer = nullptr;
}

TEST_F(HooksTest, EmptySlotsAnswerWithTheirDefaults) {
  EXPECT_EQ(game_Hooks::callCampaignUnlockMask(), 0);
  EXPECT_EQ(game_Hooks::callVersusUnlockMask(), 0);
  EXPECT_FALSE(game_Hooks::hasOnlineLoad());
  EXPECT_FALSE(game_Hooks::hasOnlineSave());
  game_Hooks::callNewGame();  // nothing to reach: does nothing
  // The empty load slot answers true.
  EXPECT_TRUE(game_Hooks::callLoadProgress(nullptr, 7)) << "nothing refused";
  game_Hooks::callSaveProgress(make<ovix_DataBuffer>(4));

  game_Hooks::installed.campaignUnlockMask = [] { return 5; };
  game_Hooks::installed.saveOnline = [](const ovix_DataBuffer__ref&) {};
  EXPECT_EQ(game_Hooks::callCampaignUnlockMask(), 5);
  // Installing one slot leaves every other slot at its default.
  EXPECT_EQ(game_Hooks::callVersusUnlockMask(), 0);
  EXPECT_TRUE(game_Hooks::hasOnlineSave());
  game_Hooks::clear();
  EXPECT_EQ(game_Hooks::callCampaignUnlockMask(), 0);
  EXPECT_FALSE(game_Hooks::hasOnlineSave());
}

}  // namespace
