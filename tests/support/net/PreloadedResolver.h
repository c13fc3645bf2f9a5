// Tests whose host-name look-ups must be slow, or counted, run again as a child process
// of their own test program with the loopback resolver (LoopbackResolver.cpp) preloaded:
// every name then resolves to 127.0.0.1 after a chosen delay and no name server is
// asked. The parent test starts the child and checks that its one test passed; the
// child's test, disabled so that only its parent runs it, reads the resolver's counts.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace ovix_test {

class PreloadedResolver {
 public:
  // In a child started by runWithPreloadedResolver: its resolver, the loopback guard told
  // that any name may be looked up. Elsewhere none: the test is its parent's to run.
  static std::optional<PreloadedResolver> find();

  // Look-ups asked for so far, and those still waiting out their delay.
  int started() const { return started_(); }
  int running() const { return running_(); }
  // Waits, within `limit`, until no look-up is under way, so that the process ends with
  // no thread inside the resolver; false when one still is.
  bool waitUntilIdle(std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

 private:
  int (*started_)() = nullptr;
  int (*running_)() = nullptr;
};

// Runs the one test `testName` ("Suite.Name", disabled ones too) of this program in a
// child process whose look-ups take `delay` each. Empty when that test passed there; else what went wrong,
// with the child's output.
std::string runWithPreloadedResolver(const std::string& testName, std::chrono::milliseconds delay);

}  // namespace ovix_test
