// The image cache over the real HTTP back end, a loopback server that counts what it is
// asked for, the platform's decoders and bundle files in a temporary folder: hits,
// misses, downloads and their failures, the names it refuses without touching a file or
// the network, and pictures too large to decode.
#include "engine/net/ImageCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "engine/core/AuxRecords.h"
#include "engine/core/FilesBackend.h"
#include "engine/core/System.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/ImageBackend.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/LinuxFiles.h"
#include "platform/linux/graphics/GraphicsBackends.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/HttpTestServer.h"

namespace {

using ovix_test::Bytes;

// The cache's events, with their names.
OVIX_REF(CacheLog, ovix_EventListener);
// Records each event's id with its argument as narrow text. "<null>" is recorded when the cast to
// String yields null.
struct CacheLog : ovix_EventListener {
  using ref = CacheLog__ref;
  void handleEvent(jint id, const java_lang_Object__ref&, const java_lang_Object__ref& arg) override {
    const java_lang_String__ref name = ref_cast<java_lang_String__ref>(arg);
    events.emplace_back(id, name ? std::string(name->view().begin(), name->view().end()) : "<null>");
  }
  std::vector<std::pair<jint, std::string>> events;
};

// Encodes a width by height RGBA picture with every byte set to 200 and returns the PNG bytes as a
// string body for the server.
std::string pngText(int width, int height) {
  const Bytes png = ovix_test::encodePng(std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 200),
                                         width, height, 4);
  return std::string(png.begin(), png.end());
}

// Members are built in declaration order and destroyed in reverse. The back end slots are
// therefore set before the cache exists and restored after it. The resources folder is saved
// before SetUp replaces it.
struct ImageCacheTest : testing::Test {
  ovix_test::ScopedCurlHttp http;
  ovix_test::HttpTestServer server;
  std::atomic<int> served{0};
  ovix_test::TempDir bundle;
  ovix_platform::LinuxImageBackend decoders;
  ovix_test::ScopedBackend<ImageBackend, &setImageBackend> images{&decoders};
  ovix_platform::LinuxFilesBackend files;
  ovix_test::ScopedBackend<FilesBackend, &setFilesBackend> filesSlot{&files};
  std::string savedResources = ovix_platform::filesConfig().resourcesFolder;
  ovix_net_ImageCache__ref cache = make<ovix_net_ImageCache>();  // a fresh one per test
  CacheLog__ref logRef = make<CacheLog>();
  // A plain reference into the object held by logRef, which the cache's listener list also holds.
  CacheLog& log = *logRef;

  void SetUp() override {
    // A picture's GL name goes to the disposal list when the picture dies.
    installAuxReleaseHook();
    // Bundle names given to the cache then resolve inside the temporary folder.
    ovix_platform::filesConfig().resourcesFolder = bundle.path();
    const std::string small = pngText(3, 2);
    // One pixel wider than the 2048 edge picture, so it lands on the other side of the size limit.
    const std::string large = pngText(2049, 1);
    // Each route answers with a fixed body and status and counts every request in served. The
    // tests use that count to tell a download from a memory hit.
    auto serve = [this](const std::string& body, int status) {
      return [this, body, status](const httplib::Request&, httplib::Response& res) {
        ++served;
        res.status = status;
        res.set_content(body, "image/png");
      };
    };
    server.server().Get("/pic.png", serve(small, 200));
    server.server().Get("/gone.png", serve("", 404));
    // A 200 answer whose body is not a PNG, so the failure comes from decoding and not from the
    // status.
    server.server().Get("/text.png", serve("not a picture", 200));
    server.server().Get("/large.png", serve(large, 200));
    server.server().Get("/edge.png", serve(pngText(2048, 1), 200));
    ASSERT_TRUE(server.start());
    cache->addListener(logRef);
    // A 2x2 RGBA picture: 16 bytes, each 9.
    const Bytes png = ovix_test::encodePng(std::vector<uint8_t>(4 * 4, 9), 2, 2, 4);
    bundle.write("news.png", png);
  }
  void TearDown() override {
    ovix_platform::filesConfig().resourcesFolder = savedResources;
    // Dropping the cache before runDisposals lets the pictures it held die first, so their GL
    // names are on the disposal list when it runs.
    cache = nullptr;
    ovix_System::runDisposals();
  }

  java_lang_String__ref url(const std::string& path) { return jstrLatin1(server.url(path)); }
  // Runs the HTTP back end until at least that many events have been logged. It returns false if
  // runUntil gives up first.
  bool settle(size_t events) {
    return http.runUntil([&] { return log.events.size() >= events; });
  }
};

TEST_F(ImageCacheTest, ADownloadIsMadeOnceAndThenServedFromMemory) {
  java_lang_String__ref name = url("/pic.png");
  cache->request(name);
  EXPECT_TRUE(log.events.empty());  // a download answers in a later frame
  ASSERT_TRUE(settle(1));
  EXPECT_EQ(log.events[0], std::make_pair(2, server.url("/pic.png")));
  ovix_Image__ref image = cache->get(name);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getWidth(), 3);
  EXPECT_EQ(image->getHeight(), 2);

  // An equal text in another String object is answered inside the call from memory, so served
  // stays at 1.
  cache->request(jstrLatin1(server.url("/pic.png")));  // an equal text, another object
  ASSERT_EQ(log.events.size(), 2u);  // at once
  EXPECT_EQ(log.events[1].first, 2);
  EXPECT_EQ(served.load(), 1);
}

// Two requests for the same URL made before either answers are not merged: the server sees two
// requests, and each request gets its own event.
TEST_F(ImageCacheTest, TwoRequestsUnderWayMakeTwoDownloadsAndTwoEvents) {
  cache->request(url("/pic.png"));
  cache->request(url("/pic.png"));
  ASSERT_TRUE(settle(2));
  EXPECT_EQ(log.events[0].first, 2);
  EXPECT_EQ(log.events[1].first, 2);
  EXPECT_EQ(served.load(), 2);
}

// A 404, an undecodable body and an oversized picture each end in event 1. None is stored, so
// asking again downloads again, and served rises by 2 per path.
TEST_F(ImageCacheTest, AFailedDownloadIsNotRememberedAndEachFailureIsEventOne) {
  for (const char* path : {"/gone.png", "/text.png", "/large.png"}) {
    SCOPED_TRACE(path);
    log.events.clear();
    const int before = served.load();
    cache->request(url(path));
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(log.events[0], std::make_pair(1, server.url(path)));
    EXPECT_FALSE(cache->get(url(path)));
    cache->request(url(path));  // tried again
    ASSERT_TRUE(settle(2));
    EXPECT_EQ(served.load(), before + 2);
  }
  // 2048 on a side is still taken; 2049 was refused above before its pixels were decoded.
  log.events.clear();
  cache->request(url("/edge.png"));
  ASSERT_TRUE(settle(1));
  EXPECT_EQ(log.events[0].first, 2);
}

// A bundle name is loaded inside request, so its event is already logged when the call returns.
TEST_F(ImageCacheTest, ABundlePictureLoadsInsideTheRequest) {
  cache->request(jstr(u"news.png"));
  ASSERT_EQ(log.events.size(), 1u);
  EXPECT_EQ(log.events[0], std::make_pair(2, std::string("news.png")));
  EXPECT_TRUE(cache->get(jstr(u"news.png")));

  cache->request(jstr(u"missing.png"));
  ASSERT_EQ(log.events.size(), 2u);
  EXPECT_EQ(log.events[1].first, 1);
  EXPECT_FALSE(cache->get(jstr(u"missing.png")));
  // A later request tries the file again, and finds it once it is there.
  bundle.write("missing.png", ovix_test::encodePng(std::vector<uint8_t>(4, 1), 1, 1, 4));
  cache->request(jstr(u"missing.png"));
  ASSERT_EQ(log.events.size(), 3u);
  EXPECT_EQ(log.events[2].first, 2);
  // No bundle request reaches the server.
  EXPECT_EQ(served.load(), 0);
}

// Each name uses a scheme other than http or https, an absolute path, a ".." component, a
// backslash or an embedded NUL. Each must fail inside the call with event 1.
TEST_F(ImageCacheTest, ARefusedNameFailsAtOnceTouchingNoFileOrNetwork) {
  // A picture outside the bundle that a path could otherwise reach.
  ovix_test::TempDir outside;
  outside.write("secret.png", ovix_test::encodePng(std::vector<uint8_t>(4, 1), 1, 1, 4));
  const std::string port = std::to_string(server.port());
  const std::u16string names[] = {
      u"ftp://127.0.0.1:" + std::u16string(port.begin(), port.end()) + u"/pic.png",
      u"file://" + std::u16string(outside.path().begin(), outside.path().end()) + u"/secret.png",
      u"x://127.0.0.1/pic.png",
      std::u16string(outside.path().begin(), outside.path().end()) + u"/secret.png",
      u"../" + std::u16string(outside.path().begin(), outside.path().end()) + u"/secret.png",
      u"a/../news.png",
      u"sub\\news.png",
      std::u16string(u"news.png\0.jpg", 13),
  };
  for (const std::u16string& n : names) {
    log.events.clear();
    cache->request(jstr(n));
    ASSERT_EQ(log.events.size(), 1u) << std::string(n.begin(), n.end());
    EXPECT_EQ(log.events[0].first, 1);
    EXPECT_FALSE(cache->get(jstr(n)));
  }
  // Runs the back end for ten rounds so any transfer started by mistake would show. Only the last
  // name's event stays logged, the server saw nothing and no transfer is under way.
  http.runUntil([] { return false; }, 10);
  EXPECT_EQ(log.events.size(), 1u);
  EXPECT_EQ(served.load(), 0);
  EXPECT_EQ(http.backend().transfersUnderWay(), 0u);

  // The scheme is matched regardless of case, a relative path into a subfolder is accepted, and
  // null is refused.
  EXPECT_TRUE(ovix_net_ImageCache::acceptsName(jstr(u"HTTPS://127.0.0.1/a.png")));
  EXPECT_TRUE(ovix_net_ImageCache::acceptsName(jstr(u"images/news.png")));
  EXPECT_FALSE(ovix_net_ImageCache::acceptsName(nullptr));
}

// getInstance returns the same object on each call.
TEST(ImageCacheInstanceTest, OneCacheServesTheRun) {
  EXPECT_EQ(ovix_net_ImageCache::getInstance(), ovix_net_ImageCache::getInstance());
}

}  // namespace
