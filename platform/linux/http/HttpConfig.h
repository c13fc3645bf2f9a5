// What the HTTP back end takes from the program and the tests: its time limits, the
// largest body it keeps, how many redirects it follows, and the reachability probe.
// Read when a request starts (the limits) or a question is asked (the probe). Tests set
// these directly; the program keeps the defaults.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace ovix_platform {

struct HttpConfig {
  // Without a byte moving for this long a request fails: the request's time-out.
  std::chrono::milliseconds idleTimeout{10'000};
  // A request, redirects included, fails after this long however it moves, so that a
  // server trickling a byte now and then cannot hold it for ever.
  std::chrono::milliseconds overallTimeout{60'000};
  // A body longer than this fails the request instead of filling memory.
  size_t maxBodyBytes = size_t{4} << 20;
  int maxRedirects = 10;
  // Reachability asks whether a route to this IPv4 address (host order) exists: a UDP
  // socket is connected to it, which sends nothing. By default a documentation address
  // (192.0.2.1), which no host answers, so the probe contacts no one.
  uint32_t probeAddress = 0xC0000201;
  // Replaces the probe (tests); null: the routing probe above.
  bool (*probe)(uint32_t address) = nullptr;
};

// The process-wide configuration. Main thread.
HttpConfig& httpConfig();

}  // namespace ovix_platform
