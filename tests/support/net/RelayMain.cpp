// The lossy relay as a program, for tests whose two players are two processes. It binds
// two loopback ports, prints them on one line ("<port-a> <port-b>"), then ticks by the
// clock until SIGTERM or SIGINT comes or the time limit passes, and prints its counts at
// the end. RelayProcess (ServiceProcess.h) starts and stops it for a test. Given the two
// players' frame gate (--pair FILE, tests/support/FrameGate.h), it serves their frames,
// one a tick, and they wait for it: a relay that the machine holds up holds them up too,
// rather than falling silent in their frames.
//
//   ovix_test_relay [--seed N] [--drop P] [--max-drop-run N] [--duplicate P] [--truncate P]
//                   [--delay TICKS] [--tick-ms MS] [--seconds S] [--pair FILE]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/linux/net/NetGuard.h"
#include "tests/support/FrameGate.h"
#include "tests/support/net/ClockLoop.h"
#include "tests/support/net/LossyRelay.h"

int main(int argc, char** argv) {
  ovix_platform::setLoopbackOnly(true);
  ovix_test::RelayFaults faults;
  int tickMs = 33;
  double seconds = 120;
  std::string pair;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    const char* value = argv[i + 1];
    if (option == "--seed") faults.seed = static_cast<uint32_t>(std::strtoul(value, nullptr, 10));
    else if (option == "--drop") faults.drop = std::strtod(value, nullptr);
    else if (option == "--max-drop-run") faults.maxDropRun = std::atoi(value);
    else if (option == "--duplicate") faults.duplicate = std::strtod(value, nullptr);
    else if (option == "--truncate") faults.truncate = std::strtod(value, nullptr);
    else if (option == "--delay") faults.maxDelay = std::atoi(value);
    else if (option == "--tick-ms") tickMs = std::atoi(value);
    else if (option == "--seconds") seconds = std::strtod(value, nullptr);
    else if (option == "--pair") pair = value;
    else {
      std::fprintf(stderr, "ovix_test_relay: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  // Serving before the ports are known, so that the players, which learn them later,
  // never count a frame that it does not serve.
  ovix_test::FrameGate gate;
  std::string error;
  if (!pair.empty()) {
    if (!gate.openAsRelay(pair, error)) {
      std::fprintf(stderr, "ovix_test_relay: %s\n", error.c_str());
      return 1;
    }
    gate.start();
  }
  ovix_test::LossyRelay relay(faults);
  std::printf("%d %d\n", relay.portA(), relay.portB());
  std::fflush(stdout);
  ovix_test::runByClock(tickMs, seconds, [&] {
    relay.tick();
    gate.serveFrame();
  });
  const ovix_test::RelayCounts& c = relay.counts();
  std::printf("received %d forwarded %d dropped %d duplicated %d truncated %d delayed %d\n",
              c.received, c.forwarded, c.dropped, c.duplicated, c.truncated, c.delayed);
  return 0;
}
