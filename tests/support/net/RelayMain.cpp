// The lossy relay as a program, for tests whose two players are two processes. It binds
// two loopback ports, prints them on one line ("<port-a> <port-b>"), then ticks by the
// clock until SIGTERM or SIGINT comes or the time limit passes, and prints its counts at
// the end. RelayProcess (ServiceProcess.h) starts and stops it for a test.
//
//   ovix_test_relay [--seed N] [--drop P] [--max-drop-run N] [--duplicate P] [--truncate P]
//                   [--delay TICKS] [--tick-ms MS] [--seconds S]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/linux/net/NetGuard.h"
#include "tests/support/net/ClockLoop.h"
#include "tests/support/net/LossyRelay.h"

int main(int argc, char** argv) {
  ovix_platform::setLoopbackOnly(true);
  ovix_test::RelayFaults faults;
  int tickMs = 33;
  double seconds = 120;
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
    else {
      std::fprintf(stderr, "ovix_test_relay: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  ovix_test::LossyRelay relay(faults);
  std::printf("%d %d\n", relay.portA(), relay.portB());
  std::fflush(stdout);
  ovix_test::runByClock(tickMs, seconds, [&] { relay.tick(); });
  const ovix_test::RelayCounts& c = relay.counts();
  std::printf("received %d forwarded %d dropped %d duplicated %d truncated %d delayed %d\n",
              c.received, c.forwarded, c.dropped, c.duplicated, c.truncated, c.delayed);
  return 0;
}
