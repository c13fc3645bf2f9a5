#include "platform/linux/files/DocumentsFiles.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/TempDir.h"

namespace {

using ovix_test::TempDir;

// Holds the file as a replacement under way in another run does: open and locked.
class HeldFile {
 public:
  explicit HeldFile(const std::string& path) : fd_(open(path.c_str(), O_RDWR | O_CLOEXEC)) {
    EXPECT_GE(fd_, 0) << path;
    EXPECT_EQ(flock(fd_, LOCK_EX | LOCK_NB), 0) << path;
  }
  ~HeldFile() {
    if (fd_ >= 0) close(fd_);
  }
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

 private:
  int fd_;
};

// What a save killed before its rename leaves ("." + name + "." + six letters or digits)
// goes, for the game's own files only and only when no replacement holds it; every other
// file of the folder stays, whatever its name.
TEST(DocumentsFilesTest, LeftTemporariesOfTheGamesOwnFilesGoAndNothingElse) {
  const struct {
    const char* name;
    bool held;
    bool removed;
  } cases[] = {
      {".settings.a1B2c3", false, true},
      {".gamecenter.json.x7Y8z9", false, true},
      {".RMS0.abcdef", false, true},
      {".RMS4.ABC123", false, true},
      {".RMS4.bad-2.q1w2e3", false, true},  // a set-aside copy's
      {".settings.bad-1.q1w2e3", false, true},
      {".settings.Zz09Qq", true, false},     // another run's save under way
      {".RMS4.h3ld00", true, false},
      {".RMS00.a1B2c3", false, false},       // names the game never writes
      {".RMS.a1B2c3", false, false},
      {".RMS4.bad-0.a1B2c3", false, false},
      {".notes.a1B2c3", false, false},
      {".settings.a1B2c", false, false},     // not the temporary's pattern
      {".settings.a1B2c3d", false, false},
      {".settings.a1-2c3", false, false},
      {"settings.a1B2c3", false, false},
      {".write-test-a1B2c3", false, false},
      {"settings", false, false},            // the files themselves
      {"RMS0", false, false},
      {"RMS4.bad-1", false, false},
      {"gamecenter.json", false, false},
  };
  TempDir dir;
  std::vector<std::unique_ptr<HeldFile>> held;
  for (const auto& c : cases) {
    dir.write(c.name, "x");
    if (c.held) held.push_back(std::make_unique<HeldFile>(dir.file(c.name)));
  }
  std::filesystem::create_directory(dir.file(".RMS0.d1r2e3"));  // no regular file
  std::filesystem::create_symlink(dir.file("settings"), dir.file(".settings.l1n2k3"));

  const std::string_view others[] = {"gamecenter.json"};
  const int removed = ovix_platform::removeStaleDocumentsTemporaries(dir.path(), others);
  EXPECT_EQ(removed, std::count_if(std::begin(cases), std::end(cases), [](const auto& c) { return c.removed; }));
  for (const auto& c : cases) {
    EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(dir.file(".RMS0.d1r2e3")));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file(".settings.l1n2k3")));
  // Once its run lets it go, a held one is left behind like any other.
  held.clear();
  EXPECT_EQ(ovix_platform::removeStaleDocumentsTemporaries(dir.path(), others), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file(".settings.Zz09Qq")));
  // No folder, nothing to do.
  EXPECT_EQ(ovix_platform::removeStaleDocumentsTemporaries(dir.file("none"), others), 0);
  EXPECT_EQ(ovix_platform::removeStaleDocumentsTemporaries("", others), 0);
}

}  // namespace
