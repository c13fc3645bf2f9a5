// One battle on two devices: two processes of the peer-battle program play the same
// seeded match over loopback, each its own side by a scripted person, directly or
// through a lossy relay that the test ticks at the devices' frame rate (and that they
// wait for when it falls behind). Both must see the same turns and reach the same result
// with the same trace hash. Every run is bounded in frames (by the program's cap) and in
// time (by the test); a run that the machine starved past that time is skipped, saying
// so, never passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/net/LossyRelay.h"
#include "tests/tools/battlesim/PeerDevices.h"

namespace ovix_test {
namespace {

struct PeerRun {
  const char* name;
  int64_t seed;
  // The side whose person leaves its first lever to time out; -1 none.
  int timeOutSide;
  bool relayed;
  bool versus;
};

// Named in the test's output.
void PrintTo(const PeerRun& run, std::ostream* out) { *out << run.name; }

// A fifth of the datagrams lost, a tenth sent twice, some cut short and all reordered;
// never more than two lost in a row from one side. The link takes 180 ticks of silence
// (six of its idle sends) as lost, which is no fault of it: the limit keeps the relay's
// longest silence (three sends and the delay, under 100 ticks) well inside that. The
// devices count their frames with the relay's ticks (they wait for the relay as for each
// other), so a process that a loaded machine schedules late stretches no silence.
RelayFaults relayFaults(uint32_t seed) {
  return {.seed = seed, .drop = 0.2, .duplicate = 0.1, .truncate = 0.02, .maxDelay = 8,
          .maxDropRun = 2};
}

class TwoDeviceRunTest : public ::testing::TestWithParam<PeerRun> {};

TEST_P(TwoDeviceRunTest, BothDevicesPlayTheSameBattleToTheSameResult) {
  const PeerRun& run = GetParam();
  Match match;
  match.seed = run.seed;
  for (int side = 0; side < 2; ++side) {
    if (run.versus) match.extra[side].push_back("--versus");
    if (side == run.timeOutSide) {
      match.extra[side].insert(match.extra[side].end(), {"--time-out-lever", "1"});
    }
  }
  const RelayFaults faults = relayFaults(static_cast<uint32_t>(run.seed) + 7);
  RelayCounts counts;
  const std::array<Device, 2> d = playMatch(match, run.relayed ? &faults : nullptr, &counts);
  if (IsSkipped()) return;
  expectOneBattle(d);
  EXPECT_EQ(d[0].side, 0);
  EXPECT_EQ(d[1].side, 1);
  if (run.timeOutSide >= 0) {
    EXPECT_EQ(d[run.timeOutSide].timeOuts, 1);
    const std::string prefix = "timed out turn ";
    EXPECT_TRUE(std::any_of(d[0].turns.begin(), d[0].turns.end(), [&](const std::string& t) {
      return t.rfind(prefix, 0) == 0 && t.back() == static_cast<char>('0' + run.timeOutSide);
    })) << "the turn of the lever left alone timed out on both devices";
  }
  if (run.relayed) {
    EXPECT_GT(counts.dropped, 0);
    EXPECT_GT(counts.duplicated, 0);
    EXPECT_GT(counts.delayed, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, TwoDeviceRunTest,
    ::testing::Values(PeerRun{"Seed1Directly", 1, -1, false, false},
                      PeerRun{"Seed2Directly", 2, -1, false, false},
                      PeerRun{"Seed3WithATimedOutTurnDirectly", 3, 0, false, false},
                      PeerRun{"Seed1ThroughTheRelay", 1, -1, true, false},
                      PeerRun{"Seed2VersusThroughTheRelay", 2, -1, true, true},
                      PeerRun{"Seed3WithATimedOutTurnThroughTheRelay", 3, 1, true, false}),
    [](const ::testing::TestParamInfo<PeerRun>& info) { return std::string(info.param.name); });

// The relay soak's count: OVIX_RELAY_BATTLES=200 by hand (scripts/soak.sh), one in CI.
int relayedBattlesToPlay() {
  const char* n = std::getenv("OVIX_RELAY_BATTLES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 1;
}

// Seeds after the ones above, every other one a versus match, each through a relay
// with faults of its own: every battle ends alike on both devices.
TEST(TwoDeviceBattleTest, SeedAfterSeedThroughTheRelayEndsAlikeOnBothDevices) {
  const int battles = relayedBattlesToPlay();
  for (int i = 0; i < battles; ++i) {
    SCOPED_TRACE(testing::Message() << "battle " << i);
    Match match;
    match.seed = 100 + i;
    if (i % 2 == 1) {
      for (auto& extra : match.extra) extra.push_back("--versus");
    }
    const RelayFaults faults = relayFaults(static_cast<uint32_t>(match.seed) * 31 + 7);
    RelayCounts counts;
    const std::array<Device, 2> d = playMatch(match, &faults, &counts);
    if (testing::Test::IsSkipped()) return;
    expectOneBattle(d);
    if (testing::Test::HasFailure()) return;
  }
}

// The relay held up for longer than the link's silence in the devices' frames (2 s is
// 500 of them): they wait for it, as for a device held up, and the battle goes on.
TEST(TwoDeviceBattleTest, ARelayHeldUpHoldsTheDevicesUpAndTheLinkIsKept) {
  Match match;
  match.seed = 5;
  match.relayStallMs = 2000;
  const RelayFaults faults = relayFaults(12);
  RelayCounts counts;
  const std::array<Device, 2> d = playMatch(match, &faults, &counts);
  if (testing::Test::IsSkipped()) return;
  expectOneBattle(d);
}

TEST(TwoDeviceBattleTest, TheProgramRefusesOptionsItCannotPlay) {
  const std::pair<std::vector<std::string>, int> runs[] = {
      {{"--help"}, 0},
      {{}, 2},
      {{"--side", "2"}, 2},
      {{"--side", "0", "--frame-ms", "0"}, 2},
      {{"--side", "0", "--peer-port", "70000"}, 2},
      {{"--side", "0", "--seed"}, 2},
      {{"--side", "0", "--fast"}, 2},
      {{"--side", "0", "--bundle", "/nonexistent-folder"}, 1},
      {{"--side", "0", "--match", "lan", "name"}, 2},
      {{"--match", "wifi", "name"}, 2},
      {{"--match", "lan"}, 2},
      {{"--match", "lan", "name", "--interface", "127.0.0.1"}, 2},
      {{"--match", "online", "name", "--rendezvous", ":35499"}, 2},
      {{"--match", "lan", "name", "--messages", "301"}, 2},
      // No server answers: the search ends with its error, not with a wait for ever.
      {{"--match", "online", "name", "--interface", "127.0.0.2", "--rendezvous", "127.0.0.1:9",
        "--search-frame-ms", "1", "--bundle", ovix_build::bundleDir},
       1},
  };
  for (const auto& [args, status] : runs) {
    ChildProcess program(ovix_build::peerBattleProgram, args);
    EXPECT_EQ(program.wait(kPeerBootMs), status) << (args.empty() ? "" : args[0]);
  }
  // A level the battle refuses: the match is not played, and the peer is not waited for.
  ChildProcess program(ovix_build::peerBattleProgram,
                       {"--side", "1", "--level", "31", "--peer-port", "9", "--grace-ms", "0",
                        "--bundle", ovix_build::bundleDir});
  EXPECT_EQ(program.wait(kPeerBootMs), 1);
}

}  // namespace
}  // namespace ovix_test
