// A host-name look-up that hangs never holds a frame: transfers whose look-ups take
// seconds time out, and others are cancelled with the back end, while each frame stays
// short. The look-ups are slowed by the loopback resolver preloaded into a child run of
// this program, which answers 127.0.0.1 and asks no name server.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "runtime/String.h"
#include "tests/support/EventLog.h"
#include "tests/support/ThreadTime.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/PreloadedResolver.h"

namespace {

using namespace std::chrono_literals;
using ovix_test::PreloadedResolver;
using ovix_test::ScopedCurlHttp;

constexpr auto kLookUp = 3s;
constexpr auto kLongestFrame = 50ms;

// How long the call held this thread, less its waits for a processor: on a busy machine
// those are the machine's, while a wait inside the call (a join, a lock) still counts.
template <class Call>
std::chrono::nanoseconds heldFor(Call&& call) {
  const std::chrono::nanoseconds waitedBefore = ovix_test::threadSchedulerTimes().waited;
  const auto start = std::chrono::steady_clock::now();
  call();
  const auto wall = std::chrono::steady_clock::now() - start;
  return wall - (ovix_test::threadSchedulerTimes().waited - waitedBefore);
}

// A request to a name only the preloaded resolver answers, with its listener.
ovix_test::EventLog__ref sendToSlowName() {
  auto t = ref_cast<ovix_HTTP__ref>(ovix_System::newHTTP(
      ovix_net_HTTPRequest::createGet(jstrLatin1("http://slow-name.test:9/x"), nullptr, 0),
      make<ovix_net_HTTPResponse>()));
  ovix_test::EventLog__ref log = make<ovix_test::EventLog>();
  t->addListener(log);
  t->nativeSend();
  return log;
}

// The child's part: three transfers time out while their look-ups sleep, then three are
// cancelled as the back end goes; no frame, and not the cancelling, may wait for them.
// Disabled, so that only the test below runs it.
TEST(SlowLookUpTest, DISABLED_ChildEndsTransfersWhoseLookUpsStillRun) {
  std::optional<PreloadedResolver> resolver = PreloadedResolver::find();
  ASSERT_TRUE(resolver) << "only SlowLookUpTest.ALookUpThatHangsHoldsNoFrame runs it, with the "
                        << "loopback resolver preloaded";
  std::chrono::nanoseconds longest{};
  auto http = std::make_unique<ScopedCurlHttp>();
  http->config().idleTimeout = 200ms;
  std::vector<ovix_test::EventLog__ref> logs;
  for (int i = 0; i < 3; ++i) logs.push_back(sendToSlowName());
  auto allEnded = [&logs] {
    return std::all_of(logs.begin(), logs.end(), [](const ovix_test::EventLog__ref& l) { return !l->events.empty(); });
  };
  // The first frame starts the look-ups, making their threads (slow under the thread
  // sanitizer); what is measured is every frame after it, while they wait and time out.
  http->frame();
  for (int frame = 0; frame < 1000 && !allEnded(); ++frame) {
    longest = std::max(longest, heldFor([&] { http->frame(); }));
    std::this_thread::sleep_for(5ms);
  }
  for (const ovix_test::EventLog__ref& l : logs) EXPECT_EQ(l->ids(), std::vector<jint>{ovix_net_HTTPConnection::kFailed});
  EXPECT_GT(resolver->running(), 0) << "the look-ups ended before the transfers timed out";

  for (int i = 0; i < 3; ++i) sendToSlowName();
  http->frame();
  EXPECT_EQ(http->backend().transfersUnderWay(), 3u);
  longest = std::max(longest, heldFor([&] { http.reset(); }));

  EXPECT_LT(longest, kLongestFrame) << std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()
                                    << " ms";
  EXPECT_GE(resolver->started(), 1);
  EXPECT_TRUE(resolver->waitUntilIdle());
}

TEST(SlowLookUpTest, ALookUpThatHangsHoldsNoFrame) {
  EXPECT_EQ(ovix_test::runWithPreloadedResolver("SlowLookUpTest.DISABLED_ChildEndsTransfersWhoseLookUpsStillRun", kLookUp),
            "");
}

}  // namespace
