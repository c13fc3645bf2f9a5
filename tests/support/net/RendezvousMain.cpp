// The rendezvous stand-in as a program, for tests whose players are processes of their
// own. It binds a loopback port, prints it on one line, then ticks by the clock until
// SIGTERM or SIGINT comes or the time limit passes, and prints its counts at the end
// ("joins J replies R notices N"). RendezvousProcess (ServiceProcess.h) starts and stops
// it for a test.
//
//   ovix_test_rendezvous [--seed N] [--silent] [--never-pair] [--close-after-ack]
//                        [--cut BYTES] [--a1|--a2|--b1|--b2 HOST:PORT] [--hold TICKS]
//                        [--tick-ms MS] [--seconds S]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/linux/net/NetGuard.h"
#include "tests/support/net/ClockLoop.h"
#include "tests/support/net/RendezvousStandIn.h"

namespace {

int refuse(const std::string& option) {
  std::fprintf(stderr, "ovix_test_rendezvous: %s: not an option or a bad value\n", option.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  ovix_platform::setLoopbackOnly(true);
  ovix_test::StandInSwitches switches;
  int tickMs = 4;
  double seconds = 120;
  const char* const rewrites[4] = {"--a1", "--a2", "--b1", "--b2"};
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--silent") {
      switches.silent = true;
      continue;
    }
    if (option == "--never-pair") {
      switches.neverPair = true;
      continue;
    }
    if (option == "--close-after-ack") {
      switches.closeAfterAck = true;
      continue;
    }
    if (i + 1 == argc) return refuse(option);
    const std::string value = argv[++i];
    bool known = false;
    for (int r = 0; r < 4; ++r) {
      if (option != rewrites[r]) continue;
      known = true;
      switches.rewrite[r] = ovix_test::readEndpoint(value);
      if (!switches.rewrite[r]) return refuse(option);
    }
    if (known) continue;
    if (option == "--seed") switches.seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
    else if (option == "--cut") switches.cutReplyTo = std::atoi(value.c_str());
    else if (option == "--hold") switches.holdSecondReply = std::atoi(value.c_str());
    else if (option == "--tick-ms") tickMs = std::atoi(value.c_str());
    else if (option == "--seconds") seconds = std::strtod(value.c_str(), nullptr);
    else return refuse(option);
  }
  ovix_test::RendezvousStandIn server(switches);
  std::printf("%d\n", server.port());
  std::fflush(stdout);
  ovix_test::runByClock(tickMs, seconds, [&] { server.tick(); });
  // What arrived before the stop counts too (a client's notice sent just before it).
  server.tick();
  std::printf("joins %zu replies %d notices %d\n", server.joins().size(), server.repliesSent(),
              server.noticesHeard());
  return 0;
}
