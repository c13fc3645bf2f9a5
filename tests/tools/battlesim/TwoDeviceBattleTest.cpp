// One battle on two devices: two processes of the peer-battle program play the same
// seeded match over loopback, each its own side by a scripted person, directly or
// through a lossy relay that the test ticks at the devices' frame rate. Both must see
// the same turns and reach the same result with the same trace hash. Every run is
// bounded in frames (by the program's cap) and in time (by the test).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/net/LossyRelay.h"

namespace ovix_test {
namespace {

using Clock = std::chrono::steady_clock;

// Both devices and the relay tick at this rate.
constexpr int kFrameMs = 4;
// Booting the bundle under the sanitizers, and a whole run.
constexpr int kBootMs = 60'000;
constexpr auto kRunLimit = std::chrono::seconds(150);

// What one device printed.
struct Device {
  int status = -1;
  // Its turn lines: each turn's reels and each turn that timed out, in order.
  std::vector<std::string> turns;
  // From its last line.
  int side = -1;
  int levers = -1;
  int timeOuts = -1;
  std::string link;
  std::string winner;
  int turnCount = -1;
  std::string hash;
  std::string last;
};

void readLastLine(Device& d, const std::string& line) {
  char link[16] = {}, winner[16] = {}, hash[32] = {};
  int64_t seed = 0;
  int frames = 0;
  if (std::sscanf(line.c_str(),
                  "side %d levers %d timeouts %d link %15s seed %" SCNd64
                  " winner %15s turns %d frames %d hash %31s",
                  &d.side, &d.levers, &d.timeOuts, link, &seed, winner, &d.turnCount, &frames,
                  hash) == 9) {
    d.link = link;
    d.winner = winner;
    d.hash = hash;
  }
  d.last = line;
}

struct Match {
  int64_t seed = 0;
  // Options of side 0's and side 1's program beyond the match's.
  std::vector<std::string> extra[2];
  int frames = 20'000;
};

// Runs both devices of the match to their end; the relay, when given, between them.
std::array<Device, 2> playMatch(const Match& match, const RelayFaults* faults,
                                RelayCounts* counts) {
  std::array<Device, 2> devices;
  std::unique_ptr<ChildProcess> programs[2];
  for (int side = 0; side < 2; ++side) {
    std::vector<std::string> args{"--side",     std::to_string(side),
                                  "--seed",     std::to_string(match.seed),
                                  "--frame-ms", std::to_string(kFrameMs),
                                  "--frames",   std::to_string(match.frames),
                                  "--bundle",   ovix_build::bundleDir};
    args.insert(args.end(), match.extra[side].begin(), match.extra[side].end());
    programs[side] = std::make_unique<ChildProcess>(ovix_build::peerBattleProgram, args);
  }
  int ports[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    const std::string line = programs[side]->readLine(kBootMs).value_or("");
    if (std::sscanf(line.c_str(), "port %d", &ports[side]) != 1) {
      ADD_FAILURE() << "side " << side << " printed no port: " << line;
      return devices;
    }
  }
  std::unique_ptr<LossyRelay> relay;
  if (faults) {
    relay = std::make_unique<LossyRelay>(*faults);
    programs[0]->writeLine(std::to_string(relay->portA()));
    programs[1]->writeLine(std::to_string(relay->portB()));
  } else {
    programs[0]->writeLine(std::to_string(ports[1]));
    programs[1]->writeLine(std::to_string(ports[0]));
  }
  const Clock::time_point start = Clock::now();
  auto next = start;
  bool ended[2] = {false, false};
  while (!(ended[0] && ended[1]) && Clock::now() - start < kRunLimit) {
    if (relay) relay->tick();
    for (int side = 0; side < 2; ++side) {
      programs[side]->drain();
      ended[side] = ended[side] || programs[side]->poll();
    }
    next += std::chrono::milliseconds(kFrameMs);
    std::this_thread::sleep_until(next);
  }
  if (relay) *counts = relay->counts();
  for (int side = 0; side < 2; ++side) {
    Device& d = devices[side];
    d.status = programs[side]->wait(ended[side] ? 10'000 : 0);
    EXPECT_TRUE(ended[side]) << "side " << side << " ended in time";
    programs[side]->drain();
    for (const std::string& line : programs[side]->lines) {
      if (line.rfind("reels ", 0) == 0 || line.rfind("timed out ", 0) == 0) {
        d.turns.push_back(line);
      } else if (line.rfind("side ", 0) == 0) {
        readLastLine(d, line);
      }
    }
  }
  return devices;
}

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
  const RelayFaults faults{.seed = static_cast<uint32_t>(run.seed) + 7, .drop = 0.2,
                           .duplicate = 0.1, .truncate = 0.02, .maxDelay = 8};
  RelayCounts counts;
  const std::array<Device, 2> d = playMatch(match, run.relayed ? &faults : nullptr, &counts);
  for (int side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    EXPECT_EQ(d[side].status, 0) << d[side].last;
    EXPECT_EQ(d[side].side, side);
    EXPECT_EQ(d[side].link, "kept") << "no side was given up to the computer";
    EXPECT_NE(d[side].winner, "none");
    EXPECT_GT(d[side].levers, 0) << "the person played";
  }
  EXPECT_FALSE(d[0].turns.empty());
  EXPECT_EQ(d[0].turns, d[1].turns);
  EXPECT_EQ(d[0].winner, d[1].winner);
  EXPECT_EQ(d[0].turnCount, d[1].turnCount);
  EXPECT_EQ(d[0].hash, d[1].hash);
  EXPECT_NE(d[0].hash, "cbf29ce484222325") << "the turns were traced";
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
  };
  for (const auto& [args, status] : runs) {
    ChildProcess program(ovix_build::peerBattleProgram, args);
    EXPECT_EQ(program.wait(kBootMs), status) << (args.empty() ? "" : args[0]);
  }
  // A level the battle refuses: the match is not played, and the peer is not waited for.
  ChildProcess program(ovix_build::peerBattleProgram, {"--side", "1", "--level", "31", "--peer-port", "9",
                                          "--grace-ms", "0", "--bundle", ovix_build::bundleDir});
  EXPECT_EQ(program.wait(kBootMs), 1);
}

}  // namespace
}  // namespace ovix_test
