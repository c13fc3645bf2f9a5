// A new start of the game over a documents folder in which a campaign level was played:
// boots headless, goes main menu -> play menu -> map by touches, and prints what the map
// took from record 0, "name value" a line (money, score, streak, xp, level, points, wins,
// losses, rank1: level 1's place in the completion order, done1: whether level 1 is
// completed; marker_x, marker_y: level 1's marker on the virtual screen of
// screen_width x screen_height; signed_in: whether the Game Center stand-in signed the
// player in; achievement_mask: the map's achievements still to report, 0 once its
// report ran; achievements_sent: the reports the stand-in sent on, which it drops when
// the player already holds that percent), then writes the map's picture as <name>.png in the
// screenshot folder. Arguments: the documents folder and the picture's name. Exit status
// 0 when every step held; 1 when one failed (what failed is on its output); 2 for
// missing arguments.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/Display.h"
#include "game/core/data/Player.h"
#include "game/frontend/CampaignScreen.h"
#include "platform/linux/gamecenter/LinuxGameCenter.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/game/frontend/tools/ToolMain.h"

namespace {

void print(const char* name, jint value) { std::printf("%s %d\n", name, value); }

// Runs the steps; a failed step has reported itself through the test framework.
void showMap(const std::string& documents, const std::string& picture) {
  ovix_test::GameHost game(documents);
  if (!game.bootToMainMenu()) return;
  game_CampaignScreen__ref map = game.openMap();
  if (!map) return;
  // The map's pulse and panels settle before the picture.
  game.frames(5);
  const game_Player& player = *map->player;
  print("money", map->money);
  print("score", map->score);
  print("streak", map->streak);
  print("xp", player.xp);
  print("level", player.level);
  print("points", player.points);
  print("wins", map->wins);
  print("losses", map->losses);
  print("rank1", map->completionOrder && map->completionOrder->length > 1 ? map->completionOrder->data[1] : -1);
  print("done1", map->isCompleted(1));
  const auto [x, y] = ovix_test::GameHost::levelPoint(*map, 1);
  print("marker_x", x);
  print("marker_y", y);
  print("screen_width", ovix_Display::virtualWidth);
  print("screen_height", ovix_Display::virtualHeight);
  const ovix_platform::GameCenterClient* gameCenter = ovix_platform::linuxGameCenter().client();
  print("signed_in", gameCenter != nullptr);
  jint achievementsSent = 0;
  if (gameCenter) {
    for (const std::string& line : gameCenter->sent) achievementsSent += line.starts_with("achievement ");
  }
  print("achievement_mask", map->achievementMask);
  print("achievements_sent", achievementsSent);
  game.screenshot(picture);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  return ovix_test::runTool(argc, argv, 2, "<documents folder> <picture name>", [](char** argv) { showMap(argv[1], argv[2]); });
}
