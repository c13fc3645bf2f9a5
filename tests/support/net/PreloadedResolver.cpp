#include "tests/support/net/PreloadedResolver.h"

#include <dlfcn.h>
#include <link.h>

#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/linux/net/NetGuard.h"
#include "tests/support/ChildProcess.h"

namespace ovix_build {
extern const char loopbackResolver[];
}

namespace ovix_test {
namespace {

constexpr const char* kDelayVariable = "OVIX_TEST_LOOKUP_DELAY_MS";

// The sanitizer runtimes this process loaded as shared libraries. They must stay first
// in a child's preload list: the address sanitizer refuses to start behind another
// library.
std::vector<std::string> sanitizerRuntimes() {
  std::vector<std::string> found;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
        const std::string_view file = path.substr(path.rfind('/') + 1);
        for (std::string_view runtime : {"libasan.", "libtsan.", "libclang_rt.asan", "libclang_rt.tsan"}) {
          if (file.starts_with(runtime)) static_cast<std::vector<std::string>*>(out)->emplace_back(path);
        }
        return 0;
      },
      &found);
  return found;
}

}  // namespace

std::optional<PreloadedResolver> PreloadedResolver::find() {
  if (!std::getenv(kDelayVariable)) return std::nullopt;
  PreloadedResolver r;
  r.started_ = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "ovix_test_lookups_started"));
  r.running_ = reinterpret_cast<int (*)()>(dlsym(RTLD_DEFAULT, "ovix_test_lookups_running"));
  // Without it the child's look-ups would reach the guard, which stops any name but
  // localhost: the parent then sees the child fail.
  if (!r.started_ || !r.running_) return std::nullopt;
  ovix_platform::setLookUpsAnsweredLocally(true);
  return r;
}

bool PreloadedResolver::waitUntilIdle(std::chrono::milliseconds limit) const {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (running() > 0) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::string runWithPreloadedResolver(const std::string& testName, std::chrono::milliseconds delay) {
  std::string preload;
  for (const std::string& runtime : sanitizerRuntimes()) preload += runtime + ":";
  preload += ovix_build::loopbackResolver;
  ChildProcess child("/proc/self/exe", {"--gtest_also_run_disabled_tests", "--gtest_filter=" + testName},
                     ChildProcess::Errors::kIntoOutput,
                     {"LD_PRELOAD=" + preload, std::string(kDelayVariable) + "=" + std::to_string(delay.count())});
  if (!child.started()) return "the child did not start";
  // A generous guard against a hang only: the child's own test bounds its frames.
  const int status = child.finish(180'000);
  std::string output;
  bool passed = false;
  for (const std::string& line : child.lines) {
    output += line + "\n";
    passed = passed || line.starts_with("[  PASSED  ] 1 test.");
  }
  if (status == 0 && passed) return {};
  return "the child's test did not pass (status " + std::to_string(status) +
         (child.timedOut ? ", timed out" : "") + "):\n" + output;
}

}  // namespace ovix_test
