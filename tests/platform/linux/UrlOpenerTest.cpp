// The desktop's opener behind links: a machine without one gets false and a log line at
// once, one with an opener sees the address reach it, and an opener that fails is told
// when it ends. Neither the opener nor the browser it starts inherits a descriptor of the
// game's.
#include "platform/linux/UrlOpener.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Notice.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/net/HTTPConnection.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "platform/linux/ServiceOptions.h"
#include "platform/linux/audio/AudioBackends.h"
#include "platform/linux/audio/OggStream.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/images/ImageDecoder.h"
#include "platform/linux/net/LinuxNet.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/net/HttpFrames.h"
#include "tests/support/net/HttpTestServer.h"

namespace ovix_test {
namespace {

void writeProgram(const std::string& file, const std::string& text, mode_t mode) {
  std::ofstream(file) << text;
  chmod(file.c_str(), mode);
}

TEST(UrlOpenerTest, AProgramIsFoundOnlyAsAnExecutableFileOfAPathFolder) {
  TempDir a, b;
  writeProgram(a.path() + "/runs", "", 0755);
  writeProgram(a.path() + "/plain", "", 0644);
  std::filesystem::create_directory(b.path() + "/folder");
  chmod((b.path() + "/folder").c_str(), 0755);
  const std::string both = b.path() + ":" + a.path();
  struct Case {
    const char* program;
    std::string path;
    bool found;
  } cases[] = {
      {"runs", a.path(), true},
      {"runs", both, true},              // in the second folder
      {"runs", "::" + both + ":", true},  // empty folders are passed over
      {"runs", b.path(), false},
      {"runs", "", false},
      {"plain", a.path(), false},   // not executable
      {"folder", b.path(), false},  // not a file
      {"", a.path(), false},
      {"../a/runs", a.path(), false},  // a name, never a path
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ovix_platform::programOnPath(c.program, c.path), c.found) << c.program << " in " << c.path;
  }
}

class ScopedPath {
 public:
  explicit ScopedPath(const std::string& value) : saved_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    setenv("PATH", value.c_str(), 1);
  }
  ~ScopedPath() { setenv("PATH", saved_.c_str(), 1); }

 private:
  std::string saved_;
};

TEST(UrlOpenerTest, TheWindowsOpenerFailsWithoutADesktopOpenerAndHandsTheAddressToOne) {
  TempDir bin;
  ScopedPath path(bin.path());
  ovix_platform::installUrlBackend("sdl");
  const std::string address = "https://example.org/a";

  testing::internal::CaptureStderr();
  EXPECT_FALSE(nativeOpenUrl(jstr(u"https://example.org/a")));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("cannot open " + address + " in a browser: no xdg-open"), std::string::npos) << log;
  EXPECT_NE(log.find("link not opened: " + address), std::string::npos) << log;

  const std::string opened = bin.path() + "/opened";
  writeProgram(bin.path() + "/xdg-open", "#!/bin/sh\necho \"$1\" > " + opened + ".part && /bin/mv " +
                                             opened + ".part " + opened + "\n",
               0755);
  EXPECT_TRUE(nativeOpenUrl(jstr(u"https://example.org/a")));
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(opened); }));
  std::string line;
  std::getline(std::ifstream(opened), line);
  EXPECT_EQ(line, address);
  ovix_platform::installUrlBackend("headless");
}

// The descriptors open in this process, each with what it leads to ("socket:[inode]", a
// file's path), the listing's own left out.
std::map<int, std::string> openDescriptors() {
  std::map<int, std::string> open;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
    if (!error && target.string().rfind("/proc/", 0) != 0) {
      open[std::stoi(entry.path().filename().string())] = target.string();
    }
  }
  return open;
}

// The port of a descriptor's own end (getsockname) or of the far end (getpeername); -1
// when it is no connected IPv4 socket.
int portOf(int descriptor, int (*end)(int, sockaddr*, socklen_t*)) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  if (end(descriptor, reinterpret_cast<sockaddr*>(&a), &n) != 0 || a.sin_family != AF_INET) return -1;
  return ntohs(a.sin_port);
}
int localPort(int descriptor) { return portOf(descriptor, &getsockname); }
int peerPort(int descriptor) { return portOf(descriptor, &getpeername); }

// The game's kinds of descriptors that stay open while it runs (a UDP socket of its
// sessions, a web request's connection still waiting for its answer, the menu music's
// file; records and settings are read and written whole, never held) are closed on exec,
// and the desktop's opener, which the browser it starts would inherit from, finds none of
// them, nor libcurl's own, open in it.
TEST(UrlOpenerTest, TheOpenerInheritsNoneOfTheGamesDescriptors) {
  std::atomic<bool> asked{false};
  ovix_test::HttpTestServer server;
  server.server().Get("/held", [&](const httplib::Request&, httplib::Response& res) {
    asked = true;
    server.pause(std::chrono::hours(1));  // until the server stops
    res.set_content("late", "text/plain");
  });
  ASSERT_TRUE(server.start());
  ovix_test::ScopedCurlHttp http;
  TempDir bin;
  const std::string listed = bin.path() + "/listed";
  writeProgram(bin.path() + "/xdg-open",
               "#!/bin/sh\nfor f in /proc/$$/fd/*; do /bin/readlink \"$f\"; done > " + listed +
                   ".part\n/bin/mv " + listed + ".part " + listed + "\n",
               0755);
  const std::map<int, std::string> before = openDescriptors();

  int port = 0;
  const int udp = ovix_platform::posixSockets().open(INADDR_LOOPBACK, 0, false, false, &port);
  ASSERT_GE(udp, 0);
  ovix_net_HTTPResponse__ref response = make<ovix_net_HTTPResponse>();
  auto transaction = ref_cast<ovix_HTTP__ref>(ovix_System::newHTTP(
      ovix_net_HTTPRequest::createGet(jstrLatin1(server.url("/held")), nullptr, 0), response));
  transaction->nativeSend();
  ASSERT_TRUE(http.runUntil([&] { return asked.load(); }));
  MusicBackend& music = ovix_platform::sdlMusicBackend();
  const std::string track = std::string(ovix_build::bundleDir) + "/music/theme.ogg";
  const int32_t player = music.open(track);
  ASSERT_GT(player, 0);

  // The game's: every descriptor opened since, but the server's end of the connection.
  std::map<int, std::string> game;
  for (const auto& [descriptor, target] : openDescriptors()) {
    auto was = before.find(descriptor);
    if (was != before.end() && was->second == target) continue;
    if (localPort(descriptor) == server.port()) continue;
    game[descriptor] = target;
  }
  // The game's own among them (the rest are libcurl's) are closed on exec.
  auto closedOnExec = [](int descriptor) { return (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) != 0; };
  EXPECT_TRUE(closedOnExec(udp)) << "the UDP socket";
  int connections = 0;
  int tracks = 0;
  for (const auto& [descriptor, target] : game) {
    if (peerPort(descriptor) == server.port()) {
      ++connections;
      EXPECT_TRUE(closedOnExec(descriptor)) << "the web request's connection";
    }
    if (target == track) {
      ++tracks;
      EXPECT_TRUE(closedOnExec(descriptor)) << "the music's file";
    }
  }
  EXPECT_EQ(connections, 1);
  EXPECT_EQ(tracks, 1);

  ScopedPath path(bin.path());
  ovix_platform::installUrlBackend("sdl");
  EXPECT_TRUE(nativeOpenUrl(jstr(u"https://example.org/descriptors")));
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(listed); }));
  std::vector<std::string> inChild;
  std::ifstream list(listed);
  for (std::string line; std::getline(list, line);) inChild.push_back(line);
  ASSERT_FALSE(inChild.empty()) << "not even its standard streams";
  for (const auto& [descriptor, target] : game) {
    EXPECT_EQ(std::count(inChild.begin(), inChild.end(), target), 0)
        << "the game's descriptor " << descriptor << " (" << target << ") is open in the opener";
  }

  music.release(player);
  ovix_platform::posixSockets().close(udp);
  server.stop();
  ovix_platform::installUrlBackend("headless");
}

// Files the game reads on its own threads (a sound on the loader thread, while the main
// thread may start the opener) are open closed on exec while they are read. Each reader
// reads a named pipe, which holds it waiting with the file open until this side writes.
TEST(UrlOpenerTest, TheFilesTheGameReadsAreOpenClosedOnExec) {
  TempDir dir;
  const std::string fifo = dir.path() + "/fifo";
  struct Reader {
    const char* what;
    std::function<void()> read;
  } readers[] = {
      {"a sound", [&] {
         ovix_platform::OggFacts facts;
         ovix_platform::oggClose(ovix_platform::oggOpen(fifo, facts));
       }},
      {"an image", [&] { ovix_platform::decodeImageFileAt(fifo, ovix_platform::kAnyImageFormat); }},
      {"the service's key", [&] {
         std::string key;
         ovix_platform::readServiceKey(fifo.c_str(), key);
       }},
  };
  for (const Reader& r : readers) {
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::thread reader(r.read);
    // Opening the writing end succeeds once the reader has the pipe open.
    int writer = -1;
    EXPECT_TRUE(waitFor([&] {
      writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      return writer >= 0;
    })) << r.what;
    // The reader's end, which its thread may still be taking.
    int readEnd = -1;
    EXPECT_TRUE(waitFor([&] {
      for (const auto& [descriptor, target] : openDescriptors()) {
        if (descriptor != writer && target == fifo) readEnd = descriptor;
      }
      return readEnd >= 0;
    })) << r.what;
    if (readEnd >= 0) {
      EXPECT_TRUE(fcntl(readEnd, F_GETFD) & FD_CLOEXEC) << r.what;
    }
    if (writer >= 0) ::close(writer);  // the reader sees the end of the file
    reader.join();
    ::unlink(fifo.c_str());
  }
}

TEST(UrlOpenerTest, AFileAddressKeepsThePathsPlainCharactersAndEscapesTheRest) {
  struct Case {
    const char* path;
    const char* address;
  } cases[] = {
      {"/usr/share/game/help.html", "file:///usr/share/game/help.html"},
      {"/a b/c~d_e-f.g", "file:///a%20b/c~d_e-f.g"},
      {"/caf\xc3\xa9/#?%", "file:///caf%C3%A9/%23%3F%25"},
  };
  for (const Case& c : cases) EXPECT_EQ(ovix_platform::fileAddress(c.path), c.address) << c.path;
}

// A page of the bundle reaches the opener as the file address of its absolute path,
// from a bundle folder given relative to the working folder; a page the bundle lacks
// is told as not opened and never reaches the opener.
TEST(UrlOpenerTest, ABundlePageReachesTheOpenerAsTheFileAddressOfItsAbsolutePath) {
  TempDir bin, bundle;
  ScopedPath path(bin.path());
  const std::string opened = bin.path() + "/opened";
  writeProgram(bin.path() + "/xdg-open", "#!/bin/sh\necho \"$1\" >> " + opened + ".part && /bin/mv " +
                                             opened + ".part " + opened + "\n",
               0755);
  const std::string folder = bundle.path() + "/the bundle";
  std::filesystem::create_directory(folder);
  std::ofstream(folder + "/help.html") << "<html></html>";
  // The working folder, the resources folder and the back end as they were, however the
  // test ends.
  struct Restore {
    std::filesystem::path working = std::filesystem::current_path();
    std::string resources = ovix_platform::filesConfig().resourcesFolder;
    ~Restore() {
      ovix_platform::installUrlBackend("headless");
      ovix_platform::filesConfig().resourcesFolder = resources;
      std::filesystem::current_path(working);
    }
  } restore;
  std::filesystem::current_path(bundle.path());
  ovix_platform::filesConfig().resourcesFolder = "the bundle";
  ovix_platform::installUrlBackend("sdl");

  EXPECT_TRUE(nativeOpenContentLink(jstr(u"help.html")));
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(opened); }));
  std::string line;
  std::getline(std::ifstream(opened), line);
  EXPECT_EQ(line, ovix_platform::fileAddress(std::filesystem::canonical(folder + "/help.html").string()));
  EXPECT_NE(line.find("/the%20bundle/help.html"), std::string::npos) << line;

  std::filesystem::remove(opened);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(nativeOpenContentLink(jstr(u"missing.html")));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("link not opened: missing.html"), std::string::npos) << log;
  EXPECT_FALSE(std::filesystem::exists(opened));
}

std::vector<std::string> g_notices;
void recordNotice(const java_lang_String__ref& text) { g_notices.push_back(javaStringToPlatformString(text)); }

// An opener that runs but finds no browser says so only when it ends, long after the
// frame that asked went on: the failure then reaches the log and the player's notice,
// with the address, on the main thread.
TEST(UrlOpenerTest, AnOpenerThatEndsInFailureIsToldLaterOnTheMainThread) {
  TempDir bin;
  ScopedPath path(bin.path());
  const std::string go = bin.path() + "/go";
  // It ends, failing, once the test lets it (or after two minutes).
  writeProgram(bin.path() + "/xdg-open",
               "#!/bin/sh\ni=0\nwhile [ ! -e " + go + " ] && [ $i -lt 2400 ]; do sleep 0.05; i=$((i+1)); done\n"
               "exit 3\n",
               0755);
  ovix_platform::installUrlBackend("sdl");
  setNoticeSink(&recordNotice);
  g_notices.clear();

  testing::internal::CaptureStderr();
  EXPECT_TRUE(nativeOpenUrl(jstr(u"https://example.org/b"))) << "the frame does not wait for the opener";
  ovix_System::runPosted();
  EXPECT_TRUE(g_notices.empty());
  std::ofstream(go).flush();
  EXPECT_TRUE(waitFor([] {
    ovix_System::runPosted();
    return !g_notices.empty();
  }));
  const std::string log = testing::internal::GetCapturedStderr();
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_NE(g_notices[0].find("https://example.org/b"), std::string::npos) << g_notices[0];
  EXPECT_NE(log.find("cannot open https://example.org/b in a browser: xdg-open ended with status 3"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("link not opened: https://example.org/b"), std::string::npos) << log;
  setNoticeSink(nullptr);
  ovix_platform::installUrlBackend("headless");
}

}  // namespace
}  // namespace ovix_test
