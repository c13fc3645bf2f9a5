/*
 * Checks the settings text format. settingsParse reads key=value lines into a SettingsMap,
 * settingsSave writes the keys sorted by byte value to a file with mode 0600, and settingsLoad
 * merges a file into a map, keeping the keys already there. A missing file leaves the map
 * unchanged.
 */
#include "platform/linux/files/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/TempDir.h"

namespace {

using ovix_platform::SettingsMap;

SettingsMap parse(const std::string& text) {
  SettingsMap map;
  ovix_platform::settingsParse(map, text);
  return map;
}

TEST(SettingsTest, LinesAreTrimmedAndSplitAtTheFirstEquals) {
  const struct {
    const char* what;
    std::string text;
    SettingsMap expected;
  } cases[] = {
      {"plain", "udid=0123abcd\n", {{"udid", "0123abcd"}}},
      {"control bytes trimmed", "\tudid=abc\r\n", {{"udid", "abc"}}},
      {"high bytes trimmed at the ends only", "\xC3udid=a\xC3\xA9z\xA9\n", {{"udid", "a\xC3\xA9z"}}},
      {"spaces kept", "  udid = x\n", {{"  udid ", " x"}}},
      {"later value wins", "k=1\nk=2\n", {{"k", "2"}}},
      {"further equals belong to the value", "k=a=b\n", {{"k", "a=b"}}},
      {"empty value", "k=\n", {{"k", ""}}},
      {"no equals skipped", "junk\nk=v\n", {{"k", "v"}}},
      {"last line without newline", "a=1\nudid=ff", {{"a", "1"}, {"udid", "ff"}}},
      {"255 characters fit", "k=" + std::string(253, 'v') + "\n", {{"k", std::string(253, 'v')}}},
      {"over-long line skipped, reading goes on",
       "k=" + std::string(254, 'v') + "\nudid=abc\n", {{"udid", "abc"}}},
      {"empty file", "", {}},
  };
  // "k=" plus 253 characters makes a line of 255, which fits; one more character and the line is
  // dropped, but reading goes on to the next line. Trimming removes control and high bytes at both
  // ends of a line, never spaces and never bytes inside it.
  for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.expected) << c.what;
}

TEST(SettingsTest, SaveWritesKeysInByteOrderAndLoadReadsThemBack) {
  ovix_test::TempDir dir;
  SettingsMap map = ovix_platform::settingsCreate();
  ovix_platform::settingsSet(map, "alpha", "1");
  ovix_platform::settingsSet(map, "Zeta", "2");
  ovix_platform::settingsSet(map, "\xE9t\xE9", "3");
  ovix_platform::settingsSet(map, "alpha", "4");
  ASSERT_TRUE(ovix_platform::settingsSave(map, dir.path(), "settings"));
  const auto bytes = dir.read("settings");
  // Byte order puts 'Z' (0x5A) before 'a' (0x61) and 0xE9 after both. alpha appears once, as 4,
  // because the later settingsSet replaced 1.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Zeta=2\nalpha=4\n\xE9t\xE9=3\n");
  struct stat st{};
  stat(dir.file("settings").c_str(), &st);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  SettingsMap loaded;
  ovix_platform::settingsSet(loaded, "kept", "yes");
  ovix_platform::settingsLoad(loaded, dir.file("settings"));
  EXPECT_STREQ(ovix_platform::settingsGet(loaded, "alpha"), "4");
  EXPECT_STREQ(ovix_platform::settingsGet(loaded, "kept"), "yes");
  EXPECT_EQ(ovix_platform::settingsGet(loaded, "missing"), nullptr);

  EXPECT_STREQ(ovix_platform::settingsGet(loaded, "t\xE9"), "3");  // its leading high byte trimmed

  ovix_platform::settingsLoad(loaded, dir.file("missing"));
  // kept, alpha, Zeta and the trimmed "t\xE9" make four entries; loading the missing file added
  // and removed nothing.
  EXPECT_EQ(loaded.size(), 4u);
}

}  // namespace
