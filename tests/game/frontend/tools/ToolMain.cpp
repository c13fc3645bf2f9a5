/*
 * Prepares a tool process, checks its argument count, registers the runtime's libraries, strings
 * and classes, runs the body, then turns any failure it recorded into the exit status.
 */
#include "tests/game/frontend/tools/ToolMain.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "platform/linux/Libraries.h"
#include "runtime/ClassRegistry.h"
#include "runtime/StringConstants.h"
#include "tests/support/TestProcess.h"

namespace ovix_test {

int runTool(int argc, char** argv, int arguments, const char* usage,
            const std::function<void(char** argv)>& body) {
  prepareTestProcess();
  // Removes the framework's own flags from argc and argv first, so they don't count as arguments.
  testing::InitGoogleTest(&argc, argv);
  if (argc != arguments + 1) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    return 2;
  }
  ovix_platform::registerLibraries();
  initStringConstants();
  initClassRegistry();
  body(argv);
  // Failures added outside any test, as the body's are, land in the ad hoc result.
  return testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed() ? 1 : 0;
}

}  // namespace ovix_test
