// What the Game Center stand-in keeps for its player, as the real service would: the
// percent held for each achievement and the best score of each leaderboard, by platform
// identifier, in a JSON file of the documents folder (mode 0600, replaced whole).
// A file that cannot be read as such a record is copied aside (SetAside.h) and taken as
// an empty one; the next change replaces it. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace ovix_platform {

struct PlayerRecord {
  static constexpr const char* kFileName = "gamecenter.json";

  std::map<std::string, int> percents;       // 1 to 100
  std::map<std::string, int64_t> bestScores;

  // The record of the documents folder; empty when there is none or it is damaged.
  static PlayerRecord load();
  // Replaces the file; a failure is logged and the record stays in memory.
  void save() const;
};

}  // namespace ovix_platform
