// Campaign screens over maps made in memory, for the campaign's progress and view tests:
// a picture node without a picture, the levels in order, and the screen's virtual size
// fixed at 960 x 600 for the fixture's lifetime, over the recording GL back end. No game data is loaded: images,
// animations and fonts are absent, which the screen draws as nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataBuffer.h"
#include "engine/online/GameCenterBackend.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "game/frontend/CampaignScreen.h"
#include "tests/support/Bytes.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {

struct LevelSpec {
  jint number;
  jint cost;
  jint x = 0;  // map pixels
  jint y = 0;
  ovix_Loadable__ref pages = nullptr;
};

// n levels numbered 0 .. n-1, cost 10, 100 pixels apart on a diagonal.
std::vector<LevelSpec> diagonalLevels(int n);

// A reader over the bytes.
ovix_DataBuffer__ref readerOf(const Bytes& bytes);
// What saveProgress writes.
Bytes savedBlock(const game_CampaignScreen__ref& campaign);

// Game Center's scores and achievement percents as the platform would send them:
// "score <identifier> <score>", "achievement <identifier> <percent>".
class CampaignGameCenter final : public GameCenterBackend {
 public:
  void authenticate(const ovix_GameCenter__ref&) override {}
  void showDashboard() override {}
  void showLeaderboards() override {}
  void showLeaderboard(const java_lang_String__ref&) override {}
  void showAchievements() override {}
  void reportScore(const java_lang_String__ref& id, jlong score) override {
    calls.push_back("score " + javaStringToPlatformString(id) + " " + std::to_string(score));
  }
  void reportAchievement(const java_lang_String__ref& id, jint, jint percent) override {
    calls.push_back("achievement " + javaStringToPlatformString(id) + " " + std::to_string(percent));
  }
  std::vector<std::string> calls;
};

class CampaignTest : public RecordingRendererTest {
 protected:
  static constexpr jint kScreenWidth = 960;
  static constexpr jint kScreenHeight = 600;

  void SetUp() override;
  void TearDown() override;

  // The screen over a map of these levels, made the instance, loaded without a record.
  game_CampaignScreen__ref makeCampaign(const std::vector<LevelSpec>& levels);

  game_CampaignScreen__ref campaign;

 private:
  jint savedWidth_ = 0;
  jint savedHeight_ = 0;
  jint savedRenderWidth_ = 0;
  jint savedRenderHeight_ = 0;
};

}  // namespace ovix_test
