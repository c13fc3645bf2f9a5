/*
 * Tests the facts read about the device at start. The preferred language is picked from the locale
 * variables and mapped to a language code. A device identifier is made from the vendor identifier
 * and kept in the settings file of the documents folder, and a damaged settings file is copied
 * aside before a new one replaces it. The derived vendor identifier must be stable and shaped like
 * a UUID. DeviceIdTest sets the shared files configuration, launch facts and clock to fixed values
 * for each test and restores them afterward.
 */
#include "platform/linux/files/DeviceFacts.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/LaunchFacts.h"
#include "runtime/Natives.h"
#include "tests/support/TempDir.h"

namespace {

using ovix_platform::languageCodeFor;
using ovix_platform::preferredLanguage;

// True when the text has the shape of the pattern, where 'x' stands for a digit of
// `digits` and every other character for itself.
bool hasShape(const std::string& text, const std::string& pattern, const std::string& digits) {
  if (text.size() != pattern.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    // The sizes are compared first, so a shorter text fails at once; with pattern "x-x" and digits
    // "0123", "1-3" matches and "1-4" does not.
    if (pattern[i] == 'x' ? digits.find(text[i]) == std::string::npos : text[i] != pattern[i]) return false;
  }
  return true;
}

std::string languageFrom(const std::map<std::string, std::string>& env) {
  // The map stands in for the environment: a name it lacks reads as null, as an unset variable
  // would.
  return preferredLanguage([&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
}

TEST(DeviceFactsTest, TheLocaleStandsInForThePreferredLanguage) {
  const struct {
    std::map<std::string, std::string> env;
    const char* preferred;
    const char* code;
  } cases[] = {
      {{}, "en", "en"},
      {{{"LANG", "C"}}, "en", "en"},
      {{{"LANG", "POSIX"}}, "en", "en"},
      {{{"LANG", "C.UTF-8"}}, "en", "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "de-DE", "de"},
      {{{"LANG", "en_GB"}}, "en-GB", "en"},
      {{{"LANG", "zh_CN.UTF-8"}}, "zh-Hans", "zh_Hans"},
      {{{"LANG", "zh_SG"}}, "zh-Hans", "zh_Hans"},
      {{{"LANG", "zh_TW.Big5"}}, "zh-Hant", "zh_Hant"},
      {{{"LANG", "zh_HK.UTF-8"}}, "zh-HK", "zh"},
      {{{"LANG", "sr_RS@latin"}}, "sr-RS", "sr"},
      {{{"LANG", "ja"}}, "ja", "ja"},
      {{{"LANGUAGE", "fr_CA:en"}, {"LC_ALL", "de_DE"}}, "fr-CA", "fr"},
      {{{"LANGUAGE", ""}, {"LC_ALL", "it_IT"}, {"LANG", "de_DE"}}, "it-IT", "it"},
      {{{"LC_MESSAGES", "pt_BR"}, {"LANG", "de_DE"}}, "pt-BR", "pt"},
      {{{"LC_ALL", ""}, {"LANG", "ko_KR.UTF-8"}}, "ko-KR", "ko"},
  };
  // The cases show the order of lookup. A non-empty LANGUAGE wins with its first entry (fr_CA
  // before en), then LC_ALL or LC_MESSAGES, then LANG, and empty values are skipped. The charset
  // and any @modifier are dropped, and C, POSIX or nothing gives en. Chinese regions map to a
  // script name, except zh_HK.
  for (const auto& c : cases) {
    std::string preferred = languageFrom(c.env);
    EXPECT_EQ(preferred, c.preferred);
    EXPECT_EQ(languageCodeFor(preferred), c.code) << preferred;
  }
  // Only the exact texts map to the script codes.
  EXPECT_EQ(languageCodeFor("zh-Hans-CN"), "zh");
  // A text with no region is returned as it stands.
  EXPECT_EQ(languageCodeFor("e"), "e");
}

class DeviceIdTest : public testing::Test {
 protected:
  // The clock is fixed at 1234567 ms, so any time made without a file is predictable.
  void SetUp() override {
    ovix_platform::filesConfig().documentsFolder = dir_.path();
    ovix_platform::filesConfig().vendorIdentifier = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    ovix_platform::setLaunchFacts("iPad7,5");
    java_lang_System::setClock([] { return jlong{1234567}; });
  }
  void TearDown() override {
    // These settings are shared, so they are reset here to keep them out of other tests.
    ovix_platform::filesConfig() = ovix_platform::FilesConfig{};
    java_lang_System::setClock(nullptr);
  }
  std::string settingsText() const {
    auto b = dir_.read("settings");
    return std::string(b.begin(), b.end());
  }
  ovix_test::TempDir dir_;
};

TEST_F(DeviceIdTest, ANewIdentifierIsTheMd5OfTheVendorIdentifierAndIsSavedAtOnce) {
  const std::string expected = ovix_platform::md5Hex("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
  ovix_platform::DeviceFacts facts = ovix_platform::loadDeviceFacts();
  EXPECT_EQ(facts.deviceId, expected);
  EXPECT_TRUE(hasShape(facts.deviceId, std::string(32, 'x'), "0123456789abcdef"));
  EXPECT_EQ(settingsText(), "udid=" + expected + "\n");
  EXPECT_EQ(facts.deviceModel, "iPad7,5");
  EXPECT_EQ(facts.featureBits, 0x6B62);
  struct stat st{};
  ASSERT_EQ(stat(dir_.file("settings").c_str(), &st), 0);
  // settingsTime is the file's modification time in milliseconds: seconds times 1000, plus
  // nanoseconds divided by 1000000.
  EXPECT_EQ(facts.settingsTime, int64_t{st.st_mtim.tv_sec} * 1000 + st.st_mtim.tv_nsec / 1000000);

  // The identifier outlives a change of the vendor identifier.
  ovix_platform::filesConfig().vendorIdentifier = "another";
  // Once saved, the stored udid is read back rather than made again from the new vendor
  // identifier.
  EXPECT_EQ(ovix_platform::loadDeviceFacts().deviceId, expected);
}

TEST_F(DeviceIdTest, TheStoredValueIsTakenAsItStands) {
  // The udid line follows a 300-character line and has no newline. Its value is returned though it
  // is not 32 hex digits, and the file is left as written.
  dir_.write("settings", std::string("other=1\n" + std::string(300, 'x') + "\nudid=0123abcd"));
  EXPECT_EQ(ovix_platform::loadDeviceFacts().deviceId, "0123abcd");
  EXPECT_EQ(settingsText().substr(0, 8), "other=1\n");  // not rewritten
}

// The records are enciphered under a key made from the identifier: a settings file that
// yields none, replaced by one with a new identifier, would take with it the only way to
// open them. It is copied aside byte for byte first, with a log line naming the copy, and
// the copy outlives the save and later starts. A file whose identifier can still be read
// is taken as it stands, and nothing is copied.
TEST_F(DeviceIdTest, ASettingsFileWithNoIdentifierIsSetAsideBeforeTheNewOneIsSaved) {
  const std::string id = "00112233445566778899aabbccddeeff";
  const struct {
    const char* what;
    std::string contents;
    bool setAside;
  } cases[] = {
      {"binary junk", std::string("\x7f" "ELF\0\x01\xfe=\n\xff\xff", 11), true},
      {"cut short in the key", "ud", true},
      {"empty", "", true},
      {"the identifier's line run on past the line limit", "udid=" + id + std::string(300, '\xa5'), true},
      {"cut short in the value", "udid=" + id.substr(0, 7), false},
  };
  // A fresh folder for each case keeps one case's settings.bad-1 apart from another's.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ovix_test::TempDir dir;
    ovix_platform::filesConfig().documentsFolder = dir.path();
    const std::vector<uint8_t> bytes(c.contents.begin(), c.contents.end());
    dir.write("settings", bytes);
    testing::internal::CaptureStderr();
    const std::string first = ovix_platform::loadDeviceFacts().deviceId;
    const std::string logged = testing::internal::GetCapturedStderr();
    // The second load reads the file the first load saved, so it must return the same identifier
    // and must set nothing aside, which is why no settings.bad-2 may appear.
    const std::string second = ovix_platform::loadDeviceFacts().deviceId;
    EXPECT_EQ(second, first) << "the identifier made is kept";
    EXPECT_EQ(std::filesystem::exists(dir.file("settings.bad-1")), c.setAside);
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.bad-2")));
    // A value cut short still counts as an identifier: its seven hex digits are used, and nothing
    // is copied or saved.
    if (!c.setAside) {
      EXPECT_EQ(first, id.substr(0, 7));
      EXPECT_EQ(dir.read("settings"), bytes) << "not rewritten";
      continue;
    }
    EXPECT_EQ(first, ovix_platform::md5Hex("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"));
    EXPECT_EQ(dir.read("settings.bad-1"), bytes);
    EXPECT_NE(logged.find("settings set aside as settings.bad-1: "), std::string::npos) << logged;
  }
}

TEST_F(DeviceIdTest, AnUnwritableFolderKeepsTheIdentifierForThisRunOnly) {
  dir_.write("file", std::string("x"));
  // No folder can be made under a regular file, so the settings cannot be saved.
  ovix_platform::filesConfig().documentsFolder = dir_.file("file") + "/docs";
  ovix_platform::DeviceFacts facts = ovix_platform::loadDeviceFacts();
  EXPECT_EQ(facts.deviceId, ovix_platform::md5Hex("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"));
  // With no file to take a time from, settingsTime is the fixed clock's value.
  EXPECT_EQ(facts.settingsTime, 1234567);  // the current time
}

TEST(VendorIdentifierTest, DerivedIdentifiersAreStableUuidsNotTheMachineId) {
  std::string first = ovix_platform::vendorIdentifier();
  // The derived identifier uses uppercase hex digits in the 8-4-4-4-12 groups of a UUID.
  EXPECT_TRUE(hasShape(first, "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", "0123456789ABCDEF")) << first;
  std::ifstream in("/etc/machine-id");
  std::string raw;
  std::getline(in, raw);
  // Checked only where the machine has a machine-id: a second call must give the same value, and
  // the identifier, lowercased and without hyphens, must not appear in that file.
  if (!raw.empty()) {
    EXPECT_EQ(ovix_platform::vendorIdentifier(), first);
    std::string compact;
    for (char c : first) {
      if (c != '-') compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(raw.find(compact), std::string::npos);
  }
}

}  // namespace
