/*
 * Makes the single Game Center service on first request and passes each native call, arguments
 * unchanged, to whatever back end gameCenterBackend() returns at that moment, so a back end
 * installed later serves the next call.
 */
#include "engine/online/GameCenter.h"

#include "engine/online/GameCenterBackend.h"

StaticRef<ovix_GameCenter__ref> ovix_GameCenter::instance;

ovix_GameCenter__ref ovix_GameCenter::getInstance() {
  // Lazy: the first caller makes the instance, and every later caller gets the same one.
  if (!instance) instance = make<ovix_GameCenter>();
  return instance.ref();
}

void ovix_GameCenter::nativeAuthenticate() {
  // The service itself goes along so the back end can later set its authenticated flag and post
  // the outcome event to its listeners.
  gameCenterBackend().authenticate(ovix_GameCenter__ref(this));
}
void ovix_GameCenter::nativeShowDashboard() { gameCenterBackend().showDashboard(); }
void ovix_GameCenter::nativeShowLeaderboards() { gameCenterBackend().showLeaderboards(); }
void ovix_GameCenter::nativeReportScore(const java_lang_String__ref& identifier, jlong score) {
  gameCenterBackend().reportScore(identifier, score);
}
void ovix_GameCenter::nativeShowLeaderboard(const java_lang_String__ref& identifier) {
  gameCenterBackend().showLeaderboard(identifier);
}
void ovix_GameCenter::nativeReportAchievement(const java_lang_String__ref& identifier,
                                              jint value, jint percent) {
  gameCenterBackend().reportAchievement(identifier, value, percent);
}
void ovix_GameCenter::nativeShowAchievements() { gameCenterBackend().showAchievements(); }
