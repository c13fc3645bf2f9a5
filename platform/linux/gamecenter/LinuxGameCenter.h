// The Game Center back end of Linux: the stand-in client (GameCenterClient.h), made by
// the first sign-in request and dropped when the view's first layout resets it; before
// the client exists reports do nothing and views say that no player is signed in. The sign-in outcome comes from the
// configuration (--game-center). Main thread.
#pragma once

#include <memory>

#include "engine/online/GameCenterBackend.h"
#include "platform/linux/gamecenter/GameCenterClient.h"

namespace ovix_platform {

struct GameCenterOptions {
  // The outcome of every sign-in: a signed-in player, or none.
  bool signedIn = true;
};

// The process-wide options. Main thread, before the first sign-in.
GameCenterOptions& gameCenterOptions();

class LinuxGameCenter final : public GameCenterBackend {
 public:
  void authenticate(const ovix_GameCenter__ref& service) override;
  void showDashboard() override;
  void showLeaderboards() override;
  void showLeaderboard(const java_lang_String__ref& identifier) override;
  void showAchievements() override;
  void reportScore(const java_lang_String__ref& identifier, jlong score) override;
  void reportAchievement(const java_lang_String__ref& identifier, jint value, jint percent) override;

  // Drops the client: the next sign-in request makes a new one.
  void resetClient() { client_.reset(); }
  // The client, or null before the first sign-in request.
  GameCenterClient* client() { return client_.get(); }

 private:
  std::unique_ptr<GameCenterClient> client_;
};

// The process's one Linux Game Center back end, and its installation in the seam.
LinuxGameCenter& linuxGameCenter();
void installGameCenterBackend();

}  // namespace ovix_platform
