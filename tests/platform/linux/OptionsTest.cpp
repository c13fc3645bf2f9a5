// The program's options: each is read into the configuration, and a refused one names
// itself, its value and why.
#include "platform/linux/Options.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/net/TestKeys.h"

namespace ovix_test {
namespace {

using ovix_platform::OptionsOutcome;
using ovix_platform::parseOptions;
using ovix_platform::PlatformConfig;

// Bundles the three results of one parse so that each test can check them together; config starts
// default-constructed, so parse({}) shows the defaults.
struct Parsed {
  OptionsOutcome outcome;
  PlatformConfig config;
  std::string error;
};

// Puts a program name in front as argv[0], so the options begin at index 1; args is taken by
// value, so the caller's list is left unchanged. The pointers passed in must outlive the call:
// literals, or c_str() of strings the test still holds.
Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "ovix-game");
  Parsed p;
  p.outcome = parseOptions(static_cast<int>(args.size()), args.data(), p.config, p.error);
  return p;
}

// One command line sets every field, so an option that wrote into the wrong field would show up
// here as a wrong value.
TEST(OptionsTest, EachOptionFillsTheConfiguration) {
  TempDir dir;
  Parsed p = parse({"--bundle", dir.path().c_str(), "--documents", "/tmp/docs", "--frames", "7",
                    "--screenshot", "out.png", "--size", "800x450", "--screen", "2436x1125",
                    "--model", "iPhone10,3", "--headless"});
  // Streaming p.error makes a refused parse print its own reason instead of only a wrong outcome.
  ASSERT_EQ(p.outcome, OptionsOutcome::kRun) << p.error;
  EXPECT_EQ(p.config.bundle, dir.path());
  EXPECT_EQ(p.config.documentsFolder, "/tmp/docs");
  EXPECT_EQ(p.config.frames, 7);
  EXPECT_EQ(p.config.screenshot, "out.png");
  EXPECT_EQ(p.config.windowWidth, 800);
  EXPECT_EQ(p.config.windowHeight, 450);
  EXPECT_EQ(p.config.nativeWidth, 2436);
  EXPECT_EQ(p.config.nativeHeight, 1125);
  EXPECT_EQ(p.config.machineName, "iPhone10,3");
  EXPECT_TRUE(p.config.headless);

  // Headless stops by itself unless told otherwise; 0 frames runs until closed, as the
  // help says.
  EXPECT_EQ(parse({"--headless"}).config.frames, ovix_platform::kHeadlessFrames);
  // An explicit --frames 0 beats the headless default, whichever order the two options come in
  // here; with neither option, frames stays 0.
  EXPECT_EQ(parse({"--headless", "--frames", "0"}).config.frames, 0);
  EXPECT_EQ(parse({}).config.frames, 0);
  EXPECT_NE(ovix_platform::optionsHelp().find("0 runs until closed"), std::string::npos);
  // --help wins even after a valid option that came before it.
  EXPECT_EQ(parse({"--frames", "3", "--help"}).outcome, OptionsOutcome::kHelp);
}

TEST(OptionsTest, TheInterfaceOverrideTakesDottedAddresses) {
  Parsed p = parse({"--interface", "127.0.0.2"});
  ASSERT_EQ(p.outcome, OptionsOutcome::kRun) << p.error;
  EXPECT_EQ(p.config.interfaceAddress, 0x7F000002u);
  EXPECT_EQ(p.config.broadcastAddress, 0x7FFFFFFFu);
  p = parse({"--interface", "192.168.1.20", "--broadcast", "192.168.1.255"});
  EXPECT_EQ(p.config.interfaceAddress, 0xC0A80114u);
  EXPECT_EQ(p.config.broadcastAddress, 0xC0A801FFu);
  EXPECT_EQ(parse({}).config.interfaceAddress, 0u);
  const std::string help = ovix_platform::optionsHelp();
  EXPECT_NE(help.find("--interface ADDR"), std::string::npos);
  EXPECT_NE(help.find("--broadcast ADDR"), std::string::npos);
}

// Both ends of int64_t must parse, and "0" must still set seedGiven, so the flag, not the value,
// tells whether a seed was given; one past INT64_MAX is refused in the cases below.
TEST(OptionsTest, TheSeedTakesAnySigned64BitNumber) {
  EXPECT_FALSE(parse({}).config.seedGiven);
  for (const auto& [text, value] : {std::pair{"0", int64_t{0}}, {"-42", int64_t{-42}},
                                    {"9223372036854775807", INT64_MAX},
                                    {"-9223372036854775808", INT64_MIN}}) {
    Parsed p = parse({"--seed", text});
    ASSERT_EQ(p.outcome, OptionsOutcome::kRun) << p.error;
    EXPECT_TRUE(p.config.seedGiven) << text;
    EXPECT_EQ(p.config.seed, value) << text;
  }
  EXPECT_NE(ovix_platform::optionsHelp().find("--seed S"), std::string::npos);
}

// With no option the player counts as signed in; only the literal word signed-out turns that off.
TEST(OptionsTest, GameCenterSignInIsSignedInUnlessTold) {
  EXPECT_TRUE(parse({}).config.gameCenterSignedIn);
  EXPECT_TRUE(parse({"--game-center", "signed-in"}).config.gameCenterSignedIn);
  EXPECT_FALSE(parse({"--game-center", "signed-out"}).config.gameCenterSignedIn);
  EXPECT_NE(ovix_platform::optionsHelp().find("--game-center signed-in|signed-out"), std::string::npos);
}

// A real file and a name that does not exist give --bundle its two refusals: the system's own
// message for the missing one, "not a folder" for the file.
TEST(OptionsTest, ARefusedOptionNamesItsValueAndWhy) {
  TempDir dir;
  dir.write("file", std::string("x"));
  const std::string file = dir.file("file");
  const std::string missing = dir.file("missing");
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--frames", "abc"}, "--frames abc: not a number"},
      {{"--frames", "12x"}, "--frames 12x: not a number"},
      {{"--frames", ""}, "--frames : not a number"},
      {{"--frames", "-1"}, "--frames -1: must not be negative"},
      {{"--frames", "99999999999999999999"}, "--frames 99999999999999999999: more than 1000000000"},
      {{"--frames"}, "--frames: needs a value (N)"},
      {{"--size", "800"}, "--size 800: not of the form WxH"},
      {{"--size", "0x450"}, "--size 0x450: a side of 0"},
      {{"--screen", "axb"}, "--screen axb: not of the form WxH with whole numbers up to 16384"},
      {{"--screen", "20000x10"}, "--screen 20000x10: not of the form WxH with whole numbers up to 16384"},
      {{"--bundle", missing.c_str()}, "--bundle " + missing + ": No such file or directory"},
      {{"--bundle", file.c_str()}, "--bundle " + file + ": not a folder"},
      {{"--documents", ""}, "--documents : an empty name"},
      {{"--screenshot", "out.jpg"}, "--screenshot out.jpg: not a name ending in .png"},
      {{"--screenshot", "out"}, "--screenshot out: not a name ending in .png"},
      {{"--screenshot", ".png"}, "--screenshot .png: not a name ending in .png"},
      {{"--fullscreen"}, "--fullscreen: not an option"},
      {{"bundle"}, "bundle: not an option"},
      {{"--headless", "--size"}, "--size: needs a value (WxH)"},
      {{"--interface", "127.0.0"}, "--interface 127.0.0: not a dotted IPv4 address"},
      {{"--interface", "127.0.0.1"}, "--interface 127.0.0.1: never reported as the device's own"},
      {{"--broadcast", "::1"}, "--broadcast ::1: not a dotted IPv4 address"},
      {{"--seed", "12a"}, "--seed 12a: not a number"},
      {{"--seed", "9223372036854775808"}, "--seed 9223372036854775808: outside the 64-bit range"},
      {{"--seed"}, "--seed: needs a value (S)"},
      {{"--game-center", "yes"}, "--game-center yes: not signed-in or signed-out"},
      {{"--game-center"}, "--game-center: needs a value (signed-in|signed-out)"},
  };
  // Each case parses on its own into a fresh config, so one case's options cannot leak into the
  // next; the error must match the expected text exactly.
  for (const Case& c : cases) {
    Parsed p = parse(c.args);
    EXPECT_EQ(p.outcome, OptionsOutcome::kRefused) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

// A valid address and a valid key file are read in together, and the key file must survive the
// whitespace around the key text.
TEST(OptionsTest, TheServiceTakesAnHttpAddressAndAKeyFile) {
  TempDir dir;
  const TestRsaKey key(2048);
  // Leading blanks, a newline and a trailing CRLF around the key text must be trimmed:
  // serviceKeyText is expected to equal the bare text.
  dir.write("key", "\n  " + key.publicText() + "\r\n");
  const std::string keyFile = dir.file("key");
  Parsed p = parse({"--service-url", "https://127.0.0.1:8443/api/", "--service-key", keyFile.c_str()});
  ASSERT_EQ(p.outcome, OptionsOutcome::kRun) << p.error;
  EXPECT_EQ(p.config.serviceUrl, "https://127.0.0.1:8443/api");
  EXPECT_EQ(p.config.serviceKeyText, key.publicText());
  EXPECT_EQ(parse({"--service-url", "HTTP://127.0.0.1"}).config.serviceUrl, "HTTP://127.0.0.1");
  EXPECT_TRUE(parse({}).config.serviceUrl.empty());
  const std::string help = ovix_platform::optionsHelp();
  EXPECT_NE(help.find("--service-url URL"), std::string::npos);
  EXPECT_NE(help.find("--service-key FILE"), std::string::npos);
}

// Checks that addresses other than http or https, or with a query or fragment, and key files that
// are broken or too weak are each refused with their own reason.
TEST(OptionsTest, TheServiceRefusesOtherSchemesQueriesAndWeakOrBrokenKeys) {
  TempDir dir;
  const TestRsaKey small(1024);
  // A 2048-bit key supplies valid text, which the files below cut or alter into broken keys.
  const std::string modulus = TestRsaKey(2048).publicText();
  dir.write("small", small.publicText());
  dir.write("garbled", "not a key at all");
  // Everything from the first '.' on is cut away, leaving a key with no exponent part.
  dir.write("nodot", modulus.substr(0, modulus.find('.')));
  dir.write("negative", "gAAA" + modulus.substr(4));  // the modulus's first byte turned to 0x80
  dir.write("empty", std::string(" \n"));
  const std::string smallFile = dir.file("small"), garbled = dir.file("garbled"),
                    nodot = dir.file("nodot"), negative = dir.file("negative"),
                    empty = dir.file("empty"), missing = dir.file("missing");
  struct Case {
    std::vector<const char*> args;
    std::string error;
  };
  // The key checks run in a fixed order of reasons: the file is read, then its shape is checked,
  // then it must not be empty, then the sign of the modulus, then its size. A 1024-bit key is well
  // formed but below the 2048-bit minimum.
  const Case cases[] = {
      {{"--service-url", "ftp://127.0.0.1/x"}, "--service-url ftp://127.0.0.1/x: not an http or https address"},
      {{"--service-url", "http://127.0.0.1/x?a=1"}, "--service-url http://127.0.0.1/x?a=1: a query or fragment"},
      {{"--service-url", "http://127.0.0.1/x#top"}, "--service-url http://127.0.0.1/x#top: a query or fragment"},
      {{"--service-url", "http:///x"}, "--service-url http:///x: no host"},
      {{"--service-url", "http://a b/"}, "--service-url http://a b/: a blank, control or non-ASCII character"},
      {{"--service-key", missing.c_str()}, "--service-key " + missing + ": No such file or directory"},
      {{"--service-key", garbled.c_str()}, "--service-key " + garbled + ": not Base64 modulus '.' Base64 exponent"},
      {{"--service-key", nodot.c_str()}, "--service-key " + nodot + ": not Base64 modulus '.' Base64 exponent"},
      {{"--service-key", empty.c_str()}, "--service-key " + empty + ": an empty file"},
      {{"--service-key", negative.c_str()}, "--service-key " + negative + ": a modulus that is not positive"},
      {{"--service-key", smallFile.c_str()},
       "--service-key " + smallFile + ": a 1024-bit modulus; at least 2048 bits are needed"},
  };
  // As above, each case is parsed alone and must be refused with exactly its expected message.
  for (const Case& c : cases) {
    Parsed p = parse(c.args);
    EXPECT_EQ(p.outcome, OptionsOutcome::kRefused) << c.error;
    EXPECT_EQ(p.error, c.error);
  }
}

}  // namespace
}  // namespace ovix_test
