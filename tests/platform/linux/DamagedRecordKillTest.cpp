// A record 0 whose campaign block holds a value no save writes, read by a run that is
// killed (SIGKILL, so nothing is saved on the way out) in the frame of the load: the
// record was set aside and written again from what was read before the kill, so the next
// start goes to the main menu with the options and the versus profile behind the refused
// block, and no first-start question. The killed run is this test program again, run as a
// child with the documents folder in its environment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/ui/DialogScreen.h"
#include "game/core/App.h"
#include "game/core/RecordStore.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/VersusScreen.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"

namespace ovix_test {
namespace {

constexpr const char* kDamagedRecordDocuments = "OVIX_TEST_DAMAGED_RECORD_DOCUMENTS";

template <class Screen>
bool gameShowing() {
  game_App__ref app = game_App::instance.ref();
  return app && isInstanceOf<Screen>(app->current);
}

std::unique_ptr<PlatformHost> bootGame(const std::string& documents) {
  auto host = std::make_unique<PlatformHost>();
  host->defaultApplication = true;
  host->config.documentsFolder = documents;
  EXPECT_TRUE(host->boot());
  EXPECT_GE(host->framesUntil([] { return game_App::settingsLoaded; }, 30), 0);
  return host;
}

// The child's part: boots over the given folder and is killed in the frame that loaded
// the settings. Disabled, so that only the test below runs it.
TEST(DamagedRecordKillTest, DISABLED_ChildLoadsAndIsKilled) {
  const char* documents = std::getenv(kDamagedRecordDocuments);
  ASSERT_TRUE(documents) << "only DamagedRecordKillTest.WhatWasReadSurvivesAKillRightAfterTheLoad "
                         << "runs it, with " << kDamagedRecordDocuments << " set";
  auto host = bootGame(documents);
  ASSERT_TRUE(game_App::settingsLoaded);
  kill(getpid(), SIGKILL);
}

TEST(DamagedRecordKillTest, WhatWasReadSurvivesAKillRightAfterTheLoad) {
  TempDir documents;
  std::vector<uint8_t> damaged;
  {
    // A first start makes the device's key; record 0 is then written as a returning
    // player's, the campaign's streak 11 (no save holds more than 10), 7 versus wins.
    auto host = bootGame(documents.path());
    auto store = make<game_RecordStore>(game_App::kRecordCapacity);
    ovix_DataBuffer__ref out = store->begin();
    for (jint option : {40, 30, 0xDF, 0, 0}) out->writeByte(option);
    const jint campaignAt = out->getPosition();
    game_CampaignScreen::instance->saveProgress(out);
    store->bytes->data[campaignAt + 4] = 11;
    game_VersusScreen::instance->wins = 7;
    game_VersusScreen::instance->writeProfile(out);
    ASSERT_TRUE(store->save(game_App::kSettingsRecord));
    damaged = documents.read("RMS0");
  }
  // Whatever the first start's end did, the next one finds the damaged record.
  documents.write("RMS0", damaged);

  setenv(kDamagedRecordDocuments, documents.path().c_str(), 1);
  ChildProcess child("/proc/self/exe", {"--gtest_also_run_disabled_tests",
                                        "--gtest_filter=DamagedRecordKillTest.DISABLED_ChildLoadsAndIsKilled"});
  unsetenv(kDamagedRecordDocuments);
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.wait(kLongHangGuardMs), -1) << "the child ended by itself";
  EXPECT_TRUE(std::filesystem::exists(documents.file("RMS0.bad-1")));
  ASSERT_TRUE(std::filesystem::exists(documents.file("RMS0"))) << "what was read is gone";

  auto host = bootGame(documents.path());
  ASSERT_GT(host->framesUntil(
                [] { return gameShowing<game_MainMenuScreen>() || gameShowing<ovix_DialogScreen>(); }, 400),
            0);
  EXPECT_TRUE(gameShowing<game_MainMenuScreen>()) << "the question came back";
  EXPECT_FALSE(game_App::newPlayer);
  EXPECT_EQ(game_App::musicVolume, 40);
  EXPECT_EQ(game_App::soundVolume, 30);
  EXPECT_EQ(game_VersusScreen::instance->wins, 7) << "the profile behind the refused block";
  EXPECT_EQ(game_CampaignScreen::instance->streak, 0) << "a new campaign";
  EXPECT_FALSE(std::filesystem::exists(documents.file("RMS0.bad-2"))) << "the rewrite reads whole";
}

}  // namespace
}  // namespace ovix_test
