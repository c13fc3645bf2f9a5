// The Linux HTTP back end against a cpp-httplib server on loopback: each kind of answer
// and the event, status and body it leaves, what the server saw of the request, the
// limits on time and size, the schemes it speaks, and the reachability answer kept
// until reset.
#include "platform/linux/http/CurlHttp.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/HttpTestServer.h"
#include "tests/support/net/RawReplyServer.h"
#include "tests/support/net/TestKeys.h"

namespace {

using namespace std::chrono_literals;
using ovix_test::HttpTestServer;
using ovix_test::RawReplyServer;
using ovix_test::ScopedCurlHttp;

// The events one transaction fired, in order.
OVIX_REF(EventLog, ovix_EventListener);
struct EventLog : ovix_EventListener {
  using ref = EventLog__ref;
  void handleEvent(jint id, const java_lang_Object__ref&, const java_lang_Object__ref&) override {
    events.push_back(id);
  }
  std::vector<jint> events;
};

// What the server saw of one request.
struct Seen {
  std::string method;
  std::string path;
  std::string body;
  std::optional<std::string> contentType;
  std::optional<std::string> contentLength;
  std::optional<std::string> userAgent;
};

std::optional<std::string> header(const httplib::Request& r, const char* name) {
  if (!r.has_header(name)) return std::nullopt;
  return r.get_header_value(name);
}

// n bytes of a pattern in which a lost or repeated piece shows.
std::string patterned(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 31 + i / 251) & 0xFF);
  return bytes;
}

struct CurlHttpTest : testing::Test {
  ScopedCurlHttp http;
  HttpTestServer server;
  std::mutex mutex;
  std::vector<Seen> seen;

  void SetUp() override {
    auto record = [this](const httplib::Request& r) {
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back({r.method, r.path, r.body, header(r, "Content-Type"),
                      header(r, "Content-Length"), header(r, "User-Agent")});
    };
    httplib::Server& s = server.server();
    s.Get("/ok", [record](const httplib::Request& r, httplib::Response& res) {
      record(r);
      res.set_content("hello", "text/plain");
    });
    s.Post("/ok", [record](const httplib::Request& r, httplib::Response& res) {
      record(r);
      res.set_content("posted", "text/plain");
    });
    s.Get("/nocontent", [record](const httplib::Request& r, httplib::Response& res) {
      record(r);
      res.status = 204;
    });
    s.Get("/missing", [record](const httplib::Request& r, httplib::Response& res) {
      record(r);
      res.status = 404;
      res.set_content("not here", "text/html");
    });
    s.Get("/moved", [record](const httplib::Request& r, httplib::Response& res) {
      record(r);
      res.set_content("the redirect's own body", "text/plain");
      res.set_redirect("/ok");
    });
    s.Get("/tofile", [record](const httplib::Request& r, httplib::Response& res) {
      record(r);
      res.set_redirect("file:///etc/hostname");
    });
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      server.pause(1h);
      res.set_content("late", "text/plain");
    });
    s.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
        sink.write("x", 1);
        return server.pause(100ms);
      });
    });
    s.Get("/big", [](const httplib::Request& r, httplib::Response& res) {
      res.set_content(std::string(std::stoul(r.get_param_value("n")), 'b'), "text/plain");
    });
    // n patterned bytes; chunked with "chunked=1".
    s.Get("/pattern", [](const httplib::Request& r, httplib::Response& res) {
      auto body = std::make_shared<std::string>(patterned(std::stoul(r.get_param_value("n"))));
      if (!r.has_param("chunked")) {
        res.set_content(*body, "application/octet-stream");
        return;
      }
      res.set_chunked_content_provider("application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
        const size_t n = std::min<size_t>(body->size() - offset, 50'000);
        if (n > 0) sink.write(body->data() + offset, n);
        if (offset + n == body->size()) sink.done();
        return true;
      });
    });
    s.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(1000, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
        sink.write(std::string(100, 'c').data(), 100);
        return false;  // the connection closes 900 bytes short
      });
    });
    ASSERT_TRUE(server.start());
  }

  struct Outcome {
    std::vector<jint> events;
    jint status = -1;
    std::optional<std::string> body;  // none: no body
    std::string contentType;
    bool firedInsideSend = false;
  };

  // Sends the request and runs frames until its one event has come.
  Outcome send(const ovix_net_HTTPRequest__ref& request) {
    ovix_net_HTTPResponse__ref response = make<ovix_net_HTTPResponse>();
    auto t = ref_cast<ovix_HTTP__ref>(ovix_System::newHTTP(request, response));
    auto log = make<EventLog>();
    t->addListener(log);
    t->nativeSend();
    Outcome out;
    out.firedInsideSend = !log->events.empty();
    EXPECT_TRUE(http.runUntil([&] { return !log->events.empty(); }));
    http.runUntil([] { return false; }, 3);  // no second event follows
    out.events = log->events;
    out.status = response->getStatus();
    if (byte__array__ref body = response->getBody()) {
      out.body = std::string(reinterpret_cast<const char*>(body->data), static_cast<size_t>(body->length));
    }
    if (java_lang_String__ref type = response->getContentType()) {
      out.contentType = std::string(type->view().begin(), type->view().end());
    }
    return out;
  }
  Outcome get(const std::string& url) {
    return send(ovix_net_HTTPRequest::createGet(jstrLatin1(url), nullptr, 0));
  }
};

// What a log line may name of a loopback address: "127.0.0.1" and the path, without the
// port or the query.
std::string hostAndPath(const std::string& url) {
  const size_t path = url.find('/', std::string("http://").size());
  return "127.0.0.1" + url.substr(path, url.find('?') == std::string::npos ? std::string::npos : url.find('?') - path);
}

TEST_F(CurlHttpTest, EachAnswerGivesItsEventStatusBodyAndOneTrueLine) {
  http.config().maxBodyBytes = 64 * 1024;
  // The time-outs of the rows that test one: short, so that the row ends soon. The other
  // rows keep the long ones a busy machine needs.
  constexpr auto kIdle = 400ms;
  constexpr auto kOverall = 1500ms;
  const ovix_platform::HttpConfig longTimes = http.config();
  // Replies no HTTP server library sends.
  RawReplyServer notHttp("SSH-2.0-OpenSSH_9.2\r\n");
  RawReplyServer negativeLength("HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\nhello");
  std::string flood = "HTTP/1.1 200 OK\r\n";
  for (int i = 0; flood.size() < 400'000; ++i) flood += "X-Flood-" + std::to_string(i) + ": 0123456789abcdef\r\n";
  RawReplyServer headerFlood(flood + "Content-Length: 2\r\n\r\nok");
  ASSERT_TRUE(notHttp.start() && negativeLength.start() && headerFlood.start());
  struct Case {
    const char* what;
    std::string url;
    jint event;
    jint status;
    std::optional<std::string> body;
    // The one line a failure logs, after "http <host and path>: "; none for a success.
    std::string line;
    // None: the long one.
    std::optional<std::chrono::milliseconds> idle = std::nullopt;
    std::optional<std::chrono::milliseconds> overall = std::nullopt;
  };
  const std::string cap = std::to_string(64 * 1024);
  const std::string overCap = std::to_string(64 * 1024 + 1);
  const Case cases[] = {
      {"200", server.url("/ok"), 3, 200, "hello", ""},
      {"204", server.url("/nocontent"), 1, 204, "", "status 204"},
      {"404", server.url("/missing"), 1, 404, "not here", "status 404"},
      {"redirect then 200", server.url("/moved"), 3, 200, "hello", ""},
      {"redirect to file:", server.url("/tofile"), 1, 0, std::nullopt,
       "redirect refused: not an http or https address (file)"},
      {"refused port", "http://127.0.0.1:" + std::to_string(ovix_test::refusedLoopbackPort()) + "/ok", 1, 0, std::nullopt,
       "connection refused"},
      {"stall", server.url("/stall"), 1, 0, std::nullopt, "timed out", kIdle},
      // A byte every 100 ms keeps it from going idle however busy the machine.
      {"trickle past the cap", server.url("/trickle"), 1, 0, std::nullopt, "took longer than allowed",
       std::nullopt, kOverall},
      {"body at the cap", server.url("/big?n=" + cap), 3, 200, std::string(64 * 1024, 'b'), ""},
      {"body over the cap", server.url("/big?n=" + overCap), 1, 0, std::nullopt, "the body is longer than allowed"},
      {"body short of its length", server.url("/cut"), 1, 0, std::nullopt, "reply cut short"},
      {"not HTTP", notHttp.url("/x"), 1, 0, std::nullopt, "not an HTTP reply"},
      {"a negative length", negativeLength.url("/x"), 1, 0, std::nullopt, "a malformed HTTP reply"},
      {"a flood of header lines", headerFlood.url("/x"), 1, 0, std::nullopt, "an unreadable reply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    http.config().idleTimeout = c.idle.value_or(longTimes.idleTimeout);
    http.config().overallTimeout = c.overall.value_or(longTimes.overallTimeout);
    const auto start = std::chrono::steady_clock::now();
    testing::internal::CaptureStderr();
    Outcome out = get(c.url);
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(out.firedInsideSend);
    EXPECT_EQ(out.events, std::vector<jint>{c.event});
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.body, c.body);
    EXPECT_EQ(logged, c.line.empty() ? "" : "[platform] http " + hostAndPath(c.url) + ": " + c.line + "\n");
    if (std::string(c.what) == "trickle past the cap") {
      // The bytes kept it from going idle: only the overall cap ended it.
      EXPECT_GE(std::chrono::steady_clock::now() - start, kOverall);
    }
  }
  EXPECT_EQ(http.backend().transfersUnderWay(), 0u);
  EXPECT_EQ(get(server.url("/ok")).contentType, "text/plain");
  EXPECT_EQ(get(server.url("/nocontent")).contentType, "");  // no header: the empty text
}

// A fast server's reply of several megabytes is taken in over many frames, each pump
// taking no more than its share of the body's bytes (the time each takes is measured by
// the HTTP benchmark); the pauses lose and repeat nothing, and the cap still ends a body
// that is too long.
TEST_F(CurlHttpTest, ALargeReplyIsTakenInAShareAFrame) {
  http.config().maxBodyBytes = ovix_platform::HttpConfig{}.maxBodyBytes;
  const size_t cap = http.config().maxBodyBytes;
  struct Case {
    const char* what;
    std::string query;
    size_t bytes;  // of the body received
    jint event;
  };
  const Case cases[] = {
      {"twice the cap", "n=" + std::to_string(2 * cap), 0, 1},
      {"just under the cap", "n=" + std::to_string(cap - 1000), cap - 1000, 3},
      {"just under the cap, chunked", "chunked=1&n=" + std::to_string(cap - 1000), cap - 1000, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Outcome out = get(server.url("/pattern?" + c.query));
    EXPECT_EQ(out.events, std::vector<jint>{c.event});
    if (c.event == 3) {
      EXPECT_TRUE(out.body == patterned(c.bytes));
    }
  }
  // The piece that spends the share is the last one taken, and libcurl hands the body over
  // in pieces of at most CURL_MAX_WRITE_SIZE.
  EXPECT_LE(http.backend().mostBodyBytesInOnePump(),
            ovix_platform::CurlHttp::kPumpBodyBytes + CURL_MAX_WRITE_SIZE);
}

TEST_F(CurlHttpTest, ARedirectKeepsOnlyTheFinalRequestsBody) {
  Outcome out = get(server.url("/moved"));
  EXPECT_EQ(out.body, "hello");
  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/moved");
  EXPECT_EQ(seen[1].path, "/ok");
}

TEST_F(CurlHttpTest, OnlyABodyBringsItsHeadersAndNoUserAgentIsSentOfItsOwn) {
  get(server.url("/ok"));
  java_lang_String__array__ref pairs = newStringArray(2);
  pairs->data[0] = jstr(u"k");
  pairs->data[1] = jstr(u"v w");
  send(ovix_net_HTTPRequest::createPost(jstrLatin1(server.url("/ok")), pairs, 1));
  send(ovix_net_HTTPRequest::createPost(jstrLatin1(server.url("/ok")), nullptr, 0));
  ovix_net_HTTPRequest__ref agent = ovix_net_HTTPRequest::createGet(jstrLatin1(server.url("/ok")), nullptr, 0);
  agent->userAgent = jstr(u"tester/1");
  send(agent);

  std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_FALSE(seen[0].contentType);
  EXPECT_FALSE(seen[0].contentLength);
  EXPECT_FALSE(seen[0].userAgent);
  EXPECT_EQ(seen[1].method, "POST");
  EXPECT_EQ(seen[1].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[1].contentLength, "5");
  EXPECT_EQ(seen[1].body, "k=v+w");
  EXPECT_FALSE(seen[1].userAgent);
  EXPECT_EQ(seen[2].contentLength, "0");  // a form without pairs still says so
  EXPECT_EQ(seen[2].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(seen[3].userAgent, "tester/1");
}

TEST_F(CurlHttpTest, AnAddressItWillNotFetchFailsInsideTheSend) {
  for (const char* url : {"ftp://127.0.0.1/x", "file:///etc/hostname", "gopher://127.0.0.1/",
                          "http://127.0.0.1/a b", "http://service.ovix.invalid/login?x=1",
                          "http://h.INVALID/", "not an address", ""}) {
    SCOPED_TRACE(url);
    ovix_net_HTTPResponse__ref response = make<ovix_net_HTTPResponse>();
    auto t = ref_cast<ovix_HTTP__ref>(ovix_System::newHTTP(
        ovix_net_HTTPRequest::createGet(jstrLatin1(url), nullptr, 0), response));
    auto log = make<EventLog>();
    t->addListener(log);
    t->nativeSend();
    EXPECT_EQ(log->events, std::vector<jint>{1});
    EXPECT_EQ(response->getStatus(), 0);
  }
  EXPECT_EQ(http.backend().transfersUnderWay(), 0u);
}

TEST_F(CurlHttpTest, EventsComeInALaterFrameAlsoToAListenerAddedAfterTheSend) {
  auto t = ref_cast<ovix_HTTP__ref>(ovix_System::newHTTP(
      ovix_net_HTTPRequest::createGet(jstrLatin1(server.url("/ok")), nullptr, 0),
      make<ovix_net_HTTPResponse>()));
  t->nativeSend();
  auto late = make<EventLog>();
  t->addListener(late);
  // The transaction may be let go: the back end holds it until its event.
  t = nullptr;
  EXPECT_TRUE(http.runUntil([&] { return !late->events.empty(); }));
  EXPECT_EQ(late->events, std::vector<jint>{3});
}

TEST_F(CurlHttpTest, HttpsWithACertificateNobodyTrustsFails) {
  ovix_test::TempDir dir;
  ASSERT_TRUE(ovix_test::writeSelfSignedCertificate(dir.path()));
  HttpTestServer tls(dir.file("cert.pem"), dir.file("key.pem"));
  bool reached = false;
  tls.server().Get("/ok", [&reached](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content("secret", "text/plain");
  });
  ASSERT_TRUE(tls.start());
  testing::internal::CaptureStderr();
  Outcome out = get(tls.url("/ok"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "[platform] http 127.0.0.1/ok: the server's certificate is not trusted\n");
  EXPECT_EQ(out.events, std::vector<jint>{1});
  EXPECT_EQ(out.status, 0);
  EXPECT_FALSE(out.body);
  EXPECT_FALSE(reached);
}

int g_probes = 0;
bool g_routed = true;
bool countingProbe(uint32_t) {
  ++g_probes;
  return g_routed;
}

TEST_F(CurlHttpTest, ReachabilityIsKeptUntilItIsReset) {
  g_probes = 0;
  g_routed = true;
  http.config().probe = &countingProbe;
  EXPECT_TRUE(nativeIsNetworkReachable());
  g_routed = false;
  EXPECT_TRUE(nativeIsNetworkReachable());  // the first answer stands
  EXPECT_EQ(g_probes, 1);
  httpBackend().resetReachability();  // as start-up and every pause do
  EXPECT_FALSE(nativeIsNetworkReachable());
  EXPECT_FALSE(nativeIsNetworkReachable());
  EXPECT_EQ(g_probes, 2);

  // The routing probe itself: a route to loopback always exists.
  http.config().probe = nullptr;
  http.config().probeAddress = 0x7F000001;
  httpBackend().resetReachability();
  EXPECT_TRUE(nativeIsNetworkReachable());
}

TEST(CurlHttpDeathTest, TheLoopbackGuardStopsAnyOtherHost) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto sendTo = [](const char* url) {
    ScopedCurlHttp http;
    auto t = ref_cast<ovix_HTTP__ref>(ovix_System::newHTTP(
        ovix_net_HTTPRequest::createGet(jstrLatin1(url), nullptr, 0), make<ovix_net_HTTPResponse>()));
    t->nativeSend();
    // It dies on its way out, however long a busy machine takes to start the transfer.
    http.runUntil([] { return false; });
  };
  EXPECT_DEATH(sendTo("http://10.0.0.1/x"), "outside 127.0.0.0/8: 10.0.0.1");
  EXPECT_DEATH(sendTo("https://example.com/x"), "outside 127.0.0.0/8: example.com");
  EXPECT_DEATH(sendTo("http://[::1]:9/x"), "outside 127.0.0.0/8");
}

}  // namespace
