// Two newcomers from empty documents folders, headless on real GLES, each side 0 played
// by the plain person (its own reel group, no items, stops 0.3 to 1.2 s after full speed)
// with fixed seeds: one answers the first-start question yes, wins the practice and then
// campaign level 1, leaving each end banner as its line says (a click, then Return); the
// other answers no, leaves every battle through its menu after the first turn (a defeat)
// until the open level's fee can no longer be paid, and still finds a level on the map
// that starts. Bounded in frames, with a guard against a hang.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/Display.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/DialogScreen.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/scene/NamedNode.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/KeyInput.h"
#include "tests/game/frontend/CampaignWalk.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tools/battlesim/PlainPerson.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

using ovix_battlesim::PlainPerson;

// The seeds of the game's generators and of the person with which the plain person
// wins the practice and level 1.
constexpr jlong kWinnerGameSeed = 2;
constexpr uint64_t kWinnerPersonSeed = 1;
constexpr jlong kLoserGameSeed = 2;
constexpr uint64_t kLoserPersonSeed = 2;
constexpr int kBattleFrames = 30000;
// More defeats than any fee lets a new campaign's money pay for.
constexpr int kMostDefeats = 12;

void tapMiddle(GameHost& game) {
  game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
  game.frames(3);
}

// Side 0 played by `person` (who also reads the battle's messages and taps them away)
// until the battle is over or `enough` holds. False (after ADD_FAILURE) when its frames
// ran out.
bool playPlainly(GameHost& game, game_BattleScreen& battle, PlainPerson& person,
                 const std::function<bool()>& enough = [] { return false; }) {
  const auto started = std::chrono::steady_clock::now();
  for (int frames = 0; battle.state != game_BattleScreen::kOver && !enough(); ++frames) {
    if (frames >= kBattleFrames || std::chrono::steady_clock::now() - started > kLongHangGuard) {
      ADD_FAILURE() << "the battle did not end within " << frames << " frames";
      return false;
    }
    person.act(battle);
    game.framesWithoutPictures(1);
  }
  return true;
}

// A battle's end banner, once the board is dimmed, shows its line below the picture:
// light letters where the line stands.
void expectBannerSaysHowToGoOn(GameHost& game, const game_BattleScreen& battle) {
  const game_BattleEndBanner& banner = *battle.endBanner;
  ASSERT_TRUE(banner.visible);
  ASSERT_GE(game.framesUntil([&] { return banner.frameCount > banner.fadeFrames; }, 60), 0);
  game.frames(1);
  ASSERT_TRUE(banner.hintSprite);
  const jint w = banner.hintSprite->getWidth();
  const jint top = banner.hintTop(ovix_Display::virtualHeight);
  const jint left = (ovix_Display::virtualWidth - w) / 2;
  EXPECT_GT(game.pixelsNear(0xFFFFFFFF, 40, left, top, left + w, top + banner.hintSprite->getHeight()), 50)
      << "the line below the banner";
}

// The splash, then the first-start question answered by its yes or no button: the main
// menu, settled.
bool answerFirstQuestion(GameHost& game, bool yes) {
  if (!game.boot() || game.framesUntil([] { return GameHost::showing<ovix_DialogScreen>(); }, 400) < 0) {
    ADD_FAILURE() << "no first-start question";
    return false;
  }
  // The footer buttons' ids: 1 yes, 2 no.
  game.tap(GameHost::findWithId(GameHost::current<ovix_DialogScreen>()->getRoot(), yes ? 1 : 2));
  return game.settleOn<game_MainMenuScreen>();
}

// The first Play: the practice starts at once.
game_BattleScreen* startPractice(GameHost& game) {
  game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                 game_MainMenuScreen::kPlay));
  if (!game.settleOn<game_BattleScreen>()) return nullptr;
  EXPECT_EQ(game_BattleScreen::instance->mode, game_BattleScreen::kTutorialBattle);
  return game_BattleScreen::instance.get();
}

// From the play menu, its campaign entry: the map, its introduction paged through.
game_CampaignScreen__ref mapFromPlayMenu(GameHost& game) {
  game.tap(GameHost::childWithId(GameHost::current<game_PlayMenuScreen>()->entryList,
                                 game_PlayMenuScreen::kDataScreen));
  if (!game.settleOn<game_CampaignScreen>()) return nullptr;
  game_CampaignScreen__ref map = GameHost::current<game_CampaignScreen>();
  tapThroughPanels(game, *map);
  return map;
}

// The selected level's start button tapped: its battle, or null when none began.
game_BattleScreen* startSelected(GameHost& game, const game_CampaignScreen& map) {
  tapHotspot(game, *map.hotspots, game_CampaignScreen::kHotStart);
  if (!game.settleOn<game_BattleScreen>(60)) return nullptr;
  return game_BattleScreen::instance.get();
}

jint costOf(const game_CampaignScreen& map, jint level) { return map.levels->data[level]->secondValue; }

TEST(PlainNewcomerJourneyTest, FromAnEmptyFolderThePlainPersonWinsThePracticeAndLevelOne) {
  TempDir documents;
  game_App::useSeed(kWinnerGameSeed);
  GameHost game(documents.path());
  ASSERT_TRUE(answerFirstQuestion(game, true));
  EXPECT_TRUE(GameHost::app()->getSetting(game_App::kFirstStartAnswer));

  game_BattleScreen* practice = startPractice(game);
  ASSERT_TRUE(practice);
  PlainPerson person(0, kWinnerPersonSeed);
  ASSERT_TRUE(playPlainly(game, *practice, person));
  EXPECT_EQ(practice->result, 0) << "the plain person wins the practice";
  // Its closing message first, paged away by a click; then the banner says what to do.
  ASSERT_TRUE(practice->infoPopup->active);
  tapMiddle(game);
  ASSERT_FALSE(practice->infoPopup->active);
  expectBannerSaysHowToGoOn(game, *practice);
  game.screenshot("plain-practice-over");
  // It says click: one click anywhere leaves, to the play menu.
  tapMiddle(game);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>()) << "the practice ends on the play menu";

  game_CampaignScreen__ref map = mapFromPlayMenu(game);
  ASSERT_TRUE(map);
  const jint first = map->selected;
  ASSERT_EQ(first, 1) << "a new campaign opens on level 1";
  tapLevel(game, *map, first);
  ASSERT_TRUE(map->selectedPlayable);
  game_BattleScreen* battle = startSelected(game, *map);
  ASSERT_TRUE(battle) << "level 1 did not start";
  EXPECT_EQ(battle->mode, game_BattleScreen::kCampaignBattle);
  ASSERT_TRUE(playPlainly(game, *battle, person));
  ASSERT_EQ(battle->result, 0) << "the plain person wins level 1";
  expectBannerSaysHowToGoOn(game, *battle);
  // It says press Return, the engine's fire key: that leaves too, to the map.
  game.host.pressKey(ovix_platform::keys::kFire);
  ASSERT_TRUE(game.settleOn<game_CampaignScreen>());

  // The won result over the map: its banner on the panel's frame, flat above the title
  // it carries.
  ASSERT_EQ(map->state, game_CampaignScreen::kResult);
  game.frames(3);
  game.screenshot("plain-level-1-won");
  const auto& banner = ovix_bundlegen::kWinSide0;
  const jint bannerY = (ovix_Display::virtualHeight - 256) / 2 + 16;
  EXPECT_TRUE(near(game.at(ovix_Display::virtualWidth / 2, bannerY), rgbaOf(banner.centre), 3))
      << toString(game.at(ovix_Display::virtualWidth / 2, bannerY));
  tapThroughPanels(game, *map);
  EXPECT_EQ(map->wins, 1);
  EXPECT_TRUE(map->isCompleted(first));
}

TEST(PlainNewcomerJourneyTest, ANewcomerWhoLosesEveryBattleStillFindsALevelItCanStart) {
  TempDir documents;
  game_App::useSeed(kLoserGameSeed);
  GameHost game(documents.path());
  ASSERT_TRUE(answerFirstQuestion(game, false));
  EXPECT_FALSE(GameHost::app()->getSetting(game_App::kFirstStartAnswer));
  PlainPerson person(0, kLoserPersonSeed);

  // Each battle played plainly until the turns have changed hands, then left through
  // its menu: a defeat.
  const auto loseBattle = [&](game_BattleScreen& battle) {
    ASSERT_TRUE(playPlainly(game, battle, person, [&] { return battle.turnCount > 0; }));
    ASSERT_NE(battle.state, game_BattleScreen::kOver) << "the battle ended before it was left";
    ASSERT_TRUE(leaveBattleThroughMenu(game));
  };

  game_BattleScreen* practice = startPractice(game);
  ASSERT_TRUE(practice);
  loseBattle(*practice);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  game_CampaignScreen__ref map = mapFromPlayMenu(game);
  ASSERT_TRUE(map);

  // The open level, lost while its fee can be paid.
  const jint first = map->selected;
  ASSERT_GE(first, 0);
  int defeats = 0;
  for (; defeats < kMostDefeats; ++defeats) {
    tapLevel(game, *map, first);
    ASSERT_EQ(map->selected, first);
    const jint money = map->money;
    game_BattleScreen* battle = startSelected(game, *map);
    if (!battle) break;
    SCOPED_TRACE("defeat " + std::to_string(defeats + 1));
    loseBattle(*battle);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());
    tapThroughPanels(game, *map);
    EXPECT_EQ(map->money, money - costOf(*map, first)) << "the fee is spent";
  }
  ASSERT_LT(defeats, kMostDefeats) << "the money never ran out";
  EXPECT_GE(defeats, 1);
  EXPECT_EQ(map->quitLosses, defeats);
  EXPECT_LT(map->money, costOf(*map, first));
  EXPECT_FALSE(GameHost::showing<game_BattleScreen>());
  // The start it cannot pay says why: a notice with the missing coins over the map.
  EXPECT_EQ(map->state, game_CampaignScreen::kResult);
  EXPECT_EQ(map->resultStep, game_CampaignScreen::kShortfallStep);
  game.frames(1);
  game.screenshot("plain-money-spent");
  tapThroughPanels(game, *map);

  // Every level on the map tried in turn until one starts.
  jint started = -1;
  for (jint i = 0; i < map->levelCount() && started < 0; ++i) {
    if (i == first) continue;
    tapLevel(game, *map, i);
    if (map->selected != i) continue;
    const jint money = map->money;
    if (game_BattleScreen* battle = startSelected(game, *map)) {
      started = i;
      EXPECT_EQ(map->money, money - costOf(*map, i));
      EXPECT_EQ(battle->mode, game_BattleScreen::kCampaignBattle);
      EXPECT_GE(game.framesUntil([&] { return battle->state == game_BattleScreen::kLeverWait; }, 400), 0)
          << "level " << i << "'s battle begins";
      game.frames(1);
      game.screenshot("plain-found-level-battle");
      // The machine's cabinet at the top left, in the colour of its first group.
      EXPECT_TRUE(near(game.at(20, 190), rgbaOf(ovix_bundlegen::kMachineColours[0]), 3))
          << toString(game.at(20, 190));
    } else {
      tapThroughPanels(game, *map);
    }
  }
  EXPECT_GE(started, 0) << "no level starts after " << defeats << " defeats with " << map->money << " coins";
  std::printf("defeats %d, money left %d, level started %d\n", defeats, map->money, started);
}

}  // namespace
}  // namespace ovix_test
