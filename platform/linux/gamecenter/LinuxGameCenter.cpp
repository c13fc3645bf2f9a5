/*
 * Holds the process-wide options and the one back-end instance, installs that instance with
 * setGameCenterBackend, and forwards each request to the GameCenterClient that the first
 * authenticate creates. Until then, the show methods display the not-signed-in notice and reports
 * are dropped.
 */
#include "platform/linux/gamecenter/LinuxGameCenter.h"

#include "runtime/Natives.h"

namespace ovix_platform {

GameCenterOptions& gameCenterOptions() {
  // A function-local static, built on the first call.
  static GameCenterOptions options;
  return options;
}

LinuxGameCenter& linuxGameCenter() {
  // Never deleted, so the back end outlives static destruction.
  static LinuxGameCenter* backend = new LinuxGameCenter();  // kept for the process
  return *backend;
}

void installGameCenterBackend() { setGameCenterBackend(&linuxGameCenter()); }

void LinuxGameCenter::authenticate(const ovix_GameCenter__ref& service) {
  // The options are read only when the client is made; later authenticate calls reuse that client
  // and sign in again with the same outcome.
  if (!client_) client_ = std::make_unique<GameCenterClient>(service, gameCenterOptions().signedIn);
  client_->authenticateLocalPlayer();
}

// A view asked for before any sign-in request finds nobody signed in.
void LinuxGameCenter::showDashboard() {
  client_ ? client_->showDashboard() : GameCenterClient::showNotSignedIn();
}
void LinuxGameCenter::showLeaderboards() {
  client_ ? client_->showLeaderboards() : GameCenterClient::showNotSignedIn();
}
void LinuxGameCenter::showLeaderboard(const java_lang_String__ref& identifier) {
  client_ ? client_->showLeaderboard(javaStringToPlatformString(identifier))
          : GameCenterClient::showNotSignedIn();
}
void LinuxGameCenter::showAchievements() {
  client_ ? client_->showAchievements() : GameCenterClient::showNotSignedIn();
}
void LinuxGameCenter::reportScore(const java_lang_String__ref& identifier, jlong score) {
  if (client_) client_->reportScore(javaStringToPlatformString(identifier), score);
}
// The middle value is ignored; only the percent reaches the client.
void LinuxGameCenter::reportAchievement(const java_lang_String__ref& identifier, jint, jint percent) {
  if (client_) client_->reportAchievement(javaStringToPlatformString(identifier), percent);
}

}  // namespace ovix_platform
