// The Game Center service of this platform: one instance, made on first use with the
// feature mask 29 (leaderboards and achievements, no dashboard entry), whose natives go
// through the Game Center seam. Its listeners hear 3 when the local player is signed in
// and 2 when sign-in ended without one, at the frame after the platform's answer.
#pragma once

#include "engine/online/GameCenterService.h"

struct ovix_GameCenter : ovix_GameCenterService {
  OVIX_CLASS(ovix_GameCenter, ovix_GameCenterService)

  static constexpr uint32_t kFeatureMask = 29;
  static constexpr jint kNotSignedIn = 2;
  static constexpr jint kSignedIn = 3;

  ovix_GameCenter() : ovix_GameCenterService(kFeatureMask) {}

  static ovix_GameCenter__ref getInstance();

  bool isAuthenticated() override { return authenticated != 0; }
  void nativeAuthenticate() override;
  void nativeShowDashboard() override;
  void nativeShowLeaderboards() override;
  void nativeReportScore(const java_lang_String__ref& identifier, jlong score) override;
  void nativeShowLeaderboard(const java_lang_String__ref& identifier) override;
  void nativeReportAchievement(const java_lang_String__ref& identifier, jint value,
                               jint percent) override;
  void nativeShowAchievements() override;

  // Written only by the platform when a sign-in completes.
  jbyte authenticated = 0;

  static StaticRef<ovix_GameCenter__ref> instance;
};
