// The desktop's opener behind links: a machine without one gets false and a log line at
// once, one with an opener sees the address reach it, and an opener that fails is told
// when it ends.
#include "platform/linux/UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Notice.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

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
