// The program's command-line options, read into the platform configuration. One table
// gives each option its value, its help line and its check, so the help text and the
// parsing never disagree. A refused option names itself, its value and why.
#pragma once

#include <string>

#include "platform/linux/PlatformConfig.h"

namespace ovix_platform {

enum class OptionsOutcome { kRun, kHelp, kRefused };

// Reads argv[1 .. argc) into `config` over what it holds. kRefused leaves `error`
// saying, for instance, "--frames abc: not a number". A headless run without --frames
// stops after kHeadlessFrames.
OptionsOutcome parseOptions(int argc, const char* const* argv, PlatformConfig& config,
                            std::string& error);

inline constexpr int kHeadlessFrames = 60;

// The --help text, one line per option.
std::string optionsHelp();

}  // namespace ovix_platform
