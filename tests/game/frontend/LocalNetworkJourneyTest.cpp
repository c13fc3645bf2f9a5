// A custom network battle between two players on the local network, each the whole game
// in a process of its own on 127.0.0.2 and 127.0.0.3: play menu -> multiplayer ->
// local-network battle -> strengths 3 and 8 by touches -> matched -> one battle at
// level 13 played to its result -> both at the play menu. Each player's set-up screen
// and battle are checked at pixels of the pictures it wrote. The local-network session
// binds the shared port 35497: the test holds the machine's lock on it. The two count
// their battle's frames together (a frame gate), so that a busy machine does not lose
// their link.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/LANSession.h"
#include "tests/game/frontend/FrontendPeers.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/PortLock.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// The slider shows the strength: its fill up to the strength's share, the bare track
// beyond it.
void expectStrengthShown(const PeerRun& run, int strength) {
  const std::vector<long long> slider = run.numbers("slider");
  ASSERT_EQ(slider.size(), 4u) << run.output;
  const int y = static_cast<int>(slider[1] + slider[3] / 2);
  const auto at = [&](int tenths2) { return static_cast<int>(slider[0] + slider[2] * tenths2 / 20); };
  Rgba filled{}, bare{};
  ASSERT_TRUE(picturePixel(run, "setup", at(strength), y, filled));
  ASSERT_TRUE(picturePixel(run, "setup", at(strength + 10), y, bare));
  EXPECT_TRUE(near(filled, rgbaOf(ovix_bundlegen::kSliderThumbPicture.centre), 3)) << toString(filled);
  EXPECT_TRUE(near(bare, rgbaOf(ovix_bundlegen::kSliderTrackPicture.centre), 3)) << toString(bare);
}

// The battle's slot machine stands in its reel group's colour.
void expectMachineShown(const PeerRun& run) {
  const std::vector<long long> machine = run.numbers("machine");
  ASSERT_EQ(machine.size(), 3u) << run.output;
  ASSERT_TRUE(machine[2] >= 0 && machine[2] < 3) << run.output;
  Rgba cabinet{};
  ASSERT_TRUE(picturePixel(run, "battle", static_cast<int>(machine[0]), static_cast<int>(machine[1]), cabinet));
  EXPECT_TRUE(near(cabinet, rgbaOf(ovix_bundlegen::kMachineColours[machine[2]]), 3)) << toString(cabinet);
}

TEST(LocalNetworkJourneyTest, TwoPlayersOnTheLocalNetworkPlayOneCustomBattleAndBothReturnToThePlayMenu) {
  const PortLock port(ovix_net_LANSession::kPort);
  ASSERT_TRUE(port.held());
  TempDir pair;
  const std::vector<PeerRun> runs = runPeers({
      {"--script", "lan", "--strength", "3", "--interface", "127.0.0.2", "--person-seed", "11",
       "--pictures", "lan-journey-a", "--pair", pair.file("gate")},
      {"--script", "lan", "--strength", "8", "--interface", "127.0.0.3", "--person-seed", "12",
       "--pictures", "lan-journey-b", "--pair", pair.file("gate")},
  });
  // Strengths 3 and 8 average to 5: level 13.
  expectOneBattle(runs[0], runs[1], 13);
  EXPECT_EQ(runs[0].fact("setup"), "strength 3 game-number 0");
  EXPECT_EQ(runs[1].fact("setup"), "strength 8 game-number 0");
  expectStrengthShown(runs[0], 3);
  expectStrengthShown(runs[1], 8);
  expectMachineShown(runs[0]);
  expectMachineShown(runs[1]);
}

}  // namespace
}  // namespace ovix_test
