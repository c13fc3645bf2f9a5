/*
 * Parses the command line against one table of options. Each entry names an option, says whether
 * it takes a value, and holds a function that checks the value and stores it in the configuration.
 * parseOptions walks the arguments in order, so a later option overwrites an earlier one, and it
 * stops at the first refusal. optionsHelp prints from the same table. The checks for numbers and
 * sizes share readCount.
 */
#include "platform/linux/Options.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string_view>

#include "platform/linux/ServiceOptions.h"
#include "platform/linux/net/NetConfig.h"

namespace ovix_platform {

namespace {

// Upper bound of --frames; it fits in an int, so readCount's final cast cannot overflow for either
// bound used here.
constexpr long kMaxFrames = 1'000'000'000;
constexpr int kMaxSide = 16384;

// Empty, or why the text is not a whole number from 0 to `max`.
std::string readCount(const char* text, long max, int& out) {
  char* end = nullptr;
  errno = 0;
  // strtol skips leading white space and takes a sign, so " 5" and "+5" are accepted. An empty
  // text leaves end at text and is refused as not a number.
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0') return "not a number";
  // Checked before ERANGE, so a hugely negative number is reported as negative rather than as too
  // large.
  if (v < 0) return "must not be negative";
  if (errno == ERANGE || v > max) return "more than " + std::to_string(max);
  // Written only on success, so a refusal leaves the configuration field as it was.
  out = static_cast<int>(v);
  return {};
}

// Empty, or why the text is not "WxH" with each side from 1 to kMaxSide.
std::string readSize(const char* text, int& w, int& h) {
  // The first 'x' splits the text. "10x20x30" leaves "20x30" for the height, which is refused, and
  // "0x5" reads as width 0 and is refused as a side of 0.
  const char* x = std::strchr(text, 'x');
  if (!x) return "not of the form WxH";
  int width = 0, height = 0;
  const std::string first(text, x);
  if (!readCount(first.c_str(), kMaxSide, width).empty() ||
      !readCount(x + 1, kMaxSide, height).empty()) {
    return "not of the form WxH with whole numbers up to " + std::to_string(kMaxSide);
  }
  if (width == 0 || height == 0) return "a side of 0";
  w = width;
  h = height;
  return {};
}

// Empty, or why the text is not a whole signed 64-bit number.
std::string readSeed(const char* text, int64_t& out) {
  char* end = nullptr;
  errno = 0;
  // long long holds the whole signed 64-bit range; a number beyond it sets ERANGE.
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0') return "not a number";
  if (errno == ERANGE) return "outside the 64-bit range";
  out = v;
  return {};
}

struct Option {
  const char* name;
  const char* value;  // the value's name in the help, or null for a switch
  const char* help;
  // Stores the value (null for a switch); empty, or why the value is refused.
  std::string (*apply)(const char* value, PlatformConfig& config);
};

const Option kOptions[] = {
    {"--bundle", "DIR", "the content folder (default: the demo bundle of the build)",
     [](const char* v, PlatformConfig& c) -> std::string {
       // stat follows links, so a link to a folder counts as a folder. Its failure text, for
       // instance for a missing path, becomes the reason.
       struct stat st;
       if (stat(v, &st) != 0) return std::strerror(errno);
       if (!S_ISDIR(st.st_mode)) return "not a folder";
       c.bundle = v;
       return {};
     }},
    {"--documents", "DIR", "the documents folder (default: $XDG_DATA_HOME/ovix-game)",
     [](const char* v, PlatformConfig& c) -> std::string {
       if (!*v) return "an empty name";
       c.documentsFolder = v;
       return {};
     }},
    {"--headless", nullptr, "no window: render off screen",
     [](const char*, PlatformConfig& c) -> std::string {
       c.headless = true;
       return {};
     }},
    {"--frames", "N", "stop after N frames; 0 runs until closed (headless default: 60)",
     [](const char* v, PlatformConfig& c) { return readCount(v, kMaxFrames, c.frames); }},
    {"--screenshot", "FILE", "write the last frame as a PNG file at exit",
     [](const char* v, PlatformConfig& c) -> std::string {
       if (!*v) return "an empty name";
       // Written as PNG whatever it is called: a name that says otherwise would mislead.
       const std::string_view name(v);
       // Case matters, and ".png" alone is refused since it has no name before the suffix.
       if (name.size() < 5 || name.substr(name.size() - 4) != ".png") return "not a name ending in .png";
       c.screenshot = v;
       return {};
     }},
    {"--size", "WxH", "the window size in points (default: 1024x576)",
     [](const char* v, PlatformConfig& c) { return readSize(v, c.windowWidth, c.windowHeight); }},
    {"--model", "NAME", "emulate a device's machine name, such as iPhone10,3",
     [](const char* v, PlatformConfig& c) -> std::string {
       c.machineName = v;
       return {};
     }},
    {"--screen", "WxH", "emulate the physical screen in pixels (default: the window)",
     [](const char* v, PlatformConfig& c) { return readSize(v, c.nativeWidth, c.nativeHeight); }},
    {"--interface", "ADDR",
     "report this address as the device's own instead of the first interface's, such as "
     "127.0.0.2 to try two players on one machine (never 127.0.0.1)",
     [](const char* v, PlatformConfig& c) { return readInterfaceAddress(v, c.interfaceAddress); }},
    {"--seed", "S", "seed the game's generators with S after the data is read, so that a run replays",
     [](const char* v, PlatformConfig& c) -> std::string {
       std::string why = readSeed(v, c.seed);
       // seedGiven follows the last --seed read; a refused one ends parsing anyway.
       c.seedGiven = why.empty();
       return why;
     }},
    {"--broadcast", "ADDR", "the broadcast address of --interface (default: 127.255.255.255)",
     [](const char* v, PlatformConfig& c) { return readBroadcastAddress(v, c.broadcastAddress); }},
    {"--rendezvous", "HOST:PORT",
     "the match server of online play, such as 127.0.0.1:35499 (default: none)",
     [](const char* v, PlatformConfig& c) { return c.rendezvous.read(v); }},
    {"--service-url", "URL",
     "the web service's address, http or https without query or fragment (default: none, "
     "as no service is deployed)",
     [](const char* v, PlatformConfig& c) { return readServiceUrl(v, c.serviceUrl); }},
    {"--service-key", "FILE",
     "the file holding the key the service's replies are checked with: Base64 modulus '.' "
     "Base64 exponent, at least 2048 bits",
     [](const char* v, PlatformConfig& c) { return readServiceKey(v, c.serviceKeyText); }},
    {"--game-center", "signed-in|signed-out",
     "how sign-in to the Game Center stand-in ends (default: signed-in)",
     [](const char* v, PlatformConfig& c) -> std::string {
       const std::string value = v;
       if (value != "signed-in" && value != "signed-out") return "not signed-in or signed-out";
       c.gameCenterSignedIn = value == "signed-in";
       return {};
     }},
};

}  // namespace

OptionsOutcome parseOptions(int argc, const char* const* argv, PlatformConfig& config,
                            std::string& error) {
  bool framesGiven = false;
  // With argc at most 1 the span is empty, no option applies and the caller's defaults stand.
  std::span<const char* const> args(argv + 1, argc > 1 ? static_cast<size_t>(argc - 1) : 0);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string name = args[i];
    // --help wins at once: options before it are already applied and those after it are never
    // checked.
    if (name == "--help") return OptionsOutcome::kHelp;
    const Option* option = nullptr;
    for (const Option& o : kOptions) {
      // Names are compared whole, so "--frame" or "--frames=5" is not an option.
      if (name == o.name) option = &o;
    }
    if (!option) {
      error = name + ": not an option";
      return OptionsOutcome::kRefused;
    }
    const char* value = nullptr;
    if (option->value) {
      if (i + 1 == args.size()) {
        error = name + ": needs a value (" + option->value + ")";
        return OptionsOutcome::kRefused;
      }
      // The next argument is taken as the value whatever it looks like, so "--frames --headless"
      // refuses "--headless" as not a number.
      value = args[++i];
    }
    std::string why = option->apply(value, config);
    if (!why.empty()) {
      // A switch has no value to name, so its message is only the name and the reason.
      error = name + (value ? std::string(" ") + value : std::string()) + ": " + why;
      return OptionsOutcome::kRefused;
    }
    // Set only after the value was accepted. Since the default is applied after the loop,
    // "--frames 0 --headless" still runs until a signal.
    if (name == "--frames") framesGiven = true;
  }
  // A headless run has nothing that could end it but a signal.
  if (config.headless && !framesGiven) config.frames = kHeadlessFrames;
  return OptionsOutcome::kRun;
}

std::string optionsHelp() {
  std::string text = "usage: ovix-game [options]\n";
  auto line = [&text](const std::string& left, const char* help) {
    // The help text starts 19 characters after the indent: "--bundle DIR" (12 characters) gets 7
    // spaces, while a left part of 19 or more gets a single space.
    text += "  " + left + std::string(left.size() < 19 ? 19 - left.size() : 1, ' ') + help + "\n";
  };
  for (const Option& o : kOptions) {
    line(o.value ? std::string(o.name) + " " + o.value : std::string(o.name), o.help);
  }
  // --help is not in the table, since parseOptions answers it before any table lookup.
  line("--help", "this text");
  return text;
}

}  // namespace ovix_platform
