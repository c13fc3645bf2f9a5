// The battle screen's local start: a quick battle with no peer, used by the battle
// simulator, where the computer may play both sides.
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"

bool game_BattleScreen::startLocalBattle(jint levelIndex, jint sideLevel, bool computer0,
                                         bool computer1) {
  dropPeerLink();
  networked = false;
  setupSides(sideLevel, 0);
  side0->computer = computer0;
  side1->computer = computer1;
  return start(kQuickBattle, levelIndex);
}
