// The program's application booting on the headless host from an empty documents folder:
// the splash and its six loading steps, the first-start question, the main menu after
// "yes", record 0 written at the pause; then a second boot that goes from
// the splash straight to the main screen with the answer and the volumes restored, and
// a window closed with changed settings, which saves them. The test host's wall clock is
// its manual clock, so the splash's waits take the same frames on every run; a headless
// run of the program keeps the real one.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/core/DataFile.h"
#include "engine/core/ScreenTransition.h"
#include "engine/core/Localization.h"
#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "engine/online/GameCenterConfig.h"
#include "engine/online/OnlineService.h"
#include "engine/online/ServiceSettings.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/SplashScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/core/RecordStore.h"
#include "game/frontend/MainMenuScreen.h"
#include "platform/linux/GameView.h"
#include "platform/linux/Options.h"
#include "platform/linux/Png.h"
#include "platform/linux/http/HttpConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/EventLog.h"
#include "tests/support/FrontendStatics.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"
#include "tools/bundle/ObjectTable.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// The screens that setCurrent ("fade to") and setCurrentRaw ("now") switched to, by
// class, in order; a fade ends in a switch of the second kind.
std::vector<std::string> g_switches;

void recordSwitch(const ovix_Displayable__ref& target, bool fade) {
  g_switches.push_back((fade ? "fade to " : "now ") +
                       javaStringToPlatformString(target->getClass()->getName()));
}

class GameBootTest : public testing::Test {
 protected:
  void SetUp() override {
    g_switches.clear();
    ovix_Display::switchObserver = &recordSwitch;
  }
  void TearDown() override { ovix_Display::switchObserver = nullptr; }

  // A host of the game over the test's documents folder.
  std::unique_ptr<PlatformHost> boot(bool gameCenterSignedIn = true) {
    auto host = std::make_unique<PlatformHost>();
    host->defaultApplication = true;
    host->config.documentsFolder = documents.path();
    host->config.gameCenterSignedIn = gameCenterSignedIn;
    host->config.windowWidth = 960;
    host->config.windowHeight = 540;
    EXPECT_TRUE(host->boot());
    return host;
  }
  static game_App__ref app() { return game_App::instance.ref(); }
  // The demo's Game Center catalogue, current once the game data is read.
  static void expectDemoCatalogue() {
    ovix_GameCenterConfig__ref catalogue = ovix_GameCenterService::getConfig();
    ASSERT_TRUE(catalogue);
    ovix_Leaderboard__ref score = catalogue->findLeaderboard(ovix_bundlegen::kCampaignScoreLeaderboard);
    ASSERT_TRUE(score);
    EXPECT_EQ(javaStringToPlatformString(score->identifier), ovix_bundlegen::kCampaignScoreIdentifier);
    for (const auto& a : ovix_bundlegen::kDemoAchievements) {
      ASSERT_TRUE(catalogue->findAchievement(a.id));
      EXPECT_EQ(catalogue->findAchievement(a.id)->target, ovix_bundlegen::kAchievementTarget);
    }
  }
  // A sign-in through the system facade's service, which the stand-in answers as the
  // configuration says, heard at the next frame.
  static std::vector<jint> signInEvents(PlatformHost& host) {
    ovix_EventSource__ref service = ovix_System::getGameCenter();
    if (!isInstanceOf<ovix_GameCenter>(service)) return {};
    auto log = make<EventLog>();
    service->addListener(log);
    ref_cast<ovix_GameCenter__ref>(service)->nativeAuthenticate();
    const size_t inside = log->events.size();
    host.frames(1);
    service->removeListener(log);
    return inside == 0 ? log->ids() : std::vector<jint>{-1};
  }
  template <class Screen>
  static bool showing() {
    ovix_Display__ref display = app();
    return display && isInstanceOf<Screen>(display->current);
  }
  static void screenshot(PlatformHost& host, const std::string& name) {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(host.view().readPixels(rgba, w, h));
    std::filesystem::create_directories(ovix_build::screenshotDir);
    const std::string png = std::string(ovix_build::screenshotDir) + "/" + name + ".png";
    EXPECT_TRUE(ovix_platform::writePng(png, w, h, rgba)) << png;
  }
  bool hasRecord0() const { return std::filesystem::exists(documents.file("RMS0")); }

  TempDir documents;
};

TEST_F(GameBootTest, FirstStartThenAReturningPlayer) {
  {
    auto host = boot();
    ASSERT_TRUE(app());
    EXPECT_TRUE(showing<ovix_SplashScreen>());
    // The six steps run one a frame while the first picture shows.
    EXPECT_EQ(host->framesUntil([] { return game_App::settingsLoaded; }, 30), 6);
    EXPECT_EQ(app()->loadingStep, game_App::kLoadingSteps);
    EXPECT_TRUE(game_App::newPlayer);
    EXPECT_EQ(game_App::settingsFlags, -1);
    expectDemoCatalogue();
    EXPECT_EQ(signInEvents(*host), std::vector<jint>{ovix_GameCenter::kSignedIn});
    // The first picture a third of the screen wide on white, then the second over all of
    // it.
    const Rgba white{255, 255, 255, 255};
    EXPECT_TRUE(near(host->pixel(10, 10), white, 0)) << toString(host->pixel(10, 10));
    auto splash = ref_cast<ovix_SplashScreen__ref>(app()->current);
    ASSERT_GE(host->framesUntil([&] { return splash->state == ovix_SplashScreen::kWaiting; }, 120), 0);
    host->frames(1);  // one that draws its picture
    EXPECT_FALSE(near(host->pixel(10, 10), white, 8)) << toString(host->pixel(10, 10));

    // The rest of the splash's 3501 ms, then the question fades in.
    ASSERT_GT(host->framesUntil([] { return showing<ovix_DialogScreen>(); }, 200), 90);
    host->frames(20);
    EXPECT_EQ(g_switches, (std::vector<std::string>{"now ovix.SplashScreen", "fade to ovix.DialogScreen",
                                                    "now ovix.DialogScreen"}));
    screenshot(*host, "boot-first-start-question");
    EXPECT_FALSE(hasRecord0());

    auto question = ref_cast<ovix_DialogScreen__ref>(app()->current);
    ovix_WidgetRoot__ref root = question->getRoot();
    host->tap(root->getChild(root->getChildCount() - 1), 2);  // "yes", the right-hand button
    ASSERT_GE(host->framesUntil([] { return showing<game_MainMenuScreen>(); }, 60), 0);
    host->frames(20);
    screenshot(*host, "boot-main-menu");
    EXPECT_TRUE(app()->getSetting(game_App::kFirstStartAnswer));
    // The answer is saved as it is given; the main menu's Game Center sign-in then sets
    // the signed-in flag, which waits for the pause.
    EXPECT_TRUE(hasRecord0());
    EXPECT_TRUE(app()->getSetting(game_MainMenuScreen::kGameCenterSignedIn));
    // The main menu starts the menu music, the bundle's track at its pinned entry.
    EXPECT_TRUE(app()->music);
    EXPECT_EQ(javaStringToPlatformString(ovix_DataFile::getName(game_App::kMenuMusic)),
              "music/theme.ogg");

    // The settings screen's way of changing the volumes; the pause saves them.
    ovix_System::setVolume(0, 40);
    ovix_System::setVolume(1, 70);
    app()->applyVolumesNow();
    app()->setSettingsDirty();
    host->view().onPause();
    EXPECT_FALSE(app()->settingsDirty);
    host->view().onResume();
    host->frames(2);
    EXPECT_TRUE(host->runFailure().empty());
  }
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(1, 100);
  g_switches.clear();

  auto host = boot(false);
  ASSERT_GT(host->framesUntil([] { return showing<game_MainMenuScreen>(); }, 400), 150);
  expectDemoCatalogue();
  // The answer to this sign-in, and to the main menu's at the end of its first fade.
  EXPECT_EQ(signInEvents(*host),
            (std::vector<jint>{ovix_GameCenter::kNotSignedIn, ovix_GameCenter::kNotSignedIn}));
  EXPECT_EQ(g_switches, (std::vector<std::string>{"now ovix.SplashScreen", "fade to game.MainMenuScreen",
                                                  "now game.MainMenuScreen"}));
  EXPECT_FALSE(game_App::newPlayer);
  EXPECT_TRUE(app()->getSetting(game_App::kFirstStartAnswer));
  // Every flag as saved but the Game Center one, which "not signed in" cleared.
  EXPECT_EQ(game_App::settingsFlags, ~game_MainMenuScreen::kGameCenterSignedIn);
  EXPECT_EQ(game_App::musicVolume, 40);
  EXPECT_EQ(game_App::soundVolume, 70);
  EXPECT_EQ(ovix_System::getVolume(0), 40);
  EXPECT_EQ(ovix_System::getVolume(1), 70);

  // Closing the window with changed settings saves them.
  app()->setSetting(game_App::kLinkPrompt, false);
  host.reset();
  game_RecordStore__ref store = make<game_RecordStore>(game_App::kRecordCapacity);
  ovix_DataBuffer__ref reader = store->load(0);
  ASSERT_TRUE(reader);
  reader->skip(2);
  EXPECT_EQ(reader->readByte() ^ game_App::kStoredInverted,
            ~(game_App::kLinkPrompt | game_MainMenuScreen::kGameCenterSignedIn));
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(1, 100);
}

// A listener that only counts how many of its kind are alive: hung on an object, it goes
// when that object goes (its listener list is the only holder).
OVIX_REF(Witness, ovix_EventListener);
struct Witness : ovix_EventListener {
  using ref = Witness__ref;
  Witness() { ++alive; }
  ~Witness() override { --alive; }
  void handleEvent(jint, const java_lang_Object__ref&, const java_lang_Object__ref&) override {}
  static int alive;
};
int Witness::alive = 0;

// Where the boot stands after a frame, in enough detail that two frames of a fade or two
// loading steps never read the same.
std::string whereTheBootStands() {
  game_App__ref a = game_App::instance.ref();
  if (!a) return "no application";
  std::string where = "step " + std::to_string(a->loadingStep) + ", ";
  ovix_Displayable__ref screen = a->current;
  if (!screen) return where + "no screen";
  if (isInstanceOf<ovix_SplashScreen>(screen)) {
    auto splash = ref_cast<ovix_SplashScreen__ref>(screen);
    where += "splash state " + std::to_string(splash->state);
    if (splash->state == ovix_SplashScreen::kFading) {
      where += " to " + std::to_string(splash->nextState) + " at " + std::to_string(splash->fadeCounter);
    }
    return where;
  }
  if (isInstanceOf<ovix_ScreenTransition>(screen)) {
    auto fade = ref_cast<ovix_ScreenTransition__ref>(screen);
    return where + "fade " + std::to_string(fade->state) + " alpha " + std::to_string(fade->alpha) +
           " to " + javaStringToPlatformString(fade->next->getClass()->getName());
  }
  return where + javaStringToPlatformString(screen->getClass()->getName()) +
         (screen->isSettled() ? " settled" : "");
}

// A run ended anywhere in the boot, with the splash's loading steps and fades or the fade
// to the first screen under way, or that screen just settled, leaves nothing behind:
// the application and every screen the display holds at that frame go with the run.
// Each frame at which the boot stands somewhere new is an end of its own (so waits in
// which nothing changes are ended in once), each in a boot of its own.
class BootEndTest : public GameBootTest {
 protected:
  static constexpr int kBootFrames = 400;

  // Runs a boot until its first screen has settled: the frames from which `from` holds
  // on at which the boot stands somewhere new, each with where. The last is the first
  // screen settled.
  std::vector<std::pair<int, std::string>> scout(const std::function<bool()>& from) {
    std::vector<std::pair<int, std::string>> ends;
    auto host = boot();
    std::string last;
    for (int frame = 0; frame <= kBootFrames; ++frame) {
      if (frame > 0) host->framesWithoutPictures(1);
      const std::string where = whereTheBootStands();
      if (where != last && (!ends.empty() || from())) ends.emplace_back(frame, where);
      last = where;
      ovix_Displayable__ref screen = app()->current;
      if (!isInstanceOf<ovix_SplashScreen>(screen) && !isInstanceOf<ovix_ScreenTransition>(screen) &&
          screen->isSettled()) {
        break;
      }
    }
    EXPECT_TRUE(host->runFailure().empty()) << host->runFailure();
    return ends;
  }

  // A boot ended after `frame` frames, where the scout stood at `expected`.
  void endAt(int frame, const std::string& expected) {
    auto host = boot();
    host->framesWithoutPictures(frame);
    const std::string where = whereTheBootStands();
    EXPECT_EQ(where, expected) << "frame " << frame;
    std::vector<ovix_EventSource__ref> held = {app()};
    ovix_Displayable__ref screen = app()->current;
    held.push_back(screen);
    if (isInstanceOf<ovix_ScreenTransition>(screen)) {
      auto fade = ref_cast<ovix_ScreenTransition__ref>(screen);
      held.insert(held.end(), {fade->next, fade->previous, fade->painted});
    }
    for (const ovix_EventSource__ref& object : held) {
      if (object) object->addListener(make<Witness>());
    }
    held.clear();
    screen = nullptr;
    host->terminate();
    // The main menu is a single screen kept in a static of its own, as the front-end's
    // are: the next game in this process would replace it.
    forgetFrontendScreens();
    host.reset();
    EXPECT_EQ(Witness::alive, 0) << "a run ended at frame " << frame << " (" << where << ")";
    Witness::alive = 0;
  }
};

// A new player's boot, whose first screen is the question the application listens to.
TEST_F(BootEndTest, ANewPlayersRunEndedAtAnyFrameOfTheBootLeavesNothingBehind) {
  const auto ends = scout([] { return true; });
  ASSERT_GT(ends.size(), 40u);
  EXPECT_NE(ends.back().second.find("ovix.DialogScreen settled"), std::string::npos) << ends.back().second;
  for (const auto& [frame, where] : ends) endAt(frame, where);
  EXPECT_FALSE(hasRecord0());
}

// A returning player's boot, ended from the fade to the main menu on (the splash before
// it runs as a new player's does).
TEST_F(BootEndTest, AReturningPlayersRunEndedInTheFadeToTheMainMenuLeavesNothingBehind) {
  {
    auto host = boot();
    ASSERT_GE(host->framesUntil([] { return game_App::settingsLoaded; }, 30), 0);
    ASSERT_TRUE(app()->saveSettings());
  }
  const auto ends = scout([] { return !isInstanceOf<ovix_SplashScreen>(app()->current); });
  ASSERT_GT(ends.size(), 10u);
  EXPECT_NE(ends.back().second.find("game.MainMenuScreen settled"), std::string::npos) << ends.back().second;
  for (const auto& [frame, where] : ends) endAt(frame, where);
}

// A copy of the demo bundle whose game data holds one object of type id 99.
struct BrokenBundle {
  BrokenBundle() {
    std::filesystem::copy(ovix_build::bundleDir, dir.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    ovix_bundle::ObjectTableWriter table;
    table.beginRecord(table.add(99));
    ovix_bundle::writeResource(dir.path(), "game", table.finish());
  }
  TempDir dir;
};

// Record 4 across runs: what the online service held is written with the settings (a
// headless run of the program changes no setting, so the game on the headless host
// makes the change and saves), the program starts over it without setting it aside and
// leaves it as it was for the next start; a record 4 that fails its check is set aside by
// the program, and the service starts afresh.
TEST_F(GameBootTest, Record4IsKeptAcrossRunsOfTheProgram) {
  // A headless run keeps real time, so how many frames its start-up takes depends on the
  // machine: the run goes on until the line timing the loading says the saves were read,
  // then stops as at a user's SIGTERM (which saves).
  auto runProgram = [this](const std::string& name) {
    ChildProcess program(ovix_build::gameProgram,
                         {"--headless", "--frames", "0", "--documents", documents.path()},
                         ChildProcess::Errors::kIntoOutput);
    std::string output;
    bool loaded = false;
    const auto deadline = std::chrono::steady_clock::now() + kLongHangGuard;
    while (!loaded && std::chrono::steady_clock::now() < deadline) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      std::optional<std::string> line = program.readLine(static_cast<int>(left.count()) + 1);
      if (!line) break;
      output += *line + "\n";
      loaded = line->find("loading steps:") != std::string::npos;
    }
    EXPECT_TRUE(loaded) << name << "\n" << output;
    program.signal(SIGTERM);
    EXPECT_EQ(program.finish(kHangGuardMs), 0) << name;
    for (const std::string& line : program.lines) output += line + "\n";
    return output;
  };
  auto keep = [this](const std::function<void(ovix_OnlineService&)>& change) {
    auto host = boot();
    EXPECT_GT(host->framesUntil([] { return game_App::settingsLoaded; }, 30), 0);
    ovix_OnlineService__ref service = ovix_OnlineService::instance;
    EXPECT_TRUE(service);
    if (service) change(*service);
    app()->setSettingsDirty();
  };

  keep([](ovix_OnlineService& s) {
    s.sessionAppInfo = s.appInfo;
    s.token = jstr(u"kept-token");
    s.userName = jstr(u"kept-name");
    s.setStatistic(1, 2468);
  });  // the host's end saves
  ASSERT_TRUE(std::filesystem::exists(documents.file("RMS4")));
  const std::vector<uint8_t> written = documents.read("RMS4");

  const std::string first = runProgram("first.txt");
  EXPECT_EQ(first.find("RMS4"), std::string::npos) << first;
  EXPECT_FALSE(std::filesystem::exists(documents.file("RMS4.bad-1")));
  keep([](ovix_OnlineService& s) {
    EXPECT_EQ(javaStringToPlatformString(s.token), "kept-token");
    EXPECT_EQ(javaStringToPlatformString(s.userName), "kept-name");
    EXPECT_EQ(s.pendingStatistic(1), 2468);
    EXPECT_TRUE(s.isSessionValid());
  });

  // A damaged record 4: the program sets it aside and goes on.
  std::vector<uint8_t> damaged = documents.read("RMS4");
  damaged[40] ^= 0x01;
  documents.write("RMS4", damaged);
  const std::string second = runProgram("second.txt");
  EXPECT_NE(second.find("RMS4"), std::string::npos) << second;
  EXPECT_TRUE(std::filesystem::exists(documents.file("RMS4.bad-1")));
  keep([](ovix_OnlineService& s) {
    EXPECT_FALSE(s.token);
    EXPECT_EQ(s.pendingStatistic(1), 0);
  });
  EXPECT_NE(written, documents.read("RMS4.bad-1"));
}

// A record 4 whose check passes but whose contents the service's reader refuses (written
// by another writer, or damaged before its checksum was made) is copied aside, byte for
// byte and with a log line naming it, before anything replaces it; the service starts
// afresh, and the next save leaves the copy as it was.
TEST_F(GameBootTest, ARecord4RefusedForItsContentsIsSetAsideBeforeASaveReplacesIt) {
  const struct {
    const char* what;
    std::string name;  // the user name's bytes as stored
    int cut;           // bytes the contents end short
  } cases[] = {
      {"the contents cut 12 bytes short", "kept-name", 12},
      {"a user name in standard 4-byte UTF-8", "ace \xF0\x9F\x98\x80", 0},
  };
  // Written while a run holds the device's key; its end saves over them, so each is
  // put back before the start it is read by.
  std::vector<std::vector<uint8_t>> files;
  {
    auto host = boot();
    ASSERT_GT(host->framesUntil([] { return game_App::settingsLoaded; }, 30), 0);
    ovix_OnlineService__ref service = ovix_OnlineService::instance;
    ASSERT_TRUE(service);
    for (const auto& c : cases) {
      auto store = make<game_RecordStore>(game_App::kRecordCapacity);
      ovix_DataBuffer__ref out = store->begin();
      out->writeByte(ovix_OnlineService::kRecordVersion);
      out->writeShort(ovix_OnlineService::kStatistics);
      for (jint i = 0; i < ovix_OnlineService::kStatistics; ++i) out->writeInt(100 + i);
      out->writeUTF(service->appInfo);
      out->writeUTF(jstr(u"kept-token"));
      out->writeLong(0);
      out->writeUTF(jstr(u"info-1"));
      out->writeShort(static_cast<jint>(c.name.size()));
      for (const char b : c.name) out->writeByte(b);
      out->writeUTF(jstr(u"info-2"));
      out->writeLong(5);
      out->writeByte(0);
      out->position -= c.cut;
      ASSERT_TRUE(store->save(game_App::kOnlineRecord));
      files.push_back(documents.read("RMS4"));
    }
  }
  for (size_t i = 0; i < files.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    documents.write("RMS4", files[i]);
    testing::internal::CaptureStderr();
    auto host = boot();
    const int frames = host->framesUntil([] { return game_App::settingsLoaded; }, 30);
    const std::string logged = testing::internal::GetCapturedStderr();
    ASSERT_GT(frames, 0);
    EXPECT_EQ(documents.read("RMS4.bad-1"), files[i]);
    EXPECT_NE(logged.find("record RMS4 set aside as RMS4.bad-1: "), std::string::npos) << logged;
    ovix_OnlineService__ref service = ovix_OnlineService::instance;
    ASSERT_TRUE(service);
    EXPECT_FALSE(service->isSessionValid());
    EXPECT_EQ(service->pendingStatistic(3), 103) << "the statistics before the refused part";

    ASSERT_TRUE(app()->saveSettings());
    EXPECT_NE(documents.read("RMS4"), files[i]) << "replaced";
    EXPECT_EQ(documents.read("RMS4.bad-1"), files[i]) << "the copy outlives the save";
    host.reset();
    std::filesystem::remove(documents.file("RMS4.bad-1"));
  }
}

// The account fields of record 4 as the online service wrote them.
struct SavedAccount {
  std::string sessionAppInfo, token, userName;
  jlong expiry = 0;
};
std::optional<SavedAccount> savedAccount() {
  game_RecordStore__ref store = make<game_RecordStore>(game_App::kRecordCapacity);
  ovix_DataBuffer__ref record = store->load(game_App::kOnlineRecord);
  if (!record) return std::nullopt;
  SavedAccount saved;
  record->readByte();
  for (jint n = record->readShort(); n > 0; --n) record->readInt();
  saved.sessionAppInfo = javaStringToPlatformString(record->readUTF());
  saved.token = javaStringToPlatformString(record->readUTF());
  saved.expiry = record->readLong();
  record->readUTF();
  saved.userName = javaStringToPlatformString(record->readUTF());
  return saved;
}

bool reachableNetwork(uint32_t) { return true; }
jlong newsDayClock() { return 1'750'000'000'000; }

// A log-in that fails keeps the account's token, and the account it links: with no
// service set, the main menu's news check (the network up, the session over) tries
// none, and record 4 comes through the run as it was; against a service whose first
// answer is status 500, the token stays, and the next log-in sends it as the previous
// one.
TEST_F(GameBootTest, AFailedLogInKeepsTheSavedToken) {
  struct Restored {
    java_lang_String__ref language = ovix_Localization::language.ref();
    ~Restored() {
      ovix_platform::httpConfig().probe = nullptr;
      ovix_Localization::language = language;
      java_lang_System::setClock(nullptr);
    }
  } restored;
  ovix_platform::httpConfig().probe = &reachableNetwork;
  auto textOf = [](const java_lang_String__ref& s) {
    return s ? javaStringToPlatformString(s) : "<null>";
  };
  WebServiceStandIn standIn(sharedTestKey());
  ASSERT_TRUE(standIn.start());
  struct Case {
    const char* what;
    jlong expiry;
    bool otherBuild;  // the session was opened with other game data
    bool service;
  };
  const Case cases[] = {
      {"no service, a session over", 1000, false, false},
      {"no service, another build's session", 0, true, false},
      {"status 500, a session over", 1000, false, true},
  };
  // A boot of the game, its service given or not, until its settings are read.
  auto bootWith = [&](bool service) {
    auto host = std::make_unique<PlatformHost>();
    host->defaultApplication = true;
    host->config.documentsFolder = documents.path();
    host->config.windowWidth = 960;
    host->config.windowHeight = 540;
    if (service) {
      host->config.serviceUrl = standIn.baseUrl();
      host->config.serviceKeyText = sharedTestKey().publicText();
    }
    EXPECT_TRUE(host->boot());
    EXPECT_GT(host->framesUntil([] { return game_App::settingsLoaded; }, 30), 0);
    // The headless machine has no preferred language; a log-in sends one.
    ovix_Localization::language = jstr(u"en");
    return host;
  };
  // The game's end, which saves; the next boot starts as a new process would (its news
  // screen has not checked today).
  auto quit = [](std::unique_ptr<PlatformHost> host) {
    host->terminate();
    forgetFrontendScreens();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string appInfo;
    {
      auto host = bootWith(false);
      ovix_OnlineService__ref service = ovix_OnlineService::instance;
      ASSERT_TRUE(service);
      appInfo = javaStringToPlatformString(service->appInfo);
      service->sessionAppInfo = c.otherBuild ? jstr(u"other|build|data") : service->appInfo;
      service->token = jstr(u"tok-123");
      service->expiry = c.expiry;
      service->userName = jstr(u"me");
      // The first-start answer goes with it: the next boot is a returning player's.
      ASSERT_TRUE(app()->saveSettings());
      quit(std::move(host));
    }
    const std::vector<uint8_t> written = documents.read("RMS4");
    const size_t requests = standIn.requestCount();
    if (c.service) standIn.queueFault(ServiceFault::kStatus, 500);
    {
      auto host = bootWith(c.service);
      ASSERT_GT(host->framesUntil([] { return showing<game_MainMenuScreen>(); }, 400), 0);
      ovix_OnlineService__ref service = ovix_OnlineService::instance;
      ASSERT_TRUE(service);
      // The host's wall clock starts near the epoch, where no news check is due; from
      // here on it reads a day of this century, and the main menu's check (which its
      // activation makes) logs in, the session being over.
      java_lang_System::setClock(&newsDayClock);
      ASSERT_TRUE(ovix_NewsScreen::instance);
      ovix_NewsScreen::instance->checkForNews();
      // The news check's log-in, and its answer.
      const size_t asked = requests + (c.service ? 1 : 0);
      ASSERT_GE(host->framesUntil([&] { return standIn.requestCount() == asked && !service->loginBusy; }, 600),
                0);
      host->frames(10);
      EXPECT_EQ(standIn.requestCount(), asked);
      EXPECT_EQ(textOf(service->token), "tok-123");
      EXPECT_FALSE(service->isSessionValid());
      app()->setSettingsDirty();
      service = nullptr;
      quit(std::move(host));
    }
    // Another build's session is saved as it was read: over.
    if (!c.service && !c.otherBuild) {
      EXPECT_EQ(documents.read("RMS4"), written) << "saved again as it was";
    }
    std::optional<SavedAccount> saved = savedAccount();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->token, "tok-123");
    // A session opened with other game data is over from the moment it is read.
    EXPECT_EQ(saved->expiry, c.otherBuild ? ovix_OnlineService::kExpired : c.expiry);
    EXPECT_EQ(saved->userName, "me");
    EXPECT_EQ(saved->sessionAppInfo, c.otherBuild ? "other|build|data" : appInfo);
  }
  // The next log-in sends the kept token as the previous one, and opens a session.
  auto host = bootWith(true);
  ovix_OnlineService__ref service = ovix_OnlineService::instance;
  ASSERT_TRUE(service);
  ASSERT_EQ(textOf(service->token), "tok-123");
  service->login();
  ASSERT_GE(host->framesUntil([&] { return service->isSessionValid(); }, 600), 0);
  const ServiceRequest login = standIn.requests().back();
  EXPECT_EQ(login.problem, "");
  EXPECT_EQ(login.params.count("token"), 0u);
  EXPECT_EQ(login.params.count("previous") ? login.params.at("previous") : "<none>", "tok-123");
  EXPECT_EQ(textOf(service->token), standIn.tokens().back());
  service = nullptr;
  quit(std::move(host));
}

// A headless run of the program is the same game without a window: its wall clock is the
// real one (only the test hosts set a manual clock), so the session a log-in opens ends a
// week from now in record 4, not a week after 1970. The run is configured from the
// program's options and its frames come from the program's own run loop, in real time.
TEST_F(GameBootTest, AHeadlessRunKeepsTheRealWallClock) {
  WebServiceStandIn standIn(sharedTestKey());
  ASSERT_TRUE(standIn.start());
  const std::string url = standIn.baseUrl();
  const std::string keyFile = documents.file("service.key");
  documents.write("service.key", sharedTestKey().publicText());
  const std::vector<const char*> args = {"ovix-game",     "--headless",   "--documents",
                                         documents.path().c_str(), "--service-url", url.c_str(),
                                         "--service-key", keyFile.c_str()};
  ovix_platform::PlatformConfig config;
  config.bundle = ovix_build::bundleDir;
  std::string error;
  ASSERT_EQ(ovix_platform::parseOptions(static_cast<int>(args.size()), args.data(), config, error),
            ovix_platform::OptionsOutcome::kRun)
      << error;
  // What the run changes beyond its own objects, put back at the end.
  struct Restored {
    ServiceSettings settings = serviceSettings();
    java_lang_String__ref language = ovix_Localization::language.ref();
    ~Restored() {
      serviceSettings() = settings;
      ovix_Localization::language = language;
    }
  } restored;

  PlatformHost host;
  host.defaultApplication = true;
  host.config = config;
  ASSERT_TRUE(host.boot());
  // The program's run loop, one frame a call, until `done` or `limit` frames.
  auto runUntil = [&host](const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      host.delegate().config.frames = host.view().framesDrawn + 1;
      host.delegate().run(nullptr);
    }
    return done();
  };
  // In real time a loaded machine may leave loading steps for after the splash's first
  // picture (2 s, about 60 frames at the game's pace) and its two fades: 300 frames
  // bound that with room to spare.
  ASSERT_TRUE(runUntil([] { return game_App::settingsLoaded; }, 300));
  // The headless machine has no preferred language; a log-in sends one.
  ovix_Localization::language = jstr(u"en");
  auto wallMillis = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  ASSERT_TRUE(service);
  const int64_t before = wallMillis();
  service->login();
  // A log-in on loopback takes a few frames; the bound leaves room for a loaded machine.
  ASSERT_TRUE(runUntil([&] { return service->isSessionValid(); }, 1800));
  const int64_t after = wallMillis();
  app()->setSettingsDirty();
  host.terminate();  // the pause on the way out saves

  game_RecordStore__ref store = make<game_RecordStore>(game_App::kRecordCapacity);
  ovix_DataBuffer__ref record = store->load(game_App::kOnlineRecord);
  ASSERT_TRUE(record);
  record->readByte();
  for (jint n = record->readShort(); n > 0; --n) record->readInt();
  record->readUTF();
  EXPECT_GT(record->readUTF()->length(), 0) << "the token";
  const int64_t week = int64_t{ovix_OnlineService::kDefaultHours} * 3'600'000;
  const int64_t expiry = record->readLong();
  EXPECT_GE(expiry, before + week);
  EXPECT_LE(expiry, after + week);
}

// The splash's failure path: the run ends, and its reason names the step and the error.
TEST_F(GameBootTest, AnUnknownTypeIdInTheGameDataEndsTheRun) {
  BrokenBundle bundle;
  PlatformHost host;
  host.defaultApplication = true;
  host.config.bundle = bundle.dir.path();
  ASSERT_TRUE(host.boot());
  host.frames(10);
  EXPECT_EQ(app()->loadingStep, 4);
  EXPECT_NE(host.runFailure().find("loading step 4 (the game data and the theme) failed"),
            std::string::npos)
      << host.runFailure();
  EXPECT_NE(host.runFailure().find("99"), std::string::npos) << host.runFailure();
  EXPECT_TRUE(host.view().quitRequested);
  EXPECT_FALSE(hasRecord0());
}

TEST_F(GameBootTest, TheProgramExitsWithStatus1NamingTheFailedStep) {
  BrokenBundle bundle;
  ChildProcess program(ovix_build::gameProgram,
                       // Until the failure ends it: in real time, a fixed count of
                       // frames may end before the splash reaches the step.
                       {"--headless", "--frames", "0", "--bundle", bundle.dir.path(),
                        "--documents", documents.path()},
                       ChildProcess::Errors::kIntoOutput);
  EXPECT_EQ(program.finish(kLongHangGuardMs), 1);
  std::string text;
  for (const std::string& line : program.lines) text += line + "\n";
  EXPECT_NE(text.find("loading step 4 (the game data and the theme) failed: " +
                      bundle.dir.path() + "/game.rsc: unknown type id: 99"),
            std::string::npos)
      << text;
}

}  // namespace
}  // namespace ovix_test
