// A later start of the game over the documents folder of a new player's first session:
// boots headless to the main menu, opens the map by touches through the play menu and
// prints what the game took from its saved record, "name value" a line: the campaign's
// counters, money, score and completed levels, the player's level, unspent points and
// skill levels (skill<i>), the volumes and the online and battle-first options. Argument:
// the documents folder. Exit status 0 when every step held; 1 when one failed (what
// failed is on its output); 2 for a missing argument.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/core/App.h"
#include "game/core/data/Player.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/game/frontend/tools/ToolMain.h"

namespace {

void printValue(const std::string& name, long value) { std::printf("%s %ld\n", name.c_str(), value); }

// Runs the steps; a failed step has reported itself through the test framework.
void reportProgress(const std::string& documents) {
  ovix_test::GameHost game(documents);
  if (!game.bootToMainMenu()) return;
  // The settings as loaded, before any screen of this run could change them.
  printValue("music", game_App::musicVolume);
  printValue("sound", game_App::soundVolume);
  printValue("online", game.app()->getSetting(game_App::kFirstStartAnswer));
  printValue("battle_first", game.app()->getSetting(game_MainMenuScreen::kBattleFirst));
  game_CampaignScreen__ref map = game.openMap();
  if (!map) return;
  printValue("wins", map->wins);
  printValue("losses", map->losses);
  printValue("quit_losses", map->quitLosses);
  printValue("streak", map->streak);
  printValue("money", map->money);
  printValue("score", map->score);
  printValue("completed", map->completedCount);
  const game_Player& player = *map->player;
  printValue("level", player.level);
  printValue("points", player.points);
  for (jint i = 0; i < player.skillLevels->length; ++i) {
    printValue("skill" + std::to_string(i), player.skillLevels->data[i]);
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  return ovix_test::runTool(argc, argv, 1, "<documents folder>", [](char** argv) { reportProgress(argv[1]); });
}
