// The battle screen's local start: a quick battle with no peer, used by the first screen's
// battle entry and by the battle simulator.
#include <algorithm>

#include "engine/core/Strings.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"
#include "runtime/Array.h"
#include "engine/net/Peer.h"
#include "runtime/String.h"

bool game_BattleScreen::startLocalBattle(jint levelIndex, jint sideLevel, bool computer0,
                                         bool computer1) {
  peer = nullptr;
  networked = false;
  const java_lang_String__ref* const names[2] = {&strings::localSideName0.ref(),
                                                 &strings::localSideName1.ref()};
  const bool computer[2] = {computer0, computer1};
  for (jint i = 0; i < 2; ++i) {
    game_Player& side = *sides->data[i];
    side.side = i;
    side.name = *names[i];
    side.picture = strings::emptyString;
    side.selectedItem = 0;
    side.avatar = 0;
    side.level = sideLevel;
    // No skill points: whatever an earlier battle spread is taken back.
    if (side.skillLevels) std::fill_n(side.skillLevels->data, side.skillLevels->length, jbyte{0});
    side.computer = computer[i];
    side.remote = false;
  }
  return start(kQuickBattle, levelIndex);
}
