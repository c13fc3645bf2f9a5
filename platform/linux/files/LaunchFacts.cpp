/*
 * Keeps the machine name and the device kind and model code read from it. setLaunchFacts copies
 * the name, resets both facts, then tries each known prefix through parseDeviceModel until one
 * yields both numbers; readLaunchFacts supplies the name from the configuration or uname.
 */
#include "platform/linux/files/LaunchFacts.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "platform/linux/files/FilesConfig.h"

namespace ovix_platform {

char machineName[16];
int deviceKind = 5;
int deviceModelCode = 0;

namespace {

// One "%d" conversion: leading white space, an optional sign, at least one digit. Values
// beyond the int range saturate, as the C library's conversion does.
bool scanInt(const char*& p, int64_t& value) {
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  int64_t v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    // Digits past the int range are still consumed but no longer added, so v cannot overflow
    // before the clamp; "99999999999" gives INT32_MAX.
    if (v <= INT32_MAX) v = v * 10 + (*p - '0');
  }
  if (negative) v = -v;
  value = v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v;
  return true;
}

}  // namespace

bool parseDeviceModel(const char* prefix, int kind) {
  size_t n = std::strlen(prefix);
  if (std::strncmp(machineName, prefix, n) != 0) return false;
  // The kind is set on a prefix match even when the numbers then fail to parse.
  deviceKind = kind;
  const char* p = machineName + n;
  int64_t major = 0, minor = 0;
  if (!scanInt(p, major) || *p++ != ',' || !scanInt(p, minor)) return false;
  // For "iPhone10,3" major is 10 and minor 3, giving 10 << 8 | 3 = 2563.
  deviceModelCode = static_cast<int>((static_cast<uint32_t>(major) << 8) | static_cast<uint32_t>(minor));
  return true;
}

void setLaunchFacts(std::string_view machine) {
  // Clears any earlier, longer name and keeps the terminating zero.
  std::memset(machineName, 0, sizeof machineName);
  size_t n = std::min(machine.size(), sizeof machineName - 1);
  if (n > 0) std::memcpy(machineName, machine.data(), n);
  deviceKind = 5;
  deviceModelCode = 0;
  static const struct {
    const char* prefix;
    int kind;
  } kPrefixes[] = {{"iPhone", 2}, {"iPad", 3}, {"iPod", 1}, {"AppleTV", 4}};
  for (const auto& p : kPrefixes) {
    if (parseDeviceModel(p.prefix, p.kind)) break;
  }
}

void readLaunchFacts() {
  const std::string& emulated = filesConfig().machineName;
  if (!emulated.empty()) {
    setLaunchFacts(emulated);
    return;
  }
  utsname info{};
  setLaunchFacts(uname(&info) == 0 ? std::string_view(info.machine) : std::string_view());
}

}  // namespace ovix_platform
