#include "tests/tools/battlesim/PeerDevices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <thread>

#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FrameGate.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThreadTime.h"

namespace ovix_test {
namespace {

using Clock = std::chrono::steady_clock;

// A guard against a hang: a battle takes a few thousand frames.
constexpr auto kRunLimit = std::chrono::minutes(8);
// Where a relay told to stall does, in its ticks: in the battle's first turns.
constexpr long kStallAtTick = 400;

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

void readBanner(Device& d, const std::string& line) {
  int offset = 0;
  if (std::sscanf(line.c_str(), "banner mode %d picture %d text %n", &d.bannerMode, &d.bannerPicture, &offset) == 2 &&
      offset > 0) {
    d.bannerText = line.substr(static_cast<size_t>(offset));
  }
}

// Each device's banner speaks to its own player: the winner sees the won picture (65),
// the other the lost one (64); the text says the same in words, but for versus, where
// both name the winner.
void expectEachPlayersResult(const std::array<Device, 2>& d) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const bool won = d[i].winner == std::to_string(d[i].side);
    EXPECT_EQ(d[i].bannerPicture, won ? 65 : 64) << d[i].bannerText;
    if (d[i].bannerMode == 4) {
      EXPECT_EQ(d[i].bannerText, d[1 - i].bannerText);
    } else {
      EXPECT_EQ(d[i].bannerMode, 1);
      EXPECT_EQ(d[i].bannerText, won ? "Victory!" : "Defeat!");
    }
  }
}

// What tells a run that the machine starved from one that hung: how long each process
// of the run (the devices, and the test's thread when it ticks the relay) waited for a
// processor while ready to run, against how long it ran, since the watch began.
class StarvationWatch {
 public:
  StarvationWatch(const std::unique_ptr<ChildProcess> (&programs)[2], bool relayed)
      : programs_(programs), relayed_(relayed), begun_(Clock::now()) {
    for (int side = 0; side < 2; ++side) devices_[side] = processSchedulerTimes(programs_[side]->pid());
    relay_ = threadSchedulerTimes();
  }

  // Empty unless a process still running waited for a processor longer than it ran,
  // and for more than a quarter of the run's bound: then what was measured. A device
  // that hangs in a loop of its own runs as much as it waits on a loaded machine, and
  // one that hangs waiting does not wait for a processor.
  std::string verdict(std::chrono::milliseconds bound) const {
    const int64_t quarter = bound.count() / 4;
    bool starved = false;
    std::string measured;
    const auto add = [&](const std::string& who, const SchedulerTimes& from, const SchedulerTimes& to) {
      if (!from.known || !to.known) return;
      using std::chrono::duration_cast;
      using std::chrono::milliseconds;
      const int64_t ran = duration_cast<milliseconds>(to.ran - from.ran).count();
      const int64_t waited = duration_cast<milliseconds>(to.waited - from.waited).count();
      starved = starved || (waited > ran && waited > quarter);
      measured += (measured.empty() ? "" : ", ") + who + " ran " + std::to_string(ran) + " ms and waited " +
                  std::to_string(waited) + " ms for a processor";
    };
    for (int side = 0; side < 2; ++side) {
      add("device " + std::to_string(side), devices_[side], processSchedulerTimes(programs_[side]->pid()));
    }
    if (relayed_) add("the relay's thread", relay_, threadSchedulerTimes());
    if (!starved) return "";
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - begun_).count();
    return "the machine starved the run: in " + std::to_string(seconds) + " s " + measured;
  }

 private:
  const std::unique_ptr<ChildProcess> (&programs_)[2];
  bool relayed_;
  Clock::time_point begun_;
  SchedulerTimes devices_[2];
  SchedulerTimes relay_;
};

// Marks the test skipped with the reason; the devices as they stand.
std::array<Device, 2> skipped(const std::array<Device, 2>& devices, const std::string& why) {
  [&] { GTEST_SKIP() << why; }();
  return devices;
}

}  // namespace

std::array<Device, 2> playMatch(const Match& match, const RelayFaults* faults, RelayCounts* counts) {
  std::array<Device, 2> devices;
  std::unique_ptr<ChildProcess> programs[2];
  TempDir gate;
  for (int side = 0; side < 2; ++side) {
    std::vector<std::string> args{"--seed",     std::to_string(match.seed),
                                  "--frame-ms", std::to_string(kPeerFrameMs),
                                  "--frames",   std::to_string(match.frames),
                                  "--bundle",   ovix_build::bundleDir,
                                  "--pair",     gate.file("gate")};
    if (!match.bySession) args.insert(args.begin(), {"--side", std::to_string(side)});
    args.insert(args.end(), match.extra[side].begin(), match.extra[side].end());
    programs[side] = std::make_unique<ChildProcess>(ovix_build::peerBattleProgram, args);
  }
  const StarvationWatch booting(programs, false);
  int ports[2] = {0, 0};
  for (int side = 0; side < 2 && !match.bySession; ++side) {
    const std::string line = programs[side]->readLine(kPeerBootMs).value_or("");
    if (std::sscanf(line.c_str(), "port %d", &ports[side]) != 1) {
      const std::string starved = line.empty() ? booting.verdict(std::chrono::milliseconds(kPeerBootMs)) : "";
      if (!starved.empty()) return skipped(devices, starved + " while booting");
      ADD_FAILURE() << "side " << side << " printed no port: " << line;
      return devices;
    }
  }
  std::unique_ptr<LossyRelay> relay;
  // The relay serves the devices' frames one a tick, and they wait for it.
  FrameGate relayGate;
  if (match.bySession) {
    // Each finds the other by itself.
  } else if (faults) {
    relay = std::make_unique<LossyRelay>(*faults);
    std::string error;
    if (!relayGate.openAsRelay(gate.file("gate"), error)) {
      ADD_FAILURE() << error;
      return devices;
    }
    relayGate.start();
    programs[0]->writeLine(std::to_string(relay->portA()));
    programs[1]->writeLine(std::to_string(relay->portB()));
  } else {
    programs[0]->writeLine(std::to_string(ports[1]));
    programs[1]->writeLine(std::to_string(ports[0]));
  }
  // Booting, finding the peer and the whole battle.
  const StarvationWatch playing(programs, relay != nullptr);
  const Clock::time_point start = Clock::now();
  auto next = start;
  bool ended[2] = {false, false};
  long relayTicks = 0;
  while (!(ended[0] && ended[1]) && Clock::now() - start < kRunLimit) {
    if (relay) {
      relay->tick();
      relayGate.serveFrame();
      if (++relayTicks == kStallAtTick && match.relayStallMs > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(match.relayStallMs));
      }
    }
    for (int side = 0; side < 2; ++side) {
      programs[side]->drain();
      ended[side] = ended[side] || programs[side]->poll();
    }
    next += std::chrono::milliseconds(kPeerFrameMs);
    std::this_thread::sleep_until(next);
  }
  if (relay) *counts = relay->counts();
  if (!(ended[0] && ended[1])) {
    // Told before the programs are stopped, while their statistics can be read.
    const std::string starved = playing.verdict(kRunLimit);
    if (!starved.empty()) return skipped(devices, starved);
  }
  for (int side = 0; side < 2; ++side) {
    Device& d = devices[side];
    d.status = programs[side]->wait(ended[side] ? 10'000 : 0);
    EXPECT_TRUE(ended[side]) << "program " << side << " ended in time";
    programs[side]->drain();
    for (const std::string& line : programs[side]->lines) {
      if (line.rfind("reels ", 0) == 0 || line.rfind("timed out ", 0) == 0) {
        d.turns.push_back(line);
      } else if (line.rfind("side ", 0) == 0) {
        readLastLine(d, line);
      } else if (line.rfind("banner ", 0) == 0) {
        readBanner(d, line);
      }
    }
  }
  return devices;
}

void expectOneBattle(const std::array<Device, 2>& d) {
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(d[i].status, 0) << d[i].last;
    EXPECT_EQ(d[i].link, "kept") << "no side was given up to the computer";
    EXPECT_NE(d[i].winner, "none");
    // The person pulls on each of its side's turns that did not time out; a battle can end
    // before one side's first turn.
    const std::string own = "side " + std::to_string(d[i].side) + " group";
    const bool played = std::any_of(d[i].turns.begin(), d[i].turns.end(), [&](const std::string& t) {
      return t.rfind("reels ", 0) == 0 && t.find(own) != std::string::npos;
    });
    if (played) {
      EXPECT_GT(d[i].levers, 0) << "the person played";
    } else {
      EXPECT_EQ(d[i].levers, 0) << "no turn of its own, no pull";
    }
  }
  EXPECT_EQ(d[0].side + d[1].side, 1);
  EXPECT_NE(d[0].side, d[1].side);
  EXPECT_FALSE(d[0].turns.empty());
  EXPECT_EQ(d[0].turns, d[1].turns);
  EXPECT_EQ(d[0].winner, d[1].winner);
  EXPECT_EQ(d[0].turnCount, d[1].turnCount);
  EXPECT_EQ(d[0].hash, d[1].hash);
  EXPECT_NE(d[0].hash, "cbf29ce484222325") << "the turns were traced";
  expectEachPlayersResult(d);
}

}  // namespace ovix_test
