#include "platform/linux/gamecenter/GameCenterClient.h"

#include "engine/core/DeferredEvent.h"
#include "engine/online/GameCenter.h"
#include "runtime/Natives.h"

namespace ovix_platform {

GameCenterClient::GameCenterClient(const ovix_GameCenter__ref& service, bool signsIn)
    : service_(service), signsIn_(signsIn) {}

void GameCenterClient::authenticateLocalPlayer() { authenticationComplete(signsIn_); }

void GameCenterClient::authenticationComplete(bool signedIn) {
  signedIn_ = signedIn;
  service_->authenticated = signedIn ? 1 : 0;
  ovix_DeferredEvent::post(service_, signedIn ? ovix_GameCenter::kSignedIn : ovix_GameCenter::kNotSignedIn,
                           nullptr);
  nativeLog(signedIn ? "game center: the player is signed in" : "game center: no player signed in");
  if (signedIn) record_ = PlayerRecord::load();
}

void GameCenterClient::present(const std::string& view, bool leaderboards,
                               const std::string& leaderboard) {
  views.push_back(view);
  nativeLog("game center: showing the " + view + " view; it closes at once");
  // Closing a leaderboards view remembers its leaderboard for the next one.
  if (leaderboards) leaderboardCategory_ = leaderboard;
}

void GameCenterClient::showDashboard() { present("dashboard", false, {}); }
void GameCenterClient::showAchievements() { present("achievements", false, {}); }
void GameCenterClient::showLeaderboards() {
  present("leaderboards " + leaderboardCategory_, true, leaderboardCategory_);
}
void GameCenterClient::showLeaderboard(const std::string& identifier) {
  present("leaderboards " + identifier, true, identifier);
}

void GameCenterClient::reportScore(const std::string& identifier, int64_t score) {
  if (!signedIn_) return;
  sent.push_back("score " + identifier + " " + std::to_string(score));
  auto [best, added] = record_.bestScores.emplace(identifier, score);
  if (!added && score <= best->second) return;
  best->second = score;
  record_.save();
}

void GameCenterClient::reportAchievement(const std::string& identifier, int percent) {
  if (!signedIn_) return;
  const auto held = record_.percents.find(identifier);
  if (percent <= (held == record_.percents.end() ? 0 : held->second)) return;
  record_.percents[identifier] = percent;
  sent.push_back("achievement " + identifier + " " + std::to_string(percent));
  nativeLog("game center: achievement " + identifier + " at " + std::to_string(percent) + " percent");
  record_.save();
}

}  // namespace ovix_platform
