// A fast loopback server's large reply through the HTTP back end, pumped as the game's
// frames pump it: how long the longest single pump holds the game thread (its wall time,
// "longest_pump_us", and its own processor time, "longest_pump_cpu_us"), and how many
// pumps a reply takes. A reply of twice the body cap ends at the cap; one just under it
// arrives whole.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/support/BenchMain.h"
#include "engine/core/System.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "runtime/String.h"
#include "tests/support/EventLog.h"
#include "tests/support/ThreadTime.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/HttpTestServer.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_LargeReplyLongestPump(benchmark::State& state) {
  const size_t bytes = static_cast<size_t>(state.range(0));
  ovix_test::ScopedCurlHttp http;
  const std::string body(bytes, 'b');
  ovix_test::HttpTestServer server;
  server.server().Get("/big", [&body](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/octet-stream");
  });
  if (!server.start()) {
    state.SkipWithError("the loopback server did not start");
    return;
  }
  const jint expected = bytes <= http.config().maxBodyBytes ? ovix_net_HTTPConnection::kCompleted
                                                             : ovix_net_HTTPConnection::kFailed;
  Clock::duration longest{};
  std::chrono::microseconds longestCpu{};
  long pumps = 0;
  for (auto _ : state) {
    auto t = ref_cast<ovix_HTTP__ref>(ovix_System::newHTTP(
        ovix_net_HTTPRequest::createGet(jstrLatin1(server.url("/big")), nullptr, 0),
        make<ovix_net_HTTPResponse>()));
    auto log = make<ovix_test::EventLog>();
    t->addListener(log);
    t->nativeSend();
    for (int frame = 0; frame < 100'000 && log->events.empty(); ++frame) {
      const auto cpu = ovix_test::threadProcessorTime();
      const auto start = Clock::now();
      httpBackend().pump();
      longest = std::max(longest, Clock::now() - start);
      longestCpu = std::max(longestCpu, ovix_test::threadProcessorTime() - cpu);
      ++pumps;
      ovix_System::runPosted();
      // The rest of a frame, in which the server's thread sends on.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (log->ids() != std::vector<jint>{expected}) {
      state.SkipWithError("the reply did not end as expected");
      return;
    }
  }
  state.counters["longest_pump_us"] = std::chrono::duration<double, std::micro>(longest).count();
  state.counters["longest_pump_cpu_us"] = static_cast<double>(longestCpu.count());
  state.counters["pumps"] = static_cast<double>(pumps) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::min(bytes, http.config().maxBodyBytes)));
}
BENCHMARK(BM_LargeReplyLongestPump)->Arg(8 << 20)->Arg((4 << 20) - 1000)->Unit(benchmark::kMillisecond);

}  // namespace
