// The Game Center catalogue of the game data (object type 17), written as the engine's
// catalogue reads it: the achievements (id, platform identifier, a second text, target)
// and the leaderboards (id, platform identifier, a second text).
//
// A field the reader could not read back (an id beyond a signed byte, a text longer
// than its length field, more entries than a count holds) throws std::invalid_argument;
// the rest is judged by validateGameCenter.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {

constexpr int16_t kGameCenterConfigTypeId = 17;

struct AchievementRecord {
  int id = 0;
  std::string identifier{};  // one byte per character
  std::string text{};
  int32_t target = 0;
};

struct LeaderboardRecord {
  int id = 0;
  std::string identifier{};
  std::string text{};
};

struct GameCenterRecord {
  std::vector<AchievementRecord> achievements{};
  std::vector<LeaderboardRecord> leaderboards{};
};

void writeGameCenter(const GameCenterRecord& catalogue, DataWriter& data);

// The first fault of a catalogue, empty when it is sound: counts that fit their field,
// ids unique in each list, targets above 0 (a target of 0 is never reported), and
// identifiers of printable ASCII, which every platform takes as they are.
std::string validateGameCenter(const GameCenterRecord& catalogue);

}  // namespace ovix_bundle
