// The stand-in's Game Center client, made by the first sign-in request for the engine's
// service object. Sign-in answers at once with the configured outcome: the service's
// flag is set and event 3 posted, then the player's achievements are loaded; or the
// flag is cleared and event 2 posted. Events go through the task queue, so listeners
// hear them at the next frame. An achievement is sent only above the percent the player
// already holds; views are recorded, logged and closed at once, the leaderboards view
// remembering the leaderboard it showed. Reports need a signed-in player. Main thread.
#pragma once

#include <string>
#include <vector>

#include "engine/online/Forward.h"
#include "platform/linux/gamecenter/PlayerRecord.h"

namespace ovix_platform {

class GameCenterClient {
 public:
  GameCenterClient(const ovix_GameCenter__ref& service, bool signsIn);

  void authenticateLocalPlayer();
  void showDashboard();
  void showLeaderboards();
  void showLeaderboard(const std::string& identifier);
  void showAchievements();
  void reportScore(const std::string& identifier, int64_t score);
  void reportAchievement(const std::string& identifier, int percent);

  // What reached the service ("score <id> <n>", "achievement <id> <percent>") and the
  // views shown ("dashboard", "leaderboards <id>", "achievements"), oldest first.
  std::vector<std::string> sent;
  std::vector<std::string> views;

 private:
  void authenticationComplete(bool signedIn);
  // Presents a view, which the stand-in closes at once.
  void present(const std::string& view, bool leaderboards, const std::string& leaderboard);

  ovix_GameCenter__ref service_;
  bool signsIn_;
  bool signedIn_ = false;
  PlayerRecord record_;
  std::string leaderboardCategory_;
};

}  // namespace ovix_platform
