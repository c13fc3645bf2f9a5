/*
 * Checks how a machine name becomes a device kind and a model code, that only the first 15
 * characters of the name are kept, and that readLaunchFacts takes the name from the files
 * configuration when one is set and from uname otherwise. Results are read back through the
 * ovix_platform globals, so each call replaces the facts of the call before.
 */
#include "platform/linux/files/LaunchFacts.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "platform/linux/files/FilesConfig.h"

namespace {

TEST(LaunchFactsTest, KindAndModelCodeFromTheMachineName) {
  // The kind follows the prefix (iPod 1, iPhone 2, iPad 3, AppleTV 4, anything else 5). The code
  // is major*256+minor, so "iPhone10,3" gives 0xA03, and a name lacking either number gives 0.
  const struct {
    const char* machine;
    int kind;
    int code;
  } cases[] = {
      {"iPhone10,3", 2, 0xA03}, {"iPod7,1", 1, 0x701},   {"x86_64", 5, 0},
      {"iPadX", 3, 0},          {"iPad7,5", 3, 0x705},   {"AppleTV5,3", 4, 0x503},
      {"iPhone", 2, 0},         {"iPhone9", 2, 0},       {"iPhone9,", 2, 0},
      {"iPhone 9, 2", 2, 0x902}, {"", 5, 0},             {"aarch64", 5, 0},
  };
  for (const auto& c : cases) {
    ovix_platform::setLaunchFacts(c.machine);
    EXPECT_EQ(ovix_platform::deviceKind, c.kind) << c.machine;
    EXPECT_EQ(ovix_platform::deviceModelCode, c.code) << c.machine;
  }
}

// Of the 18 characters, 15 are kept, so ",1" is cut off. With no minor number the code is 0, while
// the prefix still makes the device a phone.
TEST(LaunchFactsTest, TheMachineNameIsAtMost15Characters) {
  ovix_platform::setLaunchFacts("iPhone1234567890,1");
  EXPECT_STREQ(ovix_platform::machineName, "iPhone123456789");
  EXPECT_EQ(ovix_platform::deviceKind, 2);
  EXPECT_EQ(ovix_platform::deviceModelCode, 0);
}

TEST(LaunchFactsTest, ASettingEmulatesAPhoneElseUnameDecides) {
  ovix_platform::filesConfig().machineName = "iPhone10,3";
  ovix_platform::readLaunchFacts();
  EXPECT_STREQ(ovix_platform::machineName, "iPhone10,3");
  EXPECT_EQ(ovix_platform::deviceModelCode, 0xA03);

  ovix_platform::filesConfig().machineName.clear();
  ovix_platform::readLaunchFacts();
  // When no name is configured, the stored name must equal uname's machine field cut to 15
  // characters, and that name is not one of the device prefixes.
  utsname info{};
  ASSERT_EQ(uname(&info), 0);
  EXPECT_EQ(std::string(ovix_platform::machineName), std::string(info.machine).substr(0, 15));
  EXPECT_EQ(ovix_platform::deviceKind, 5);
}

}  // namespace
