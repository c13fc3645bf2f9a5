// A record 0 whose campaign block holds a value no save writes, read by a run that is
// killed (SIGKILL, so nothing is saved on the way out): once in the gap between setting
// the record aside and writing it again from what was read, once in the frame after the
// load. Either way the next start goes to the main menu with the options and the versus
// profile behind the refused block, and no first-start question. The killed run is this
// test program again, run as a child with the documents folder in its environment.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/core/RecordBackend.h"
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
// Set when the child is to be killed as soon as the record has been set aside.
constexpr const char* kKillAfterSetAside = "OVIX_TEST_KILL_AFTER_SET_ASIDE";

// The platform's record files, with the process killed right after a record is set aside:
// before anything is written again.
class KillAfterSetAside final : public RecordBackend {
 public:
  explicit KillAfterSetAside(RecordBackend& inner) : inner_(inner) {}
  std::optional<std::vector<uint8_t>> loadRecord(int32_t record) override { return inner_.loadRecord(record); }
  bool saveRecord(int32_t record, const uint8_t* bytes, size_t length) override {
    return inner_.saveRecord(record, bytes, length);
  }
  void setAsideRecord(int32_t record, std::string_view why) override {
    inner_.setAsideRecord(record, why);
    kill(getpid(), SIGKILL);
  }
  bool md5(const uint8_t* bytes, size_t length, uint8_t digest[16]) override {
    return inner_.md5(bytes, length, digest);
  }

 private:
  RecordBackend& inner_;
};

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
// the settings, or inside it once the record is set aside. Disabled, so that only the
// test below runs it.
TEST(DamagedRecordKillTest, DISABLED_ChildLoadsAndIsKilled) {
  const char* documents = std::getenv(kDamagedRecordDocuments);
  ASSERT_TRUE(documents) << "only DamagedRecordKillTest.WhatWasReadSurvivesAKillDuringOrAfterTheLoad "
                         << "runs it, with " << kDamagedRecordDocuments << " set";
  auto host = std::make_unique<PlatformHost>();
  host->defaultApplication = true;
  host->config.documentsFolder = documents;
  ASSERT_TRUE(host->boot());
  std::optional<KillAfterSetAside> killer;
  if (std::getenv(kKillAfterSetAside)) setRecordBackend(&killer.emplace(recordBackend()));
  ASSERT_GE(host->framesUntil([] { return game_App::settingsLoaded; }, 30), 0);
  ASSERT_FALSE(killer.has_value()) << "the record was not set aside";
  kill(getpid(), SIGKILL);
}

TEST(DamagedRecordKillTest, WhatWasReadSurvivesAKillDuringOrAfterTheLoad) {
  for (const bool inTheGap : {true, false}) {
    SCOPED_TRACE(inTheGap ? "killed between the set-aside and the write" : "killed after the load");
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
    if (inTheGap) setenv(kKillAfterSetAside, "1", 1);
    ChildProcess child("/proc/self/exe", {"--gtest_also_run_disabled_tests",
                                          "--gtest_filter=DamagedRecordKillTest.DISABLED_ChildLoadsAndIsKilled"});
    unsetenv(kDamagedRecordDocuments);
    unsetenv(kKillAfterSetAside);
    ASSERT_TRUE(child.started());
    EXPECT_EQ(child.wait(kLongHangGuardMs), -1) << "the child ended by itself";
    EXPECT_EQ(documents.read("RMS0.bad-1"), damaged);
    ASSERT_TRUE(std::filesystem::exists(documents.file("RMS0"))) << "the record is gone";
    EXPECT_EQ(documents.read("RMS0") == damaged, inTheGap);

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
    // Refused again after a kill in the gap, the record is the copy already kept.
    EXPECT_FALSE(std::filesystem::exists(documents.file("RMS0.bad-2")));
    EXPECT_NE(documents.read("RMS0"), damaged) << "written again";
  }
}

}  // namespace
}  // namespace ovix_test
