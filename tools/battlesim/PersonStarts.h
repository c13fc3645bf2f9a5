// The battles a person meets, set up as the front-end's screens start them, for the
// simulator's person runs: the practice of the play menu, a custom battle at an opponent
// strength (the set-up screen's default strength is its quick battle), and a campaign
// level by its index on the map, with the opponent the campaign prepares for it.
#pragma once

#include <string>

#include "game/core/battle/Forward.h"

namespace ovix_battlesim {

enum class StartKind { kLocal, kPractice, kQuick, kCustom, kCampaign };

struct PersonStart {
  StartKind kind = StartKind::kLocal;
  // The custom battle's strength (1 to 10) or the campaign level's index.
  int value = 0;
  // The person's level in a campaign battle; -1 for the lowest level the campaign lets
  // start the level with (its level cap), skill points unspent.
  int personLevel = -1;
};

// The set-up screen's strength its quick battle starts with.
inline constexpr int kQuickStrength = 5;

// After boot: empty when the game data has what the start needs, else why not, as an
// option's refusal says it ("--campaign 12: no such level (the campaign has levels 0 to 9)").
std::string startProblem(const PersonStart& start);
// Starts the battle with side 0 a person's and side 1 the computer's; false when the
// battle refused it or the campaign has no such level. The local kind plays level
// `level` with both sides at level 0.
bool startForPerson(game_BattleScreen& battle, const PersonStart& start, int level);
// The level a campaign battle gives the person (see personLevel).
int campaignPersonLevel(const PersonStart& start);

}  // namespace ovix_battlesim
