/*
 * Maps the game's small ids to catalogue entries and calls the natives only on improvement. The
 * bests live on the entries themselves, so another catalogue comes with its own bests.
 */
#include "engine/online/GameCenterService.h"

#include <algorithm>

#include "engine/online/GameCenterConfig.h"

ovix_GameCenterConfig__ref ovix_GameCenterService::getConfig() {
  return ovix_GameCenterConfig::current.ref();
}

void ovix_GameCenterService::submitScore(jint leaderboardId, jlong score) {
  ovix_GameCenterConfig__ref config = getConfig();
  ovix_Leaderboard__ref board = config ? config->findLeaderboard(leaderboardId) : nullptr;
  // The best is stored before the send, and the send's outcome is never checked, so the same score
  // is not sent again.
  if (!board || score <= board->bestScore) return;
  board->bestScore = score;
  nativeReportScore(board->identifier, score);
}

void ovix_GameCenterService::reportAchievement(jint achievementId, jint value) {
  ovix_GameCenterConfig__ref config = getConfig();
  ovix_Achievement__ref achievement = config ? config->findAchievement(achievementId) : nullptr;
  if (!achievement) return;
  // In 64 bits: in 32, a value above 21,474,836 wraps and a finished achievement would
  // never be sent.
  const jlong target = achievement->target;
  // Example: value 7 with target 20 gives 700 / 20 = 35; value 30 gives 150, capped at 100. The
  // division rounds down.
  const jlong percent = target == 0 ? 0 : std::min<jlong>(jlong{value} * 100 / target, 100);
  if (percent <= achievement->bestPercent) return;
  achievement->bestPercent = static_cast<jint>(percent);
  nativeReportAchievement(achievement->identifier, value, static_cast<jint>(percent));
}

void ovix_GameCenterService::showLeaderboard(jint leaderboardId) {
  ovix_GameCenterConfig__ref config = getConfig();
  ovix_Leaderboard__ref board = config ? config->findLeaderboard(leaderboardId) : nullptr;
  if (board) nativeShowLeaderboard(board->identifier);
}
