/*
 * Answers Game Center requests locally. Sign-in completes at once with the outcome given at
 * construction. Achievements and best scores live in a PlayerRecord that is loaded on sign-in and
 * saved after each improvement. Each view request is recorded in `views`, then built as text from
 * the catalogue in the engine's configuration and the player's record, and shown as a notice;
 * accepted reports are recorded in `sent`. While signedIn_ is false, views show the not-signed-in
 * notice and reports are ignored.
 */
#include "platform/linux/gamecenter/GameCenterClient.h"

#include "engine/core/DeferredEvent.h"
#include "engine/core/Notice.h"
#include "engine/online/Achievement.h"
#include "engine/online/GameCenter.h"
#include "engine/online/GameCenterConfig.h"
#include "engine/online/Leaderboard.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace ovix_platform {

namespace {

// The views' texts.
constexpr const char* kNotSignedInText = "Game Center: no player is signed in.";
constexpr const char* kAchievementsTitle = "Achievements";
constexpr const char* kNoAchievementsText = "No achievements yet.";
constexpr const char* kNotYetText = "not yet";
constexpr const char* kLeaderboardsTitle = "Leaderboards";
constexpr const char* kNoLeaderboardsText = "No leaderboards yet.";
constexpr const char* kBestScoreText = "best score ";
constexpr const char* kNoScoreText = "no score yet";

// A catalogue entry's name: its title, else its identifier.
std::string nameOf(const java_lang_String__ref& title, const java_lang_String__ref& identifier) {
  return javaStringToPlatformString(title && title->length() > 0 ? title : identifier);
}

}  // namespace

void GameCenterClient::showNotSignedIn() {
  nativeLog("game center: a view asked for with no player signed in");
  showNotice(platformStringToJavaString(kNotSignedInText));
}

GameCenterClient::GameCenterClient(const ovix_GameCenter__ref& service, bool signsIn)
    : service_(service), signsIn_(signsIn) {}

// Completes synchronously; the outcome is the signsIn flag fixed at construction.
void GameCenterClient::authenticateLocalPlayer() { authenticationComplete(signsIn_); }

void GameCenterClient::authenticationComplete(bool signedIn) {
  signedIn_ = signedIn;
  // Set before the event is posted, so a listener hearing the event already finds the flag
  // matching it.
  service_->authenticated = signedIn ? 1 : 0;
  ovix_DeferredEvent::post(service_, signedIn ? ovix_GameCenter::kSignedIn : ovix_GameCenter::kNotSignedIn,
                           nullptr);
  nativeLog(signedIn ? "game center: the player is signed in" : "game center: no player signed in");
  // Loaded only on success; after a failed sign-in the reports are ignored anyway because
  // signedIn_ is false.
  if (signedIn) record_ = PlayerRecord::load();
}

void GameCenterClient::present(const std::string& view, bool leaderboards,
                               const std::string& leaderboard) {
  // Recorded before the sign-in check, so views asked for while nobody is signed in still appear
  // in `views`.
  views.push_back(view);
  // Closing a leaderboards view remembers its leaderboard for the next one.
  if (leaderboards) leaderboardCategory_ = leaderboard;
  if (!signedIn_) {
    showNotSignedIn();
    return;
  }
  nativeLog("game center: showing the " + view + " view");
  if (view == "dashboard") {
    // The dashboard passes an empty filter, so every leaderboard is listed after the achievements.
    shownText = achievementLines() + "\n" + leaderboardLines({});
  } else if (leaderboards) {
    shownText = leaderboardLines(leaderboard);
  } else {
    shownText = achievementLines();
  }
  showNotice(platformStringToJavaString(shownText.c_str()));
}

std::string GameCenterClient::achievementLines() const {
  ovix_GameCenterConfig__ref config = ovix_GameCenterService::getConfig();
  // With no config or an empty catalogue, the view is the single line kNoAchievementsText, without
  // the title.
  if (!config || !config->hasAchievements()) return kNoAchievementsText;
  std::string text = kAchievementsTitle;
  for (jint i = 0; i < config->achievements->length; ++i) {
    const ovix_Achievement& a = *config->achievements->data[i];
    const auto held = record_.percents.find(javaStringToPlatformString(a.identifier));
    text += "\n" + nameOf(a.text, a.identifier) + ": " +
            (held == record_.percents.end() ? std::string(kNotYetText) : std::to_string(held->second) + "%");
  }
  return text;
}

std::string GameCenterClient::leaderboardLines(const std::string& leaderboard) const {
  ovix_GameCenterConfig__ref config = ovix_GameCenterService::getConfig();
  std::string lines;
  const ovix_Leaderboard__array__ref boards = config ? config->getLeaderboards() : nullptr;
  for (jint i = 0; boards && i < boards->length; ++i) {
    const ovix_Leaderboard& b = *boards->data[i];
    const std::string identifier = javaStringToPlatformString(b.identifier);
    // An identifier that is not in the catalogue leaves `lines` empty, so the view says there are
    // no leaderboards.
    if (!leaderboard.empty() && identifier != leaderboard) continue;
    const auto best = record_.bestScores.find(identifier);
    lines += "\n" + nameOf(b.text, b.identifier) + ": " +
             (best == record_.bestScores.end() ? std::string(kNoScoreText)
                                               : kBestScoreText + std::to_string(best->second));
  }
  return lines.empty() ? kNoLeaderboardsText : kLeaderboardsTitle + lines;
}

void GameCenterClient::showDashboard() { present("dashboard", false, {}); }
void GameCenterClient::showAchievements() { present("achievements", false, {}); }
void GameCenterClient::showLeaderboards() {
  // Before any leaderboards view the category is empty, so the view is named "leaderboards " and
  // lists every board.
  present("leaderboards " + leaderboardCategory_, true, leaderboardCategory_);
}
void GameCenterClient::showLeaderboard(const std::string& identifier) {
  present("leaderboards " + identifier, true, identifier);
}

void GameCenterClient::reportScore(const std::string& identifier, int64_t score) {
  if (!signedIn_) return;
  // Every score is recorded as sent, even one that does not beat the best.
  sent.push_back("score " + identifier + " " + std::to_string(score));
  auto [best, added] = record_.bestScores.emplace(identifier, score);
  // emplace stores a new identifier's first score; an existing one changes only on a higher score,
  // so with a best of 500 a score of 500 returns without saving.
  if (!added && score <= best->second) return;
  best->second = score;
  record_.save();
}

void GameCenterClient::reportAchievement(const std::string& identifier, int percent) {
  if (!signedIn_) return;
  const auto held = record_.percents.find(identifier);
  // An achievement at or below the held percent is neither sent nor saved; an unheld one counts as
  // 0, so a percent of 0 or less is dropped.
  if (percent <= (held == record_.percents.end() ? 0 : held->second)) return;
  record_.percents[identifier] = percent;
  sent.push_back("achievement " + identifier + " " + std::to_string(percent));
  nativeLog("game center: achievement " + identifier + " at " + std::to_string(percent) + " percent");
  record_.save();
}

}  // namespace ovix_platform
