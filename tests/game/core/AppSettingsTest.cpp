// The settings record as the application saves and loads it: record 0's option bytes
// and blocks and record 4 through the hooks, the record versions, when a pause writes,
// and what a failed write, an oversized payload or an unreadable record leave behind.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "engine/core/DataBuffer.h"
#include "engine/core/System.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "game/core/RecordStore.h"
#include "tests/game/core/AppFixture.h"

namespace {

using ovix_test::AppTest;
using ovix_test::encipherRecord;
using ovix_test::plainRecord;
using Trace = std::vector<std::string>;

using AppSettingsTest = AppTest;

// While it lives no file may grow past 512 bytes (a record takes more) and the signal
// that the limit raises is ignored: a write fails part-way, as on a full disk.
class SmallFileSizeLimit {
 public:
  SmallFileSizeLimit() : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit small = saved_;
    small.rlim_cur = 512;
    set_ = setrlimit(RLIMIT_FSIZE, &small) == 0;
  }
  ~SmallFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  SmallFileSizeLimit(const SmallFileSizeLimit&) = delete;
  SmallFileSizeLimit& operator=(const SmallFileSizeLimit&) = delete;
  bool set() const { return set_; }

 private:
  void (*previousHandler_)(int);
  rlimit saved_{};
  bool set_ = false;
};

// The settings as a later run finds them: everything reset, then loaded.
void reload() {
  game_App::resetState();
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(1, 100);
  game_App__ref app = make<game_App>();
  app->loadSettings();
}

TEST_F(AppSettingsTest, Record0RoundTripsThroughTheHooks) {
  app->loadSettings();
  EXPECT_TRUE(game_App::newPlayer);
  EXPECT_EQ(fakes.trace, (Trace{"loadProgress null v7", "readProfile null v7"}));
  EXPECT_EQ(game_App::settingsFlags, -1);
  EXPECT_EQ(game_App::musicVolume, 100);

  game_App::musicVolume = 40;
  game_App::soundVolume = 0;
  game_App::settingsFlags = 0x2A;
  game_App::extraFlags1 = -2;
  game_App::extraFlags2 = 0x10;
  fakes.progress = 123456789;
  fakes.profile = -321;
  app->setSettingsDirty();
  fakes.trace.clear();
  ASSERT_TRUE(app->saveSettings());
  EXPECT_FALSE(app->settingsDirty);
  EXPECT_EQ(fakes.trace, (Trace{"saveProgress", "writeProfile"}));
  // Without an online service, record 4 is not written.
  EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});

  fakes.progress = 0;
  fakes.profile = 0;
  fakes.trace.clear();
  reload();
  EXPECT_FALSE(game_App::newPlayer);
  EXPECT_EQ(fakes.trace, (Trace{"loadProgress reader@14 v7", "readProfile reader@18 v7"}));
  EXPECT_EQ(fakes.progress, 123456789);
  EXPECT_EQ(fakes.profile, -321);
  EXPECT_EQ(game_App::musicVolume, 40);
  EXPECT_EQ(game_App::soundVolume, 0);
  EXPECT_EQ(ovix_System::getVolume(0), 40);
  EXPECT_EQ(ovix_System::getVolume(1), 0);
  EXPECT_EQ(game_App::settingsFlags, 0x2A);
  EXPECT_EQ(game_App::extraFlags1, -2);
  EXPECT_EQ(game_App::extraFlags2, 0x10);
}

TEST_F(AppSettingsTest, Record4RoundTripsThroughTheOnlineService) {
  fakes.withOnlineService();
  app->loadSettings();
  EXPECT_EQ(fakes.appId, "ovix-game");
  EXPECT_EQ(fakes.trace[0], "createOnlineService");
  EXPECT_EQ(fakes.trace[1], "loadOnline null");
  fakes.online = "session token";
  ASSERT_TRUE(app->saveSettings());
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS4"}));

  fakes.online.clear();
  fakes.trace.clear();
  reload();
  EXPECT_EQ(fakes.trace[1], "loadOnline reader@9");
  EXPECT_EQ(fakes.online, "session token");
}

// Option bits keep only their low byte, sign-extended; bit 0x20 is stored inverted; the
// tutorial bit (4) of records older than version 3 is cleared; the extra bytes exist
// from version 6 and the profile block from version 4.
TEST_F(AppSettingsTest, OptionBytesOfEveryRecordVersion) {
  const struct {
    jint version;
    std::vector<uint8_t> payload;  // volumes, flags, [extra bytes,] progress int, [profile]
    jint flags;
    jint extra1;
    Trace trace;
  } cases[] = {
      {7, {50, 60, 0xDF, 1, 2, 0, 0, 0, 9, 0, 7}, -1, 1,
       {"loadProgress reader@14 v7", "readProfile reader@18 v7"}},
      {7, {50, 60, 0x20, 1, 2, 0, 0, 0, 9, 0, 7}, 0, 1,
       {"loadProgress reader@14 v7", "readProfile reader@18 v7"}},
      {7, {50, 60, 0x5F, 0, 0, 0, 0, 0, 9, 0, 7}, 0x7F, 0,
       {"loadProgress reader@14 v7", "readProfile reader@18 v7"}},
      {2, {50, 60, 0x20, 0, 0, 0, 9}, 0, 0, {"loadProgress reader@12 v2", "readProfile null v7"}},
      {3, {50, 60, 0x20, 0, 0, 0, 9}, 0, 0, {"loadProgress reader@12 v3", "readProfile null v7"}},
      {2, {50, 60, 0x24, 0, 0, 0, 9}, 0, 0, {"loadProgress reader@12 v2", "readProfile null v7"}},
      {3, {50, 60, 0x24, 0, 0, 0, 9}, 4, 0, {"loadProgress reader@12 v3", "readProfile null v7"}},
      {5, {50, 60, 0x24, 0, 0, 0, 9, 0, 7}, 4, 0,
       {"loadProgress reader@12 v5", "readProfile reader@16 v5"}},
      {6, {50, 60, 0x24, 3, 4, 0, 0, 0, 9, 0, 7}, 4, 3,
       {"loadProgress reader@14 v6", "readProfile reader@18 v6"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + ", flags byte " +
                 std::to_string(c.payload[2]));
    folder.write("RMS0", encipherRecord(plainRecord(c.payload, c.version)));
    fakes.trace.clear();
    fakes.progress = 0;
    reload();
    EXPECT_FALSE(game_App::newPlayer);
    EXPECT_EQ(game_App::musicVolume, 50);
    EXPECT_EQ(game_App::soundVolume, 60);
    EXPECT_EQ(game_App::settingsFlags, c.flags);
    EXPECT_EQ(game_App::extraFlags1, c.extra1);
    EXPECT_EQ(fakes.progress, 9);
    EXPECT_EQ(fakes.trace, c.trace);
    EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});
  }
}

TEST_F(AppSettingsTest, FlagsAreStoredAsTheirLowByteWithBit5Inverted) {
  app->loadSettings();
  for (auto [flags, stored] : {std::pair{-1, 0xDF}, {0, 0x20}, {0x120, 0x00}}) {
    game_App::settingsFlags = flags;
    ASSERT_TRUE(app->saveSettings());
    EXPECT_EQ(ovix_test::decipherRecord(folder.read("RMS0"))[11], stored) << flags;
  }
}

TEST_F(AppSettingsTest, APauseSavesOnlyLoadedAndChangedSettings) {
  app->setSettingsDirty();
  app->pause();  // not loaded: the defaults must not replace a stored record
  EXPECT_TRUE(folder.files().empty());
  EXPECT_FALSE(app->saveSettings());

  app->loadSettings();
  app->pause();  // loaded, nothing changed
  EXPECT_TRUE(folder.files().empty());

  app->setSetting(game_App::kFirstStartAnswer, false);
  app->pause();
  EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});
  EXPECT_FALSE(app->settingsDirty);
}

// A write that fails (here the file-size limit, as the file tests do) keeps the old file
// and the dirty flag; the next pause tries again.
TEST_F(AppSettingsTest, AFailedWriteKeepsTheOldFileAndTheDirtyFlag) {
  app->loadSettings();
  ASSERT_TRUE(app->saveSettings());
  const std::vector<uint8_t> old = folder.read("RMS0");

  app->setSetting(game_App::kRateOffer, false);
  bool savedDirectly = true;
  {
    SmallFileSizeLimit full;
    ASSERT_TRUE(full.set());
    app->pause();
    savedDirectly = app->saveSettings();
  }

  EXPECT_FALSE(savedDirectly);
  EXPECT_TRUE(app->settingsDirty);
  EXPECT_EQ(folder.read("RMS0"), old);
  EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});

  app->pause();
  EXPECT_FALSE(app->settingsDirty);
  EXPECT_NE(folder.read("RMS0"), old);
}

// A direct save (the campaign's after a battle) of a change nothing marked dirty: when
// its write fails, the next pause still writes the change.
TEST_F(AppSettingsTest, AFailedDirectSaveLeavesItsChangeToTheNextPause) {
  app->loadSettings();
  ASSERT_TRUE(app->saveSettings());
  ASSERT_FALSE(app->settingsDirty);
  const std::vector<uint8_t> old = folder.read("RMS0");
  fakes.progress = 77;
  {
    SmallFileSizeLimit full;
    ASSERT_TRUE(full.set());
    EXPECT_FALSE(app->saveSettings());
  }
  EXPECT_TRUE(app->settingsDirty);
  EXPECT_EQ(folder.read("RMS0"), old);

  app->pause();
  EXPECT_FALSE(app->settingsDirty);
  fakes.progress = 0;
  reload();
  EXPECT_EQ(fakes.progress, 77);
}

TEST_F(AppSettingsTest, APayloadLargerThanTheStoreIsRefusedAndKeepsTheOldFile) {
  app->loadSettings();
  ASSERT_TRUE(app->saveSettings());
  const std::vector<uint8_t> old = folder.read("RMS0");
  fakes.paddingBytes = 1024;
  app->setSettingsDirty();
  EXPECT_NO_THROW(app->pause());
  EXPECT_TRUE(app->settingsDirty);
  EXPECT_FALSE(app->saveSettings());
  EXPECT_EQ(folder.read("RMS0"), old);

  // The same for record 4, behind a record 0 that fits: never reported as saved, tried
  // again at every pause until it fits.
  fakes.paddingBytes = 0;
  fakes.withOnlineService();
  ASSERT_TRUE(app->saveSettings());
  const std::vector<uint8_t> old4 = folder.read("RMS4");
  fakes.online = std::string(1100, 'n');
  app->setSettingsDirty();
  app->pause();
  EXPECT_TRUE(app->settingsDirty);
  EXPECT_FALSE(app->saveSettings());
  EXPECT_TRUE(app->settingsDirty);
  EXPECT_EQ(folder.read("RMS4"), old4);
  fakes.online = "fits";
  app->pause();
  EXPECT_FALSE(app->settingsDirty);
  EXPECT_NE(folder.read("RMS4"), old4);
}

// A record the current defaults wrote ends after the option bytes. A later front-end's
// block loaders find it short: the options stay, the blocks start anew, and the record
// is set aside and written again at once.
TEST_F(AppSettingsTest, ARecordShorterThanItsBlocksKeepsTheOptionsAndIsSetAside) {
  game_Hooks::clear();
  app->loadSettings();
  game_App::musicVolume = 30;
  game_App::settingsFlags = 0x0F;
  ASSERT_TRUE(app->saveSettings());

  fakes.onlyBlockLoaders();
  fakes.trace.clear();
  reload();
  EXPECT_FALSE(game_App::newPlayer);
  EXPECT_EQ(game_App::musicVolume, 30);
  EXPECT_EQ(game_App::settingsFlags, 0x0F);
  EXPECT_EQ(fakes.trace, (Trace{"loadProgress reader@14 v7", "newGame", "clearProfile"}));
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1"}));
}

// A damaged block starts anew alone: a campaign block refused though read to its end
// leaves the profile behind it to be read, one cut short leaves none, a profile cut
// short costs only the profile. The record goes aside and what was read is written again
// before anything else runs, so that a run ended right after the load (no pause, no
// save of its own) leaves it for the next start.
TEST_F(AppSettingsTest, ADamagedBlockCostsOnlyItselfAndTheRecordIsWrittenAgainAtOnce) {
  const struct {
    const char* what;
    std::vector<uint8_t> blocks;  // behind the option bytes
    Trace loaded;
    int32_t progress;
    int16_t profile;
  } cases[] = {
      {"campaign refused, profile whole",
       {0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x2C},
       {"loadProgress reader@14 v7", "newGame", "readProfile reader@18 v7"}, 0, 300},
      {"campaign cut short", {0, 0, 9}, {"loadProgress reader@14 v7", "newGame", "clearProfile"},
       0, 0},
      {"profile cut short", {0, 0, 0, 9, 0x01},
       {"loadProgress reader@14 v7", "readProfile reader@18 v7", "clearProfile"}, 9, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(folder.docs());
    std::vector<uint8_t> payload = {50, 60, 0x2A, 3, 4};  // flags 0x0A, bit 5 stored inverted
    payload.insert(payload.end(), c.blocks.begin(), c.blocks.end());
    folder.write("RMS0", encipherRecord(plainRecord(payload)));
    fakes.trace.clear();
    fakes.progress = fakes.profile = 0;
    game_App::resetState();
    app = make<game_App>();
    app->loadSettings();
    Trace expected = c.loaded;
    expected.insert(expected.end(), {"saveProgress", "writeProfile"});
    EXPECT_EQ(fakes.trace, expected);
    EXPECT_FALSE(game_App::newPlayer);
    EXPECT_FALSE(app->settingsDirty);
    EXPECT_EQ(fakes.progress, c.progress);
    EXPECT_EQ(fakes.profile, c.profile);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1"}));

    // The next start, after no pause and no other save: what was read, nothing set aside.
    fakes.trace.clear();
    fakes.progress = fakes.profile = -5;
    reload();
    EXPECT_EQ(fakes.trace, (Trace{"loadProgress reader@14 v7", "readProfile reader@18 v7"}));
    EXPECT_FALSE(game_App::newPlayer);
    EXPECT_EQ(game_App::musicVolume, 50);
    EXPECT_EQ(game_App::soundVolume, 60);
    EXPECT_EQ(game_App::settingsFlags, 0x0A);
    EXPECT_EQ(game_App::extraFlags2, 4);
    EXPECT_EQ(fakes.progress, c.progress);
    EXPECT_EQ(fakes.profile, c.profile);
    EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1"}));
  }
}

// Missing, foreign or damaged: a new player, defaults, and nothing lost.
TEST_F(AppSettingsTest, ARefusedRecord0MakesANewPlayerAndIsKept) {
  folder.write("RMS0", encipherRecord(plainRecord({50, 60, 0}), u"another-device"));
  app->loadSettings();
  EXPECT_TRUE(game_App::newPlayer);
  EXPECT_EQ(game_App::settingsFlags, -1);
  EXPECT_EQ(game_App::musicVolume, 100);
  ASSERT_TRUE(app->saveSettings());
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1"}));
}

TEST_F(AppSettingsTest, AnUnreadableRecord4LeavesRecord0Alone) {
  fakes.withOnlineService();
  folder.write("RMS4", encipherRecord(plainRecord({0, 200})));  // a text longer than the record
  folder.write("RMS0", encipherRecord(plainRecord({50, 60, 0xDF, 0, 0, 0, 0, 0, 9, 0, 7})));
  app->loadSettings();
  EXPECT_FALSE(game_App::newPlayer);
  EXPECT_EQ(game_App::musicVolume, 50);
  EXPECT_EQ(fakes.progress, 9);
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS4", "RMS4.bad-1"}));
}

}  // namespace
