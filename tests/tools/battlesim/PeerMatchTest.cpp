// Two devices that find each other through the game's own sessions, as two processes of
// the peer-battle program reporting 127.0.0.2 and 127.0.0.3 as their addresses: on the
// local network, and online through the rendezvous stand-in's program. Matched as sides
// 0 and 1, they exchange numbered messages both ways in order; a device that leaves is
// seen to close the link, one that is killed to lose it; and a seeded battle ends alike
// on both. Session names are unique to each run, so that runs beside it never pair.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/net/LANSession.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/PortLock.h"
#include "tests/support/net/ServiceProcess.h"
#include "tests/tools/battlesim/PeerDevices.h"

namespace ovix_test {
namespace {

// Guards against a hang: booting, then finding the peer; the messages, and the link's
// end after them.
constexpr int kMatchedMs = kPeerBootMs + 240'000;
constexpr int kLineMs = 300'000;
constexpr int kMessages = 50;

std::string uniqueName(const char* what) {
  static int count = 0;
  return std::string("peer-") + what + "-" + std::to_string(getpid()) + "-" +
         std::to_string(++count);
}

struct Kind {
  const char* name;
  bool online;
};

void PrintTo(const Kind& kind, std::ostream* out) { *out << kind.name; }

class PeerMatchTest : public ::testing::TestWithParam<Kind> {
 protected:
  void SetUp() override {
    if (!GetParam().online) {
      // The local-network session binds the port every one of the machine listens on.
      port_ = std::make_unique<PortLock>(ovix_net_LANSession::kPort);
      ASSERT_TRUE(port_->held());
      return;
    }
    // Ticking at the devices' search pace, the game's own: each side forgets the other
    // after 180 of its ticks without a word, and speaks every 30.
    server_ = std::make_unique<RendezvousProcess>(
        std::vector<std::string>{"--seconds", "1200", "--tick-ms", "33"});
    ASSERT_TRUE(server_->started());
  }

  // The options that make device i find its peer under the name.
  std::vector<std::string> finding(int i, const std::string& name) const {
    std::vector<std::string> options{"--match", GetParam().online ? "online" : "lan", name,
                                     "--interface", i == 0 ? "127.0.0.2" : "127.0.0.3"};
    if (server_) {
      options.insert(options.end(),
                     {"--rendezvous", "127.0.0.1:" + std::to_string(server_->port())});
    }
    return options;
  }

  // Both devices, matched and through their messages; with `leaving`, device 0 leaves
  // after them.
  void startExchange(bool leaving) {
    const std::string name = uniqueName(GetParam().name);
    for (int i = 0; i < 2; ++i) {
      std::vector<std::string> options = finding(i, name);
      options.insert(options.end(), {"--messages", std::to_string(kMessages), "--frame-ms",
                                     std::to_string(kPeerFrameMs), "--bundle", ovix_build::bundleDir,
                                     "--pair", gate_.file("gate")});
      if (leaving && i == 0) options.insert(options.end(), {"--leave", "--grace-ms", "300"});
      devices_[i] = std::make_unique<ChildProcess>(ovix_build::peerBattleProgram, options);
    }
    int sides[2] = {-1, -1};
    for (int i = 0; i < 2; ++i) {
      const std::string matched = devices_[i]->readLine(kMatchedMs).value_or("");
      ASSERT_EQ(std::sscanf(matched.c_str(), "matched side %d", &sides[i]), 1) << matched;
    }
    EXPECT_EQ(sides[0] + sides[1], 1);
    EXPECT_NE(sides[0], sides[1]);
    const std::string inOrder = "messages " + std::to_string(kMessages) + " in order";
    for (int i = 0; i < 2; ++i) EXPECT_EQ(devices_[i]->readLine(kLineMs).value_or(""), inOrder);
  }

  std::unique_ptr<PortLock> port_;
  std::unique_ptr<RendezvousProcess> server_;
  TempDir gate_;
  std::unique_ptr<ChildProcess> devices_[2];
};

TEST_P(PeerMatchTest, MessagesArriveBothWaysInOrderAndALeavingDeviceIsSeenToClose) {
  ASSERT_NO_FATAL_FAILURE(startExchange(true));
  EXPECT_EQ(devices_[0]->readLine(kLineMs).value_or(""), "left");
  EXPECT_EQ(devices_[1]->readLine(kLineMs).value_or(""), "link closed");
  for (auto& device : devices_) EXPECT_EQ(device->wait(kLineMs), 0);
}

TEST_P(PeerMatchTest, AKilledDeviceIsSeenToBeLost) {
  ASSERT_NO_FATAL_FAILURE(startExchange(false));
  devices_[1]->signal(SIGKILL);
  devices_[1]->wait(kLineMs);
  EXPECT_EQ(devices_[0]->readLine(kLineMs).value_or(""), "link lost");
  EXPECT_EQ(devices_[0]->wait(kLineMs), 0);
}

TEST_P(PeerMatchTest, ASeededBattleEndsAlikeOnBothDevices) {
  Match match;
  match.seed = 4;
  match.bySession = true;
  const std::string name = uniqueName(GetParam().name);
  for (int i = 0; i < 2; ++i) match.extra[i] = finding(i, name);
  const std::array<Device, 2> d = playMatch(match, nullptr, nullptr);
  if (IsSkipped()) return;
  expectOneBattle(d);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PeerMatchTest,
                         ::testing::Values(Kind{"LocalNetwork", false}, Kind{"Online", true}),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ovix_test
