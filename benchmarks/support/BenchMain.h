// Start-up hooks of benchmark programs: a library's benchmarks register its static
// initialisers here so that the shared main hands them to the class registry.
#pragma once

#include <vector>

namespace ovix_bench {
std::vector<void (*)()>& startupHooks();

struct StartupHook {
  explicit StartupHook(void (*hook)()) { startupHooks().push_back(hook); }
};
}  // namespace ovix_bench
