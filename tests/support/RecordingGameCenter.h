// A Game Center back end that records each call as one line: "authenticate",
// "dashboard", "leaderboards", "achievements", "show <identifier>",
// "score <identifier> <score>", "achievement <identifier> <value> <percent>".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/online/GameCenterBackend.h"
#include "runtime/Natives.h"

namespace ovix_test {

class RecordingGameCenter final : public GameCenterBackend {
 public:
  void authenticate(const ovix_GameCenter__ref&) override { calls.push_back("authenticate"); }
  void showDashboard() override { calls.push_back("dashboard"); }
  void showLeaderboards() override { calls.push_back("leaderboards"); }
  void showLeaderboard(const java_lang_String__ref& id) override { calls.push_back("show " + text(id)); }
  void showAchievements() override { calls.push_back("achievements"); }
  void reportScore(const java_lang_String__ref& id, jlong score) override {
    calls.push_back("score " + text(id) + " " + std::to_string(score));
  }
  void reportAchievement(const java_lang_String__ref& id, jint value, jint percent) override {
    calls.push_back("achievement " + text(id) + " " + std::to_string(value) + " " + std::to_string(percent));
  }
  std::vector<std::string> take() { return std::exchange(calls, {}); }

 private:
  static std::string text(const java_lang_String__ref& s) { return javaStringToPlatformString(s); }
  std::vector<std::string> calls;
};

}  // namespace ovix_test
