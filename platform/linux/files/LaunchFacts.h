// The launch facts: the machine name and what it says about the device. On Linux the
// machine name is uname's ("x86_64", the generic kind), unless the configuration
// emulates a phone's ("iPhone10,3").
#pragma once

#include <string_view>

namespace ovix_platform {

// At most 15 characters and a terminating zero.
extern char machineName[16];
// 1 iPod, 2 iPhone, 3 iPad, 4 Apple TV, 5 anything else.
extern int deviceKind;
// major << 8 | minor of the numbers after the kind prefix; 0 when they do not parse.
extern int deviceModelCode;

// When machineName begins with `prefix`, deviceKind becomes `kind`; then "major,minor"
// is scanned after the prefix as "%d,%d" would, and only when both numbers are read
// does deviceModelCode take them. True when both were read (the search stops).
bool parseDeviceModel(const char* prefix, int kind);

// Sets the facts from a machine name (truncated to 15 characters).
void setLaunchFacts(std::string_view machine);

// Main thread, once at launch: from the configured machine name, else from uname.
void readLaunchFacts();

}  // namespace ovix_platform
