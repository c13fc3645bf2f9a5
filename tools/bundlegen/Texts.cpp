// The text table (texts.rsc): the groups of lines the game's dialogs and messages show.
// Code asks for groups by number, so each group the game names must exist and hold a
// line.
#include <stdexcept>
#include <string>

#include "tools/bundle/PackedResource.h"
#include "tools/bundle/TextTable.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// The name the engine opens by its text constant.
constexpr const char* kTextTableName = "texts";

}  // namespace

ovix_bundle::TextGroups demoTexts() {
  return {
      // 0: leaving a battle.
      {"Leave the battle?", "It will count as a defeat."},
      // 1: the pause menu.
      {"Game paused", "Leave the battle? The other player wins."},
      // 2: the question at the first start; "yes" sets the online option, under which the
      // leaderboard sends the campaign's score before it shows the board.
      {"Welcome, commander!", "Send your campaign score to the online leaderboard?",
       "You can change this later in Settings, under Online features."},
      // 3: the rating request among the news: title, then text.
      {"Enjoying the game?", "Tell us what you think and rate it. Thank you!"},
      // 4: restarting the campaign.
      {"Restart the campaign?", "Your campaign starts again from the first level."},
  };
}

void checkDemoTexts(const ovix_bundle::TextGroups& groups) {
  for (size_t g = 0; g < kTextGroupsUsed; ++g) {
    if (g >= groups.size() || groups[g].empty()) {
      throw std::invalid_argument("text group " + std::to_string(g) + " is missing");
    }
    for (const std::string& line : groups[g]) {
      if (line.empty()) throw std::invalid_argument("text group " + std::to_string(g) + " has an empty line");
    }
  }
}

void addTexts(Content& content) {
  const ovix_bundle::TextGroups groups = demoTexts();
  checkDemoTexts(groups);
  ovix_bundle::writeResource(content.folder, kTextTableName, ovix_bundle::writeTextTable(groups));
}

}  // namespace ovix_bundlegen
