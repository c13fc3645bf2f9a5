// A campaign level played from the map to its result, on the headless host with real
// GLES and a fixed seed: the map's info box, the start with its fee, the battle played
// by touches to its end, the result panel over the dimmed map, the notices tapped
// through, a pause, and record 0 read back; then a new start over the same folder shows
// the result on the map. Bounded in frames and time.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/DataBuffer.h"
#include "engine/core/Display.h"
#include "engine/graphics/FP.h"
#include "game/core/Hooks.h"
#include "game/core/RecordStore.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/AppDelegate.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/TempDir.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

constexpr int kBattleFrameLimit = 40000;
constexpr auto kBattleTimeLimit = std::chrono::seconds(240);

// The campaign block of record 0 as stored, behind the application's five option bytes.
struct StoredProgress {
  jint score = 0, streak = 0, money = 0, xp = 0, points = 0;
  std::vector<jint> completion;
  jint wins = 0, losses = 0;
};

StoredProgress readRecord0() {
  StoredProgress p;
  auto store = make<game_RecordStore>(1024);
  ovix_DataBuffer__ref in = store->load(0);
  if (!in) {
    ADD_FAILURE() << "no record 0";
    return p;
  }
  for (int i = 0; i < 5; ++i) in->readByte();
  p.score = in->readInt();
  p.streak = in->readByte();
  p.money = in->readInt();
  in->readLong();
  p.xp = in->readInt();
  p.points = in->readShort();
  in->readByteArray();
  in->readByte();
  byte__array__ref completion = in->readByteArray();
  for (jint i = 0; i < completion->length; ++i) p.completion.push_back(completion->data[i]);
  p.wins = in->readShort();
  in->readShort();
  p.losses = in->readShort();
  return p;
}

class CampaignBattleJourneyTest : public testing::Test {
 protected:
  void TearDown() override { game_App::resetState(); }

  // The first start, answered; flag 4 cleared so that "Play" opens the play menu.
  void startAnswered() {
    GameHost first(documents.path());
    ASSERT_TRUE(first.bootToMainMenu());
    first.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    ASSERT_TRUE(first.app()->saveSettings());
  }
  // Boots a new host over the folder to the main menu and opens the map through the
  // play menu's entry 3.
  game_CampaignScreen__ref openMap(GameHost& game) {
    if (!game.bootToMainMenu()) return nullptr;
    auto main = game.current<game_MainMenuScreen>();
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    if (!game.settleOn<game_PlayMenuScreen>()) return nullptr;
    auto menu = game.current<game_PlayMenuScreen>();
    game.tap(GameHost::childWithId(menu->entryList, game_PlayMenuScreen::kDataScreen));
    if (!game.settleOn<game_CampaignScreen>()) return nullptr;
    return game.current<game_CampaignScreen>();
  }
  static void tapHotspot(GameHost& game, const game_HotspotList& list, jint id) {
    const jint i = list.indexOf(id);
    ASSERT_GE(i, 0) << id;
    const jshort* r = list.records->data + i * game_HotspotList::kFields;
    game.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
  }
  // Pulls the lever and stops the reels on side 0's turns until the battle is over.
  static void playToTheEnd(GameHost& game, game_BattleScreen& battle) {
    const auto started = std::chrono::steady_clock::now();
    const game_SlotMachine& machine = *battle.slotMachine;
    for (int frames = 0; battle.state != game_BattleScreen::kOver && frames < kBattleFrameLimit &&
                         std::chrono::steady_clock::now() - started < kBattleTimeLimit;) {
      if (battle.infoPopup->active) {
        game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
        frames += 2;
      } else if (battle.state == game_BattleScreen::kLeverWait && battle.sideToMove == 0 &&
                 battle.localLever && !machine.isBusy()) {
        tapHotspot(game, *battle.hotspots, game_BattleScreen::kLeverAction);
        frames += 2;
      } else if (battle.state == game_BattleScreen::kSpinning && battle.localLever &&
                 machine.isAtFullSpeed()) {
        game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 3);
        frames += 2;
      } else {
        game.frames(1);
        ++frames;
      }
    }
    ASSERT_EQ(battle.state, game_BattleScreen::kOver);
  }

  TempDir documents;
};

TEST_F(CampaignBattleJourneyTest, ALevelPlayedFromTheMapToItsResultIsSavedAndShownAfterARestart) {
  game_App::useSeed(20261215);
  startAnswered();
  bool won = false;
  {
    GameHost game(documents.path());
    game_CampaignScreen__ref map = openMap(game);
    ASSERT_TRUE(map);
    for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
      game.host.tap(480, 300);
      game.frames(10);
    }
    ASSERT_FALSE(map->infoPopup->active);
    ASSERT_EQ(map->selected, 1);

    // Level 1 tapped: its info box beside it, dark over the map.
    const jint x1 = ovix_FP::mul(map->levelX->data[1] - map->scrollX, map->zoom) >> 16;
    const jint y1 = ovix_FP::mul(map->levelY->data[1] - map->scrollY, map->zoom) >> 16;
    game.host.tap(x1, y1);
    game.frames(5);
    ASSERT_TRUE(map->infoBoxVisible);
    game.screenshot("campaign-info-box");
    const Rgba card = game.at(x1 + 20 + 200, y1);
    EXPECT_LT(card.r + card.g + card.b, 3 * 90) << "the box's dark card: " << toString(card);

    // Start: the fee is paid and saved before the battle shows.
    ASSERT_TRUE(map->selectedPlayable);
    tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotStart);
    ASSERT_TRUE(game.settleOn<game_BattleScreen>());
    const jint cost = ovix_bundlegen::kCampaignLevels[1].cost;
    EXPECT_EQ(readRecord0().money, 50 - cost);
    game_BattleScreen& battle = *game_BattleScreen::instance.get();
    EXPECT_EQ(battle.mode, game_BattleScreen::kCampaignBattle);
    EXPECT_EQ(battle.parent.get(), map.get());

    playToTheEnd(game, battle);
    ASSERT_FALSE(HasFatalFailure());
    won = battle.result == 0;
    game.frames(30);
    game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());

    // The result over the dimmed map, the banner of the outcome on the frame.
    ASSERT_EQ(map->state, game_CampaignScreen::kResult);
    game.frames(3);
    game.screenshot(won ? "campaign-result-won" : "campaign-result-lost");
    const jint top = (ovix_Display::virtualHeight - 256) / 2;
    const auto banner = won ? ovix_bundlegen::kWinSide0 : ovix_bundlegen::kWinSide1;
    EXPECT_TRUE(near(game.at(ovix_Display::virtualWidth / 2, top + banner.height / 2), rgbaOf(banner.centre), 3))
        << toString(game.at(ovix_Display::virtualWidth / 2, top + banner.height / 2));
    const Rgba dimmed = game.at(10, ovix_Display::virtualHeight / 2);
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 3 * 110) << "the map dimmed: " << toString(dimmed);

    // A pause while the result is shown: its experience and points are in record 0
    // although none of it has reached the player yet.
    game.host.delegate().applicationWillResignActive();
    const StoredProgress during = readRecord0();
    EXPECT_EQ(during.xp, won ? 1190 : 300);
    EXPECT_EQ(during.points, won ? 1 : 0);
    EXPECT_EQ(map->player->xp, 0);
    game.host.delegate().applicationDidBecomeActive();
    game.frames(2);

    // Taps through the notices, then the notice the result left, back to the map.
    for (int tap = 0; tap < 8 && map->state == game_CampaignScreen::kResult; ++tap) {
      if (tap == 1) game.screenshot("campaign-notice");
      game.host.tap(480, 270);
      game.frames(3);
    }
    ASSERT_EQ(map->state, game_CampaignScreen::kIdle);
    for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
      game.host.tap(480, 270);
      game.frames(3);
    }
    EXPECT_FALSE(map->infoPopup->active);

    // A pause: record 0 holds the result, the experience whole whether it arrived or not.
    game.host.delegate().applicationWillResignActive();
    const StoredProgress saved = readRecord0();
    if (won) {
      EXPECT_EQ(saved.money, 55);
      EXPECT_EQ(saved.score, 100);
      EXPECT_EQ(saved.streak, 1);
      ASSERT_GE(saved.completion.size(), 2u);
      EXPECT_EQ(saved.completion[1], 2);
      EXPECT_EQ(saved.xp, 1190);
      EXPECT_EQ(saved.points, 1);
      EXPECT_EQ(saved.wins, 1);
    } else {
      EXPECT_EQ(saved.money, 50 - cost);
      EXPECT_EQ(saved.losses, 1);
      EXPECT_EQ(saved.xp, 300);
      EXPECT_EQ(saved.points, 0);
    }
    // The program ends while the won experience flows in: it saves once more, whole.
    game.host.delegate().applicationDidBecomeActive();
    game.frames(5);
    game.host.terminate();
  }

  // A new start over the same folder: the map shows what was saved.
  GameHost later(documents.path());
  game_CampaignScreen__ref map = openMap(later);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->money, won ? 55 : 50 - ovix_bundlegen::kCampaignLevels[1].cost);
  EXPECT_EQ(map->player->xp, won ? 1190 : 300);
  EXPECT_EQ(map->player->level, won ? 1 : 0);
  EXPECT_EQ(map->isCompleted(1), won);
  later.frames(5);
  later.screenshot("campaign-after-restart");
  if (won) {
    const jint x = ovix_FP::mul(map->levelX->data[1] - map->scrollX, map->zoom) >> 16;
    const jint y = ovix_FP::mul(map->levelY->data[1] - map->scrollY, map->zoom) >> 16;
    EXPECT_TRUE(near(later.at(x, y), rgbaOf(ovix_bundlegen::kDoneMarkerPicture.centre), 3))
        << "level 1 done: " << toString(later.at(x, y));
  }
}

// A win's panels as the map shows them: the result with the won banner, then the
// level-up, the battle's notice for the level and the skill point, each with its icon.
TEST_F(CampaignBattleJourneyTest, AWinsResultAndNoticesOverTheMap) {
  startAnswered();
  GameHost game(documents.path());
  game_CampaignScreen__ref map = openMap(game);
  ASSERT_TRUE(map);
  for (int page = 0; page < 5 && map->infoPopup->active; ++page) {
    game.host.tap(480, 300);
    game.frames(10);
  }
  ASSERT_EQ(map->selected, 1);
  ovix_Displayable__ref shown = game_Hooks::callCampaignFinished(0, false, 0);
  EXPECT_EQ(shown.get(), map.get()) << "the map takes the result and is shown";
  ASSERT_EQ(map->state, game_CampaignScreen::kResult);
  game.frames(3);
  game.screenshot("campaign-result-won");
  const jint top = (ovix_Display::virtualHeight - 256) / 2;
  const jint cx = ovix_Display::virtualWidth / 2;
  const auto& banner = ovix_bundlegen::kWinSide0;
  EXPECT_TRUE(near(game.at(cx, top + banner.height / 2), rgbaOf(banner.centre), 3))
      << toString(game.at(cx, top + banner.height / 2));

  // Each tap the next notice, its icon centred on the frame's top.
  const struct {
    const char* name;
    const ovix_bundlegen::NamedPicture& icon;
  } notices[] = {{"campaign-notice-level-up", ovix_bundlegen::kNoticeIcons[2]},
                 {"campaign-notice-upgrade", ovix_bundlegen::kNoticeIcons[6]},
                 {"campaign-notice-point", ovix_bundlegen::kNoticeIcons[3]}};
  for (const auto& n : notices) {
    SCOPED_TRACE(n.name);
    game.host.tap(cx, 270);
    game.frames(3);
    ASSERT_EQ(map->state, game_CampaignScreen::kResult);
    game.screenshot(n.name);
    const jint iconY = top + n.icon.height / 2;
    EXPECT_TRUE(near(game.at(cx, iconY), rgbaOf(n.icon.centre), 3)) << toString(game.at(cx, iconY));
  }
  EXPECT_EQ(map->player->points, 1);
  game.host.tap(cx, 270);
  game.frames(3);
  EXPECT_EQ(map->state, game_CampaignScreen::kIdle);
  EXPECT_GE(game.framesUntil([&] { return map->player->level == 1; }, 200), 0)
      << "the experience flows in after the panels";
}

}  // namespace
}  // namespace ovix_test
