// The small menu in front of the platform's Game Center views: the dashboard, the
// achievements, one leaderboard or the list of them, as the service's feature bits and
// the catalogue allow. When only one would be offered, open shows that view at once.
// Without a service nothing opens; without a catalogue there are no achievements and no
// leaderboards.
#pragma once

#include "engine/online/Forward.h"
#include "engine/ui/UIScreen.h"

OVIX_REF(ovix_GameCenterScreen, ovix_UIScreen);

struct ovix_GameCenterScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_GameCenterScreen, ovix_UIScreen)

  // Feature bits of the service.
  static constexpr jint kFeatureDashboard = 1;
  static constexpr jint kFeatureLeaderboards = 2;
  static constexpr jint kFeatureAchievements = 3;
  static constexpr jint kFeatureExtra = 6;
  // Menu ids (low byte; a leaderboard's id sits above it).
  static constexpr jint kBack = 1;
  static constexpr jint kDashboard = 2;
  static constexpr jint kLeaderboard = 3;
  static constexpr jint kLeaderboards = 4;
  static constexpr jint kAchievements = 5;
  static constexpr jint kExtra = 8;

  // The singleton.
  static void clinit();

  // The platform's view when at most one choice exists, else the menu over `from`.
  static void open(const ovix_Displayable__ref& from);
  // Passes the score on while the player is signed in and leaderboards are enabled.
  static void submitScore(jint leaderboardId, jint score);
  // The Game Center service, or null when the platform has none.
  static ovix_GameCenterService__ref service();

  // The popup goes back, the service's events change nothing, the rest is the base's.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  void activate() override;
  void deactivate() override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  static StaticRef<ovix_GameCenterScreen__ref> instance;
};
