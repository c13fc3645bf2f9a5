// The rendezvous stand-in as a program of its own, as two-process tests run it: its
// switches come from its options, and it reports what it heard when it is stopped.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/GameInfo.h"
#include "engine/net/OnlineSession.h"
#include "engine/net/RendezvousServer.h"
#include "runtime/String.h"
#include "tests/support/net/NetTestSupport.h"
#include "tests/support/net/ServiceProcess.h"
#include "tests/support/net/SessionLog.h"

namespace ovix_test {
namespace {

std::vector<ovix_net::InterfaceAddress> rendezvousTestInterface() {
  return {{true, 0x7F000002, true, 0x7FFFFFFF}};
}

struct Outcome {
  std::vector<jint> states;
  std::string counts;
};

// Two sessions search through the program started with the options until both are
// matched or idle, frames a millisecond apart, ten seconds at most.
Outcome searchThrough(const std::vector<std::string>& options) {
  ScopedNetSlots keep;
  ovix_net::netBackends().interfaces.install(&rendezvousTestInterface);
  const ovix_net::RendezvousServer saved = ovix_net::rendezvousServer();
  RendezvousProcess server(options);
  EXPECT_TRUE(server.started());
  ovix_net::rendezvousServer().host = "127.0.0.1";
  ovix_net::rendezvousServer().port = server.port();
  std::deque<ovix_net_OnlineSession__ref> sessions;
  for (int i = 0; i < 2; ++i) {
    sessions.push_back(make<ovix_net_OnlineSession>(jstr(u"program")));
    sessions.back()->start(make<ovix_net_GameInfo>());
  }
  auto settled = [&] {
    for (const auto& s : sessions) {
      if (s->state != ovix_net_Session::kMatched && s->state != ovix_net_Session::kIdle) return false;
    }
    return true;
  };
  for (int i = 0; i < 10000 && !settled(); ++i) {
    runFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Outcome outcome;
  for (const auto& s : sessions) outcome.states.push_back(s->state);
  for (const auto& s : sessions) shutDownSession(*s);
  outcome.counts = server.stop();
  ovix_net::rendezvousServer() = saved;
  return outcome;
}

TEST(RendezvousProcessTest, PairsTwoSessionsAndCountsWhatItHeard) {
  const Outcome o = searchThrough({"--seed", "3"});
  EXPECT_EQ(o.states, (std::vector<jint>{ovix_net_Session::kMatched, ovix_net_Session::kMatched}));
  // Each client closed its join with a notice once it had the reply.
  EXPECT_EQ(o.counts, "joins 2 replies 2 notices 2");
}

TEST(RendezvousProcessTest, TakesItsSwitchesFromItsOptions) {
  const Outcome o = searchThrough({"--cut", "34"});
  EXPECT_EQ(o.states, (std::vector<jint>{ovix_net_Session::kIdle, ovix_net_Session::kIdle}));
}

}  // namespace
}  // namespace ovix_test
