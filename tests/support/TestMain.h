// Start-up hooks of test programs: a library's tests register its static initialisers
// here so that the shared main hands them to the class registry.
#pragma once

#include <vector>

namespace ovix_test {
std::vector<void (*)()>& startupHooks();

struct StartupHook {
  explicit StartupHook(void (*hook)()) { startupHooks().push_back(hook); }
};
}  // namespace ovix_test
