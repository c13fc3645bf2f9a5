// The game headless for many frames, round and round its screens against the
// web-service stand-in: a quick battle to its lever and left by its menu, the play menu,
// the campaign map, the leaderboard, the news, the carousel, the link list and the Game
// Center menu. Its resident memory must stay flat once the first rounds have loaded what
// the screens keep. OVIX_SOAK_FRAMES sets the frames (100000 by hand, scripts/soak.sh;
// a short form of three rounds otherwise).
#include <gtest/gtest.h>
#include <unistd.h>
#if defined(__SANITIZE_ADDRESS__)
#define OVIX_SOAK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVIX_SOAK_SANITIZED 1
#endif
#endif
#ifdef OVIX_SOAK_SANITIZED
// The sanitizer runtime's count of the heap's bytes in use.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/LinkListScreen.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/Panel.h"
#include "engine/core/ScreenTransition.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "runtime/System.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// Rounds before the baseline: the first loads every screen's pictures, fonts and caches.
constexpr int kSoakWarmUpRounds = 2;
// "Flat": after the warm-up the resident size grows by no more than this, however many
// rounds follow (a round takes hundreds of frames, so a leak of a screen's objects or of
// one texture a round passes it within the long run).
constexpr long kSoakResidentSlackBytes = 16L << 20;

// The memory held: the resident size, or under the address sanitizer (whose shadow and
// quarantine of freed blocks make the resident size grow for a while whatever the
// program does) the bytes of the heap's blocks in use.
long residentBytes() {
#ifdef OVIX_SOAK_SANITIZED
  return static_cast<long>(__sanitizer_get_current_allocated_bytes());
#endif
  std::ifstream statm("/proc/self/statm");
  long size = 0;
  long resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

int soakFrames() {
  const char* n = std::getenv("OVIX_SOAK_FRAMES");
  return n && std::atoi(n) > 0 ? std::atoi(n) : 1200;
}

jlong soakWallClock() { return 1'750'000'000'000; }

// The host, counting the frames it runs.
class SoakDriver {
 public:
  explicit SoakDriver(GameHost& game) : game_(game) {}

  bool until(const std::function<bool()>& done, int limit) {
    const int n = game_.framesUntil(done, limit);
    if (n > 0) frames += n;
    return n >= 0;
  }
  template <class Screen>
  bool settleOn() {
    return until([] { return GameHost::showing<Screen>() && !GameHost::showing<ovix_ScreenTransition>(); },
                 600);
  }
  void run(int n) {
    game_.frames(n);
    frames += n;
  }
  void tap(const ovix_Widget__ref& widget) {
    game_.tap(widget);
    frames += 2;
  }
  void back() {
    game_.tapBack();
    frames += 2;
  }

  int frames = 0;

 private:
  GameHost& game_;
};

// One round from the main menu back to it; false (after a failure) when a screen did
// not come.
bool playRound(GameHost& game, SoakDriver& drive) {
  auto main = GameHost::current<game_MainMenuScreen>();
  // A quick battle: its lever, then its menu's leave, to the play menu.
  GameHost::app()->setSetting(game_MainMenuScreen::kBattleFirst, true);
  drive.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
  EXPECT_TRUE(drive.settleOn<game_BattleScreen>());
  EXPECT_TRUE(drive.until(
      [] { return game_BattleScreen::instance && game_BattleScreen::instance->state == game_BattleScreen::kLeverWait; },
      600));
  game.host.pressKey(ovix_platform::keys::kBack);
  drive.frames += 2;
  EXPECT_TRUE(drive.settleOn<game_BattleMenuScreen>());
  drive.tap(GameHost::childWithId(GameHost::current<game_BattleMenuScreen>()->itemList,
                                  game_BattleMenuScreen::kLeave));
  EXPECT_TRUE(drive.settleOn<game_PlayMenuScreen>());
  if (testing::Test::HasFailure()) return false;

  // The campaign map with its sprites a while, and back to the main menu.
  auto play = GameHost::current<game_PlayMenuScreen>();
  drive.tap(GameHost::childWithId(play->entryList, game_PlayMenuScreen::kDataScreen));
  EXPECT_TRUE(drive.settleOn<game_CampaignScreen>());
  drive.run(30);
  ovix_Display::instance->current->onBack();
  EXPECT_TRUE(drive.settleOn<game_PlayMenuScreen>());
  drive.back();
  EXPECT_TRUE(drive.settleOn<game_MainMenuScreen>());
  if (testing::Test::HasFailure()) return false;

  // The online screens, each loaded from the stand-in, and back.
  drive.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kLeaderboard));
  EXPECT_TRUE(drive.settleOn<ovix_LeaderboardScreen>());
  auto board = GameHost::current<ovix_LeaderboardScreen>();
  EXPECT_TRUE(drive.until([&] { return board->scrollView && !board->isPopupShown(); }, 600));
  drive.back();
  EXPECT_TRUE(drive.settleOn<game_MainMenuScreen>());
  if (main->newsButton) {
    drive.tap(main->newsButton);
    EXPECT_TRUE(drive.settleOn<ovix_NewsScreen>());
    auto news = GameHost::current<ovix_NewsScreen>();
    EXPECT_TRUE(drive.until(
        [&] { return news->state == ovix_NewsScreen::kLoaded && !news->isPopupShown(); }, 600));
    drive.run(12);
    drive.back();
    EXPECT_TRUE(drive.settleOn<game_MainMenuScreen>());
  }
  drive.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kCarousel));
  EXPECT_TRUE(drive.settleOn<ovix_CarouselScreen>());
  drive.run(10);
  drive.back();
  EXPECT_TRUE(drive.settleOn<game_MainMenuScreen>());
  drive.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kLinks));
  EXPECT_TRUE(drive.settleOn<ovix_LinkListScreen>());
  drive.back();
  EXPECT_TRUE(drive.settleOn<game_MainMenuScreen>());
  drive.tap(main->gameCenterButton);
  EXPECT_TRUE(drive.settleOn<ovix_GameCenterScreen>());
  drive.back();
  EXPECT_TRUE(drive.settleOn<game_MainMenuScreen>());
  return !testing::Test::HasFailure();
}

// The headless surface shows nothing, but each frame's drawing must still be handed to
// the GL: left queued, the software rasteriser keeps every frame's commands and the
// heap grows by megabytes a second on a screen that stands still.
TEST(MemorySoakTest, FramesOnAStillScreenKeepTheHeapFlat) {
  TempDir documents;
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  // The menu's first seconds load what it keeps (its pictures, its sounds).
  game.frames(300);
  const long before = residentBytes();
  game.frames(600);
  EXPECT_LE(residentBytes() - before, 4L << 20);
}

// OVIX_SOAK_TRACE=1 prints each round's figure; scripts/soak.sh runs the long form.
TEST(MemorySoakTest, RoundAfterRoundOfScreensKeepsTheResidentSizeFlat) {
  TempDir documents;
  WebServiceStandIn standIn(sharedTestKey());
  ASSERT_TRUE(standIn.start());
  standIn.setNews(nlohmann::json::array({
      {{"age", 200}, {"title", "Soak"}, {"text", "Round and round"},
       {"image", ovix_bundlegen::kCarouselPictures[1].file}},
  }));
  nlohmann::json ranking = nlohmann::json::array();
  for (int i = 0; i < 20; ++i) {
    ranking.push_back({{"name", "Player " + std::to_string(i)}, {"rank", i}, {"value", 2000 - i}});
  }
  standIn.setRanking(ranking);

  GameHost game(documents.path(), GameHost::Network::kOnline);
  game.host.config.serviceUrl = standIn.baseUrl();
  game.host.config.serviceKeyText = sharedTestKey().publicText();
  ASSERT_TRUE(game.bootToMainMenu());
  java_lang_System::setClock(&soakWallClock);
  SoakDriver drive(game);

  const int target = soakFrames();
  long baseline = 0;
  long peak = 0;
  int rounds = 0;
  while (drive.frames < target || rounds < kSoakWarmUpRounds + 1) {
    ASSERT_TRUE(playRound(game, drive)) << "round " << rounds;
    ++rounds;
    const long resident = residentBytes();
    if (std::getenv("OVIX_SOAK_TRACE")) {
      std::printf("round %d, frame %d: %.1f MB\n", rounds, drive.frames, resident / 1048576.0);
    }
    if (rounds == kSoakWarmUpRounds) baseline = resident;
    if (rounds > kSoakWarmUpRounds) {
      peak = std::max(peak, resident);
      ASSERT_LE(resident - baseline, kSoakResidentSlackBytes)
          << "round " << rounds << ", frame " << drive.frames;
    }
  }
  std::printf("soak: %d frames in %d rounds; resident after warm-up %.1f MB, peak %.1f MB, last %.1f MB\n",
              drive.frames, rounds, baseline / 1048576.0, peak / 1048576.0,
              residentBytes() / 1048576.0);
  for (const ServiceRequest& r : standIn.requests()) {
    EXPECT_TRUE(r.problem.empty()) << r.path << ": " << r.problem;
  }
}

}  // namespace
}  // namespace ovix_test
