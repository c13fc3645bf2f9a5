// A new player's first session, played headless on real GLES from an empty documents
// folder by injected touches and keys alone: the splash, the first-start question
// answered yes, the practice battle, the main menu, the play menu, the campaign map,
// three levels won in a row by a seeded scripted player and one lost (left through the
// battle's menu after its first turn, which counts as a defeat), a skill point
// spent, the unlock list and back to the map; then the program ends and a second
// process over the same folder reports the progress, the skills and the settings it
// finds. The walk's peak resident memory is printed. Bounded in frames and time.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/battle/Reel.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "game/core/pages/InfoPopup.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/UnlockListScreen.h"
#include "game/frontend/UpgradeRow.h"
#include "game/frontend/UpgradeScreen.h"
#include "game/core/data/SkillDef.h"
#include "platform/linux/KeyInput.h"
#include "tests/game/frontend/CampaignWalk.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/WaitFor.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test::new_player_journey {
namespace {

// The seed of the game's generators with which the player below wins levels 1 to 3.
constexpr jlong kNewPlayerSeed = 5;
constexpr int kJourneyBattleFrames = 20000;

// A person at the slot machine, by touches and the fire key: at each lever a group is
// chosen (its button tapped), the lever is tapped, and the reels are stopped by the fire
// key once the first reel is about to show the aimed symbol. A winning person aims at an
// archer (group 0); a losing one takes group 1, stops at once and leaves the battle
// through its menu once the turns have changed hands (a defeat). Its own generator
// draws how long it looks at the lever, so that its play depends on its seed and the
// battle alone.
class SlotPerson {
 public:
  SlotPerson(uint64_t seed, bool aimsToWin) : random_(seed), aimsToWin_(aimsToWin) {}

  // Plays side 0 until the battle is over, or a losing person has had its first turn
  // (true), within its frames (and a guard against a hang).
  bool playToTheEnd(GameHost& game, game_BattleScreen& battle) {
    const auto started = std::chrono::steady_clock::now();
    const game_SlotMachine& machine = *battle.slotMachine;
    const jint group = aimsToWin_ ? 0 : 1;
    int look = -1;
    for (int frames = 0; battle.state != game_BattleScreen::kOver && (aimsToWin_ || battle.turnCount == 0);
         ++frames) {
      if (frames >= kJourneyBattleFrames || std::chrono::steady_clock::now() - started > kLongHangGuard) {
        ADD_FAILURE() << "the battle did not end within " << frames << " frames";
        return false;
      }
      const bool mine = battle.sideToMove == 0 && battle.localLever;
      if (battle.infoPopup->active) {
        game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
      } else if (mine && battle.state == game_BattleScreen::kLeverWait && !machine.isBusy()) {
        if (look < 0) look = std::uniform_int_distribution<int>(0, 8)(random_);
        if (look-- > 0) {
          game.framesWithoutPictures(1);
        } else if (machine.getMode() != group) {
          tapHotspot(game, *battle.hotspots, game_BattleScreen::kGroupAction0 + group);
        } else {
          tapHotspot(game, *battle.hotspots, game_BattleScreen::kLeverAction);
          look = -1;
          ++levers;
        }
      } else if (mine && battle.state == game_BattleScreen::kSpinning && machine.isAtFullSpeed() &&
                 (!aimsToWin_ || machine.reel(0)->nextSymbol() == kWinningSymbol)) {
        game.host.pressKey(ovix_platform::keys::kFire);
      } else {
        game.framesWithoutPictures(1);
      }
    }
    return true;
  }

  int levers = 0;

 private:
  static constexpr jint kWinningSymbol = 7;

  std::mt19937_64 random_;
  bool aimsToWin_;
};

// Peak resident memory of this process so far, in KiB.
long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// What the second process printed, "name value" a line.
std::map<std::string, long> childValues(const std::vector<std::string>& lines) {
  std::map<std::string, long> values;
  for (const std::string& line : lines) {
    const size_t space = line.find(' ');
    if (space != std::string::npos) values[line.substr(0, space)] = std::atol(line.c_str() + space + 1);
  }
  return values;
}

class NewPlayerJourneyTest : public testing::Test {
 protected:
  // Level `level` tapped on the map and started; the battle played by `person` to its
  // end, and its end tapped away back to the map. The battle's result.
  static jint playLevel(GameHost& game, game_CampaignScreen& map, jint level, SlotPerson& person,
                        const char* shot = nullptr) {
    tapLevel(game, map, level);
    EXPECT_EQ(map.selected, level);
    EXPECT_TRUE(map.selectedPlayable) << "level " << level;
    tapHotspot(game, *map.hotspots, game_CampaignScreen::kHotStart);
    if (!game.settleOn<game_BattleScreen>()) {
      ADD_FAILURE() << "level " << level << " did not start";
      return -1;
    }
    game_BattleScreen& battle = *game_BattleScreen::instance.get();
    EXPECT_EQ(battle.mode, game_BattleScreen::kCampaignBattle);
    if (shot) {
      game.frames(30);
      game.screenshot(shot);
      // The machine's cabinet at the top left, in the colour of its first group.
      EXPECT_TRUE(near(game.at(20, 190), rgbaOf(ovix_bundlegen::kMachineColours[0]), 3))
          << toString(game.at(20, 190));
    }
    if (!person.playToTheEnd(game, battle)) return -1;
    if (battle.state != game_BattleScreen::kOver) {
      // Left through the battle's menu (the back key), its question answered yes.
      if (!leaveBattleThroughMenu(game)) return -1;
      EXPECT_TRUE(game.settleOn<game_CampaignScreen>());
      return 1;
    }
    const jint result = battle.result;
    game.frames(30);
    game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
    EXPECT_TRUE(game.settleOn<game_CampaignScreen>());
    return result;
  }

  TempDir documents;
};

TEST_F(NewPlayerJourneyTest, FromAnEmptyFolderThroughThePracticeAndTheCampaignToANewStart) {
  const auto started = std::chrono::steady_clock::now();
  std::map<std::string, long> expected;
  game_App::useSeed(kNewPlayerSeed);
  {
    GameHost game(documents.path());

    // The splash, then the first-start question, answered yes.
    ASSERT_TRUE(game.boot());
    ASSERT_GE(game.framesUntil([] { return GameHost::showing<ovix_DialogScreen>(); }, 400), 0);
    ASSERT_TRUE(game.settle());
    game.frames(1);  // one that draws its picture
    game.screenshot("journey-first-start-question");
    ovix_WidgetRoot__ref question = GameHost::current<ovix_DialogScreen>()->getRoot();
    game.tap(question->getChild(question->getChildCount() - 1));
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    EXPECT_TRUE(GameHost::app()->getSetting(game_App::kFirstStartAnswer));

    // Play: the practice battle at once, played to its end.
    game.tap(GameHost::childWithId(GameHost::current<game_MainMenuScreen>()->itemContainer,
                                   game_MainMenuScreen::kPlay));
    ASSERT_TRUE(game.settleOn<game_BattleScreen>());
    ASSERT_EQ(game_BattleScreen::instance->mode, game_BattleScreen::kTutorialBattle);
    SlotPerson practice(1, true);
    ASSERT_TRUE(practice.playToTheEnd(game, *game_BattleScreen::instance.get()));
    game.frames(30);
    game.screenshot("journey-practice-over");
    // Its closing message, then the end tapped away.
    for (int tap = 0; tap < 6 && GameHost::showing<game_BattleScreen>(); ++tap) {
      game.host.tap(ovix_Display::virtualWidth / 2, ovix_Display::virtualHeight / 2);
      game.frames(3);
    }
    ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>()) << "the practice ends on the play menu";
    EXPECT_FALSE(GameHost::app()->getSetting(game_MainMenuScreen::kBattleFirst));

    // The back key to the main menu.
    game.host.pressKey(ovix_platform::keys::kBack);
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

    // Play again: the play menu, and its entry to the map; the introduction paged through.
    game_CampaignScreen__ref map = game.openMap();
    ASSERT_TRUE(map);
    tapThroughPanels(game, *map);

    // Three levels won in a row, the fourth lost.
    SlotPerson winner(2, true);
    SlotPerson loser(3, false);
    ASSERT_EQ(playLevel(game, *map, 1, winner, "journey-battle"), 0);
    game.frames(3);
    game.screenshot("journey-result");
    tapThroughPanels(game, *map);
    ASSERT_EQ(playLevel(game, *map, 2, winner), 0);
    tapThroughPanels(game, *map);
    ASSERT_EQ(playLevel(game, *map, 3, winner), 0);
    tapThroughPanels(game, *map);
    EXPECT_EQ(playLevel(game, *map, 5, loser), 1);
    tapThroughPanels(game, *map);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(map->wins, 3);
    EXPECT_EQ(map->quitLosses, 1);
    EXPECT_EQ(map->streak, 1);
    // The map dragged back to its left end, and up or down to the three won levels
    // (sideways at that end it moves no further), held still there.
    dragMap(game, 300, 300, 800, 300);
    ASSERT_GE(game.framesUntil([&] { return map->velocityX == 0 && map->velocityY == 0; }, 300), 0);
    jint wonTop = map->screenHeight, wonBottom = 0;
    for (jint level : {1, 2, 3}) {
      wonTop = std::min(wonTop, GameHost::levelPoint(*map, level).second);
      wonBottom = std::max(wonBottom, GameHost::levelPoint(*map, level).second);
    }
    const jint up = (wonTop + wonBottom) / 2 - map->screenHeight / 2;
    dragMap(game, 500, 300 + up / 2, 540, 300 - up / 2, true);
    ASSERT_EQ(map->velocityX, 0);
    ASSERT_EQ(map->velocityY, 0);
    game.frames(3);
    game.screenshot("journey-campaign-map");
    // The upgrade button beside the XP panel, its arrow up over the colour that says
    // points wait (in a frame between its flashes).
    ASSERT_GT(map->player->points, 0);
    ASSERT_GE(game.framesUntil([] { return (ovix_Display::frameCount & 31) == 2; }, 40), 0);
    game.frames(1);
    EXPECT_EQ(game.glyphFault(ovix_bundlegen::kXpPanelPicture.width + 25, 10,
                              ovix_bundlegen::kUpgradePointsPicture),
              "")
        << "the upgrade button's arrow";
    for (jint level : {1, 2, 3}) {
      const auto [x, y] = GameHost::levelPoint(*map, level);
      EXPECT_TRUE(near(game.at(x, y), rgbaOf(ovix_bundlegen::kDoneMarkerPicture.centre), 3))
          << "level " << level << " done: " << toString(game.at(x, y));
    }

    // A skill point spent on the upgrade screen, back by the back key.
    const jint points = map->player->points;
    ASSERT_GE(points, 1);
    tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotUpgrades);
    ASSERT_TRUE(game.settleOn<game_UpgradeScreen>());
    auto upgrades = GameHost::current<game_UpgradeScreen>();
    ASSERT_TRUE(upgrades->rows->data[1]->skill);
    const jint skill = upgrades->rows->data[1]->skill->index;
    const jint skillBefore = map->player->skillLevels->data[skill];
    game.tap(upgrades->rows->data[1]);
    game.tap(upgrades->upgradeButton);
    game.frames(3);
    game.screenshot("journey-upgrades");
    EXPECT_EQ(map->player->points, points - 1);
    EXPECT_EQ(map->player->skillLevels->data[skill], skillBefore + 1);
    game.host.pressKey(ovix_platform::keys::kBack);
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());

    // The unlock list, and back to the map by its back button.
    tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotUnlocks);
    ASSERT_TRUE(game.settleOn<game_UnlockListScreen>());
    game.frames(3);
    game.screenshot("journey-unlock-list");
    game.tapBack();
    ASSERT_TRUE(game.settleOn<game_CampaignScreen>());

    // What the next start must find.
    expected = {{"wins", map->wins},
                {"losses", map->losses},
                {"quit_losses", map->quitLosses},
                {"streak", map->streak},
                {"money", map->money},
                {"score", map->score},
                {"completed", map->completedCount},
                {"level", map->player->level},
                {"points", map->player->points},
                {"music", game_App::musicVolume},
                {"sound", game_App::soundVolume},
                {"online", GameHost::app()->getSetting(game_App::kFirstStartAnswer)},
                {"battle_first", GameHost::app()->getSetting(game_MainMenuScreen::kBattleFirst)}};
    for (jint i = 0; i < map->player->skillLevels->length; ++i) {
      expected["skill" + std::to_string(i)] = map->player->skillLevels->data[i];
    }
    EXPECT_EQ(map->completedCount, 4);
  }
  std::printf("journey 1: peak resident memory %ld KiB after %lld ms\n", peakResidentKiB(),
              static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - started)
                                         .count()));

  // The program ended (its exit saves); a new process over the folder finds it all.
  ChildProcess restart(ovix_build::newPlayerRestartProgram, {documents.path()},
                       ChildProcess::Errors::kIntoOutput);
  ASSERT_TRUE(restart.started());
  const int status = restart.finish(kLongHangGuardMs);
  std::string output;
  for (const std::string& line : restart.lines) output += line + "\n";
  ASSERT_EQ(status, 0) << output;
  const std::map<std::string, long> shown = childValues(restart.lines);
  std::map<std::string, long> found;
  for (const auto& entry : expected) {
    const auto at = shown.find(entry.first);
    found[entry.first] = at == shown.end() ? -999 : at->second;
  }
  EXPECT_EQ(found, expected) << output;
}

}  // namespace
}  // namespace ovix_test::new_player_journey
