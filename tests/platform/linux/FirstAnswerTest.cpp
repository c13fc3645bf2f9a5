// The answer to the first-start question is on disk as soon as it is given: a run killed
// (SIGKILL, so nothing is saved on the way out) in the frame after the answer still
// leaves record 0, and the next start goes straight to the first screen. The killed run
// is this test program again, run as a child with the documents folder in its
// environment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <cstdlib>
#include <string>

#include "engine/ui/DialogScreen.h"
#include "game/core/App.h"
#include "game/frontend/MainMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace ovix_test {
namespace {

constexpr const char* kDocumentsVariable = "OVIX_TEST_FIRST_ANSWER_DOCUMENTS";

template <class Screen>
bool showing() {
  game_App__ref app = game_App::instance.ref();
  return app && isInstanceOf<Screen>(app->current);
}

// The child's part: boots over the given folder, answers "yes" with the fire key and is
// killed in the next frame. Disabled, so that only the test below runs it.
TEST(FirstAnswerTest, DISABLED_ChildAnswersAndIsKilled) {
  const char* documents = std::getenv(kDocumentsVariable);
  ASSERT_TRUE(documents) << "only FirstAnswerTest.TheAnswerSurvivesAKillRightAfterIt runs it, with "
                         << kDocumentsVariable << " set";
  PlatformHost host;
  host.defaultApplication = true;
  host.config.documentsFolder = documents;
  ASSERT_TRUE(host.boot());
  ASSERT_GE(host.framesUntil([] { return showing<ovix_DialogScreen>(); }, 400), 0);
  host.frames(20);
  host.key(ovix_platform::keys::kFire, true);
  host.frames(1);
  ASSERT_TRUE(game_App::instance->getSetting(game_App::kFirstStartAnswer));
  host.frames(1);
  kill(getpid(), SIGKILL);
}

TEST(FirstAnswerTest, TheAnswerSurvivesAKillRightAfterIt) {
  TempDir documents;
  setenv(kDocumentsVariable, documents.path().c_str(), 1);
  ChildProcess child("/proc/self/exe", {"--gtest_also_run_disabled_tests",
                                        "--gtest_filter=FirstAnswerTest.DISABLED_ChildAnswersAndIsKilled"});
  unsetenv(kDocumentsVariable);
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.wait(kLongHangGuardMs), -1) << "the child ended by itself";
  ASSERT_TRUE(std::filesystem::exists(documents.file("RMS0")));

  PlatformHost host;
  host.defaultApplication = true;
  host.config.documentsFolder = documents.path();
  ASSERT_TRUE(host.boot());
  ASSERT_GT(host.framesUntil(
                [] { return showing<game_MainMenuScreen>() || showing<ovix_DialogScreen>(); },
                400),
            0);
  EXPECT_TRUE(showing<game_MainMenuScreen>()) << "the question came back";
  EXPECT_FALSE(game_App::newPlayer);
  EXPECT_TRUE(game_App::instance->getSetting(game_App::kFirstStartAnswer));
}

}  // namespace
}  // namespace ovix_test
