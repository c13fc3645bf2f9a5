// The Game Center service: reports leaderboard scores and achievement progress by the
// game's small ids, sending only what improves on the best sent in this run, and opens
// the platform's views. The catalogue maps the ids to the platform's identifiers; without
// one (or for an id it lacks) reporting and showing do nothing. Callers check sign-in and
// the feature bit (2 scores, 3 achievements) first; these operations do not. Main thread.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/online/Forward.h"

struct ovix_GameCenterService : ovix_EventSource {
  OVIX_CLASS(ovix_GameCenterService, ovix_EventSource)

  explicit ovix_GameCenterService(uint32_t mask) : featureMask(mask) {}

  // The platform's work.
  virtual bool isAuthenticated() = 0;
  virtual void nativeAuthenticate() = 0;
  virtual void nativeShowDashboard() = 0;
  virtual void nativeShowLeaderboards() = 0;
  virtual void nativeReportScore(const java_lang_String__ref& identifier, jlong score) = 0;
  virtual void nativeShowLeaderboard(const java_lang_String__ref& identifier) = 0;
  virtual void nativeReportAchievement(const java_lang_String__ref& identifier, jint value,
                                       jint percent) = 0;
  virtual void nativeShowAchievements() = 0;

  // The current catalogue, or null before one is read.
  static ovix_GameCenterConfig__ref getConfig();
  // Bit (bit & 31) of the feature mask.
  bool isFeatureEnabled(jint bit) const noexcept { return ((featureMask >> (bit & 31)) & 1) != 0; }
  // Sends the score when it beats the leaderboard's best of this run (so never 0 or
  // below).
  void submitScore(jint leaderboardId, jlong score);
  // Sends value x 100 / target percent, at most 100 (0 for a target of 0), when it beats
  // the achievement's best percent of this run.
  void reportAchievement(jint achievementId, jint value);
  // The platform's view of that leaderboard.
  void showLeaderboard(jint leaderboardId);
  void noop() {}

  uint32_t featureMask;
};
