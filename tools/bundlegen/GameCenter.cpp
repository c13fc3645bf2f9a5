// The demo's Game Center catalogue: the campaign's score leaderboard and two
// achievements whose progress the campaign reports in percent.
#include "tools/bundlegen/DemoBundle.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_bundlegen {

ovix_bundle::GameCenterRecord demoGameCenter() {
  ovix_bundle::GameCenterRecord catalogue;
  for (const DemoAchievement& a : kDemoAchievements) {
    catalogue.achievements.push_back({a.id, a.identifier, a.title, kAchievementTarget});
  }
  catalogue.leaderboards.push_back(
      {kCampaignScoreLeaderboard, kCampaignScoreIdentifier, "Campaign score"});
  return catalogue;
}

int addGameCenter(ovix_bundle::GameTable& table) {
  return table.allocate(demoGameCenter(), "Game Center catalogue");
}

}  // namespace ovix_bundlegen
