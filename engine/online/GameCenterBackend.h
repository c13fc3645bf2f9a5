// The seam beneath the Game Center service's natives: the platform's client signs the
// player in, sends scores and achievement progress, and shows the Game Center views.
// The platform installs its back end at start-up. The null back end, which the product
// carries, has no player: a sign-in ends without one (event 2 at the next frame) and
// everything else does nothing. Main thread.
#pragma once

#include "engine/online/Forward.h"

class GameCenterBackend {
 public:
  virtual ~GameCenterBackend() = default;

  // Starts the local player's sign-in for `service`. The outcome comes later: the back
  // end sets the service's authenticated flag and posts event 3 (signed in) or clears
  // it and posts event 2, through ovix_DeferredEvent::post, never firing inside the call.
  virtual void authenticate(const ovix_GameCenter__ref& service) = 0;
  // Show a view: the dashboard, the leaderboards at the one viewed last, one leaderboard
  // (all-time scope), the achievements. Nothing is returned.
  virtual void showDashboard() {}
  virtual void showLeaderboards() {}
  virtual void showLeaderboard(const java_lang_String__ref& /*identifier*/) {}
  virtual void showAchievements() {}
  // Sends one score (context 0); the outcome is not reported.
  virtual void reportScore(const java_lang_String__ref& /*identifier*/, jlong /*score*/) {}
  // Sends the percent with the completion banner, only when it is above what the
  // platform holds for the player; the value is not sent.
  virtual void reportAchievement(const java_lang_String__ref& /*identifier*/, jint /*value*/,
                                 jint /*percent*/) {}
};

class NullGameCenterBackend final : public GameCenterBackend {
 public:
  void authenticate(const ovix_GameCenter__ref& service) override;
};

// The back end in use.
GameCenterBackend& gameCenterBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
GameCenterBackend* setGameCenterBackend(GameCenterBackend* backend);
