// A custom network battle between two players on the local network, each the whole game
// in a process of its own on 127.0.0.2 and 127.0.0.3: play menu -> multiplayer ->
// local-network battle -> strengths 3 and 8 by touches -> matched -> one battle at
// level 13 played to its result -> each shown its own result -> a click -> both at the
// play menu. Each player's set-up screen, battle and end banner are checked at pixels of
// the pictures it wrote. The local-network session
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

// Each player's end banner shows its own result over the dimmed battle: the won picture
// or the lost one, in the middle of the screen.
void expectOwnResultShown(const PeerRun& run) {
  const std::vector<long long> screen = run.numbers("screen");
  ASSERT_EQ(screen.size(), 2u) << run.output;
  const auto& shown = playerWon(run) ? ovix_bundlegen::kWinSide0 : ovix_bundlegen::kWinSide1;
  Rgba picture{};
  ASSERT_TRUE(picturePixel(run, "end", static_cast<int>(screen[0] / 2),
                           static_cast<int>(screen[1] / 2 - shown.height / 2 + 10), picture));
  EXPECT_TRUE(near(picture, rgbaOf(shown.centre), 3)) << toString(picture);
}

// "You" stands above the bar of the side the player plays (side 0's on the left), in
// light letters, and nothing light above the other bar.
void expectOwnBarMarked(const PeerRun& run) {
  const std::vector<long long> screen = run.numbers("screen");
  const std::vector<long long> battle = run.numbers("battle");
  ASSERT_EQ(screen.size(), 2u) << run.output;
  ASSERT_FALSE(battle.empty()) << run.output;
  const auto& bar = ovix_bundlegen::kBarFrameSide0;
  const int w = static_cast<int>(screen[0]);
  const int barTop = static_cast<int>(screen[1]) - bar.height - 10;
  // The bars stand 145 pixels either side of the centre.
  const int left[2] = {w / 2 - 145 - bar.width, w / 2 + 145};
  const int own = static_cast<int>(battle[0]);
  const auto lightAbove = [&](int side) {
    return lightPixels(run, "battle", left[side], barTop - 30, left[side] + bar.width, barTop - 2);
  };
  EXPECT_GT(lightAbove(own), 20) << "side " << own;
  EXPECT_EQ(lightAbove(1 - own), 0) << "side " << 1 - own;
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
  for (const PeerRun& run : runs) {
    expectOwnBarMarked(run);
    expectOwnResultShown(run);
  }
}

}  // namespace
}  // namespace ovix_test
