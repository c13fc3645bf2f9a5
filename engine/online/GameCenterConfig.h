// The Game Center catalogue: the achievements and leaderboards of the game data (object
// type 17), which map the game's small ids to the platform's identifiers. The catalogue
// read last is the current one, which reporting uses.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/online/Achievement.h"
#include "engine/online/Leaderboard.h"

struct ovix_GameCenterConfig : ovix_Loadable {
  OVIX_CLASS(ovix_GameCenterConfig, ovix_Loadable)

  // Becomes the current catalogue, then reads the achievement count (s16; 0 or less is
  // none) and the achievements, the leaderboard count and the leaderboards.
  void read(const ovix_DataReader__ref& reader) override;

  bool hasAchievements() const noexcept { return achievements && achievements->length > 0; }
  bool hasLeaderboards() const noexcept { return leaderboards && leaderboards->length > 0; }
  // The first entry with the id, in list order; null when none has it.
  ovix_Achievement__ref findAchievement(jint id) const;
  ovix_Leaderboard__ref findLeaderboard(jint id) const;
  const ovix_Leaderboard__array__ref& getLeaderboards() const noexcept { return leaderboards; }

  // Null until a catalogue is read.
  static StaticRef<ovix_GameCenterConfig__ref> current;

  // Each list is set only once read whole, so a damaged record leaves no gap in one.
  ovix_Achievement__array__ref achievements;
  ovix_Leaderboard__array__ref leaderboards;
};
