// The device facts derived at start-up: the device identifier kept in the settings file,
// the settings time, the device model, the language code and the feature word. On Linux
// the vendor identifier is a per-application value derived from /etc/machine-id (never
// the raw id), and the locale stands in for the phone's preferred language.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ovix_platform {

inline constexpr int32_t kFeatureBits = 0x6B62;
inline constexpr const char kSettingsFileName[] = "settings";
inline constexpr const char kDeviceIdKey[] = "udid";

struct DeviceFacts {
  std::string deviceId;  // 32 lower-case hexadecimal digits, or what the file holds
  int64_t settingsTime = 0;  // ms since 1970
  std::string deviceModel;   // the machine name
  std::string languageCode;  // "zh_Hans", "zh_Hant" or two characters
  int32_t featureBits = kFeatureBits;
};

// Reads the settings file of the documents folder; when it holds no "udid", copies a
// file that is there aside (SetAside.h), makes one from the vendor identifier and saves
// the file at once. The device model comes from
// the launch facts, which must be read first.
DeviceFacts loadDeviceFacts();

// The stand-in vendor identifier as an upper-case UUID text: the configured one, else
// one derived from /etc/machine-id and the application name, else a random one.
std::string vendorIdentifier();

// 32 lower-case hexadecimal digits of an MD5 digest of the text.
std::string md5Hex(std::string_view text);

// The locale as the phone's preferred-language text: the first entry of LANGUAGE, else
// LC_ALL, LC_MESSAGES or LANG; ".codeset" and "@modifier" dropped; zh_CN and zh_SG give
// "zh-Hans", zh_TW "zh-Hant", other ll_CC "ll-CC"; C, POSIX or nothing give "en".
using EnvironmentLookup = std::function<const char*(const char*)>;
std::string preferredLanguage(const EnvironmentLookup& getenv);

// The language code of a preferred-language text: exactly "zh-Hans" gives "zh_Hans",
// exactly "zh-Hant" "zh_Hant", anything else its first two characters.
std::string languageCodeFor(std::string_view preferred);

}  // namespace ovix_platform
