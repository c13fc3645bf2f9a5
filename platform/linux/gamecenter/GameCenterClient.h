// The stand-in's Game Center client, made by the first sign-in request for the engine's
// service object. Sign-in answers at once with the configured outcome: the service's
// flag is set and event 3 posted, then the player's achievements are loaded; or the
// flag is cleared and event 2 posted. Events go through the task queue, so listeners
// hear them at the next frame. An achievement is sent only above the percent the player
// already holds. A view is a notice on the current screen that lists what the player
// holds against the catalogue (or says there is nothing yet, or that nobody is signed
// in); it is recorded and logged, the leaderboards view remembering the leaderboard it
// showed. Reports need a signed-in player. Main thread.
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
  // The text of the last view shown, UTF-8.
  std::string shownText;

  // What a view says when no player is signed in.
  static void showNotSignedIn();

 private:
  void authenticationComplete(bool signedIn);
  void present(const std::string& view, bool leaderboards, const std::string& leaderboard);
  // The view's lines: the catalogue's achievements, or its leaderboards (only the one
  // with `leaderboard` as identifier, when that is not empty), with what the player holds.
  std::string achievementLines() const;
  std::string leaderboardLines(const std::string& leaderboard) const;

  ovix_GameCenter__ref service_;
  bool signsIn_;
  bool signedIn_ = false;
  PlayerRecord record_;
  std::string leaderboardCategory_;
};

}  // namespace ovix_platform
