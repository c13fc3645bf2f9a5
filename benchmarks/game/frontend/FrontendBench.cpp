// The front-end's frames and the game's boot, the game run as the platform's view runs
// it (posted tasks, touches, update, paint, tick) over the demo bundle, with the GL calls
// going to the product's null back end, so that what is measured is the game's and the
// engine's side of each frame.
//
// A frame (update and paint) of the main menu, of the campaign map with its sprites, of
// the versus screen signed in, and of the versus leaderboard showing its 50 rows:
// "frame_us" is the time of a frame, "budget_ratio" that time over the budget of 1 ms of
// CPU (3 % of the 33.3 ms frame at 30 frames a second).
//
// The boot of a returning player from the application's start to the main menu shown and
// settled: the splash's waits follow the game's clock, which moves 33 ms a frame without
// anyone waiting, so they cost only their frames. "boot_ms" is the time of a boot,
// "budget_ratio" that time over the splash's own minimum time (2001 + 3501 ms), inside
// which the loading must fit.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/AuxRecords.h"
#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "engine/core/ScreenTransition.h"
#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBackend.h"
#include "engine/online/OnlineService.h"
#include "engine/online/RankingEntry.h"
#include "engine/text/Font.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/StatsPanel.h"
#include "game/frontend/VersusScreen.h"
#include "platform/linux/PlatformServices.h"
#include "platform/linux/files/DeviceFacts.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/LaunchFacts.h"
#include "platform/linux/http/HttpConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/FrontendStatics.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TempDir.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr jint kRenderWidth = 1024;
constexpr jint kRenderHeight = 600;
constexpr jlong kFrameMillis = 33;
constexpr double kFrameBudgetMicros = 1000;
constexpr double kSplashMinimumMillis = 2001 + 3501;
constexpr int kLeaderboardRows = 50;

// The game's wall clock, moved by the frames.
jlong g_frontendBenchMillis = 0;
jlong frontendBenchMillis() { return g_frontendBenchMillis; }
// No request leaves the machine: the network answers as unreachable.
bool frontendBenchOffline(uint32_t) { return false; }

double microsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

template <class Screen>
bool frontendShowing() {
  ovix_Display__ref display = ovix_Display::instance.ref();
  return display && isInstanceOf<Screen>(display->current);
}

// The game in a documents folder of its own, booted and ended as often as asked.
class BenchGame {
 public:
  BenchGame() {
    java_lang_System::setClock(&frontendBenchMillis);
    ovix_platform::httpConfig().probe = &frontendBenchOffline;
    ovix_platform::readLaunchFacts();
  }
  ~BenchGame() {
    end();
    ovix_platform::httpConfig().probe = nullptr;
    java_lang_System::setClock(nullptr);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;

  // What the view's first layout does, then frames until the first screen is shown and
  // settled: the main menu for a returning player, the first-start question for a new
  // one. False when the application does not start or no first screen comes.
  bool boot() {
    auto& files = ovix_platform::filesConfig();
    files.resourcesFolder = ovix_build::bundleDir;
    files.documentsFolder = documents_.path();
    installAuxReleaseHook();
    const ovix_platform::DeviceFacts device = ovix_platform::loadDeviceFacts();
    ovix_System::deviceId = platformStringToJavaString(device.deviceId.c_str());
    ovix_System::deviceModel = platformStringToJavaString(device.deviceModel.c_str());
    ovix_System::languageCode = platformStringToJavaString(device.languageCode.c_str());
    ovix_System::settingsTime = device.settingsTime;
    ovix_System::featureBits = device.featureBits;
    ovix_DataFile::load();
    ovix_System::renderWidth = kRenderWidth;
    ovix_System::renderHeight = kRenderHeight;
    ovix_Display::frameStep = ovix_Display::kFrameStep;
    // Silent, as headless runs are: no sound device is opened.
    ovix_platform::audioInit(true);
    ovix_System::startApplication();
    if (!isInstanceOf<game_App>(ovix_System::getApplication())) return false;
    app_ = ref_cast<game_App__ref>(ovix_System::getApplication());
    app_->start();
    app_->resume();
    const auto firstScreen = [] {
      return frontendShowing<ovix_DialogScreen>() || frontendShowing<game_MainMenuScreen>();
    };
    return framesUntil(firstScreen, 600) && settle();
  }

  // Boots and, for a new player, answers the first-start question "yes": the main menu,
  // settled.
  bool bootToMainMenu() {
    if (!boot()) return false;
    if (frontendShowing<ovix_DialogScreen>()) {
      ovix_WidgetRoot__ref root =
          ref_cast<ovix_DialogScreen__ref>(ovix_Display::instance->current)->getRoot();
      tap(root->getChild(root->getChildCount() - 1));
    }
    return settleOn<game_MainMenuScreen>();
  }

  // As the program's end: paused (the settings saved), destroyed, and everything the
  // game left in statics dropped, so that the next boot starts as a new process would.
  void end() {
    if (!app_) return;
    app_->pause();
    app_->destroy();
    ovix_platform::audioShutdown();
    ovix_Displayable__ref last = app_->current;
    app_ = nullptr;
    ovix_System::application = nullptr;
    game_App::resetState();
    ovix_Display::instance = nullptr;
    if (last) last->parent = nullptr;
    last = nullptr;
    ovix_test::forgetGameData();
    ovix_test::forgetFrontendScreens();
    ovix_UITheme::instance = nullptr;
    ovix_Font::forgetContext();
    ovix_GL::forgetContext();
    ovix_System::runDisposals();
    disableAuxReleaseHook();
  }

  // One frame as the view runs it; a touch set by tap() reaches the game first.
  void frame() {
    g_frontendBenchMillis += kFrameMillis;
    ovix_System::runPosted();
    if (touchBefore_ != 0 || touchNow_ != 0) {
      app_->dispatchTouches(touchBefore_, touchNow_, touchXs_, touchYs_);
      touchBefore_ = touchNow_;
    }
    app_->updateCurrent();
    app_->paintCurrent();
    app_->tick();
  }
  bool framesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) frame();
    return done();
  }
  bool settle() {
    return framesUntil([] { return !frontendShowing<ovix_ScreenTransition>(); }, 120);
  }
  template <class Screen>
  bool settleOn() {
    return framesUntil([] { return frontendShowing<Screen>(); }, 120) && settle();
  }

  // A press on the widget's middle for a frame, then its release and a frame; the
  // virtual screen is the render size, so touches need no scaling.
  void tap(const ovix_Widget__ref& widget) {
    if (!widget) return;
    touchXs_->data[0] = widget->getX() + widget->getWidth() / 2;
    touchYs_->data[0] = widget->getY() + widget->getHeight() / 2;
    touchNow_ = 1;
    frame();
    touchNow_ = 0;
    frame();
  }
  // The container's child with the action id, or null.
  static ovix_Widget__ref childWithId(const ovix_Container__ref& container, jint id) {
    for (jint i = 0; container && i < container->getChildCount(); ++i) {
      if (container->getChild(i)->getId() == id) return container->getChild(i);
    }
    return nullptr;
  }

  // From wherever the game is, the main menu, settled (booting when it is not running).
  bool toMainMenu() {
    if (!app_) return bootToMainMenu();
    if (frontendShowing<game_MainMenuScreen>()) return settle();
    if (!game_MainMenuScreen::instance) return false;
    app_->setCurrent(game_MainMenuScreen::instance.ref());
    return settleOn<game_MainMenuScreen>();
  }
  // From the main menu, Play and then the play menu's entry: the screen it opens, settled.
  template <class Screen>
  bool openFromPlayMenu(jint entry) {
    if (!toMainMenu()) return false;
    auto main = ref_cast<game_MainMenuScreen__ref>(app_->current);
    tap(childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    if (!settleOn<game_PlayMenuScreen>()) return false;
    tap(childWithId(ref_cast<game_PlayMenuScreen__ref>(app_->current)->entryList, entry));
    return settleOn<Screen>();
  }

  game_App__ref app() const { return app_; }

 private:
  ovix_test::TempDir documents_;
  game_App__ref app_;
  jint touchBefore_ = 0;
  jint touchNow_ = 0;
  int__array__ref touchXs_ = make<int__array>(16);
  int__array__ref touchYs_ = make<int__array>(16);
};

// The renderer's null back end and the one game of the program, made on first use and
// ended at exit.
struct FrontendBench {
  NullGLBackend gl;
  ovix_test::ScopedGLBackend backend{&gl};
  BenchGame game;
};

FrontendBench& bench() {
  static FrontendBench the;
  return the;
}

// Times the benchmark's frames of the current screen; "draws" and "gl_calls" are the
// GL draw calls and all GL calls of a frame, which show that the screen draws.
void timeFrames(benchmark::State& state, FrontendBench& bench) {
  const uint64_t draws = bench.gl.draws();
  const uint64_t calls = bench.gl.calls();
  Clock::duration total{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    bench.game.frame();
    total += Clock::now() - t0;
  }
  const double frames = static_cast<double>(state.iterations());
  const double micros = std::chrono::duration<double, std::micro>(total).count() / frames;
  state.counters["frame_us"] = micros;
  state.counters["budget_ratio"] = micros / kFrameBudgetMicros;
  state.counters["draws"] = static_cast<double>(bench.gl.draws() - draws) / frames;
  state.counters["gl_calls"] = static_cast<double>(bench.gl.calls() - calls) / frames;
  state.SetItemsProcessed(state.iterations());
}

void BM_Boot(benchmark::State& state) {
  BenchGame& game = bench().game;
  // A returning player: a first boot answers the first-start question and its end saves.
  if (!game.toMainMenu()) {
    state.SkipWithError("the game does not reach its main menu");
    return;
  }
  double totalMicros = 0;
  for (auto _ : state) {
    state.PauseTiming();
    game.end();
    state.ResumeTiming();
    const auto t0 = Clock::now();
    const bool booted = game.boot() && frontendShowing<game_MainMenuScreen>();
    totalMicros += microsSince(t0);
    if (!booted) {
      state.SkipWithError("a returning player's boot does not reach the main menu");
      return;
    }
  }
  const double millis = totalMicros / 1000 / static_cast<double>(state.iterations());
  state.counters["boot_ms"] = millis;
  state.counters["budget_ratio"] = millis / kSplashMinimumMillis;
}
BENCHMARK(BM_Boot)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_MainMenuFrame(benchmark::State& state) {
  BenchGame& game = bench().game;
  if (!game.toMainMenu()) {
    state.SkipWithError("the game does not reach its main menu");
    return;
  }
  timeFrames(state, bench());
}
BENCHMARK(BM_MainMenuFrame);

// The map of a player past the tutorial, its level markers, paths and player sprite.
void BM_CampaignMapFrame(benchmark::State& state) {
  BenchGame& game = bench().game;
  if (!game.toMainMenu()) {
    state.SkipWithError("the game does not reach its main menu");
    return;
  }
  game.app()->setSetting(game_App::kTutorialDue, false);
  if (!game.openFromPlayMenu<game_CampaignScreen>(game_PlayMenuScreen::kDataScreen)) {
    state.SkipWithError("the play menu does not open the map");
    return;
  }
  timeFrames(state, bench());
}
BENCHMARK(BM_CampaignMapFrame);

// The versus screen as a signed-in player sees it: the two units, the stats panel filled.
game_VersusScreen__ref openVersus(BenchGame& game) {
  if (!game.toMainMenu()) return nullptr;
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  if (!game.openFromPlayMenu<game_VersusScreen>(game_PlayMenuScreen::kVersus)) return nullptr;
  auto versus = ref_cast<game_VersusScreen__ref>(game.app()->current);
  versus->hideStatus();
  versus->statsPanel->setData(platformStringToJavaString("Player"), 12, 30, 14, 1, 0, 1025, 1100);
  versus->state = game_VersusScreen::kReady;
  return versus;
}

void BM_VersusFrame(benchmark::State& state) {
  BenchGame& game = bench().game;
  if (!openVersus(game)) {
    state.SkipWithError("the play menu does not open the versus screen");
    return;
  }
  timeFrames(state, bench());
}
BENCHMARK(BM_VersusFrame);

// The versus leaderboard once its list of 50 rows has arrived, scrolled to the top.
void BM_LeaderboardFrame(benchmark::State& state) {
  BenchGame& game = bench().game;
  game_VersusScreen__ref versus = openVersus(game);
  if (!versus || !versus->leaderboard) {
    state.SkipWithError("the versus screen has no leaderboard");
    return;
  }
  ovix_CustomLeaderboardScreen__ref board = versus->leaderboard;
  game.app()->showChild(board);
  if (!game.settleOn<ovix_CustomLeaderboardScreen>()) {
    state.SkipWithError("the leaderboard does not show");
    return;
  }
  auto rows = make<ovix_RankingEntry__array>(kLeaderboardRows);
  for (jint i = 0; i < kLeaderboardRows; ++i) {
    rows->data[i] = make<ovix_RankingEntry>();
    rows->data[i]->name = platformStringToJavaString(("Player " + std::to_string(i + 1)).c_str());
    rows->data[i]->rank = i;
    rows->data[i]->value = 2400 - 17 * i;
    rows->data[i]->own = i == 7;
  }
  board->onServiceEvent(ovix_OnlineService::kListReceived, ref_cast<java_lang_Object__ref>(rows));
  game.frame();
  timeFrames(state, bench());
}
BENCHMARK(BM_LeaderboardFrame);

}  // namespace
