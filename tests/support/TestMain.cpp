// Every test program starts the runtime as the platform does: string constants, then the
// class registry with the static initialisers of the libraries the program links.
#include <gtest/gtest.h>

#include "runtime/ClassRegistry.h"
#include "runtime/StringConstants.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestProcess.h"

namespace ovix_test {
std::vector<void (*)()>& startupHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace ovix_test

int main(int argc, char** argv) {
  ovix_test::prepareTestProcess();
  testing::InitGoogleTest(&argc, argv);
  for (auto hook : ovix_test::startupHooks()) hook();
  initStringConstants();
  initClassRegistry();
  return RUN_ALL_TESTS();
}
