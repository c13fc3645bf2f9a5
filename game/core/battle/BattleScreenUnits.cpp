// The battle's side of its units.
#include "game/core/battle/BattleScreen.h"

void game_BattleScreen::damageSide(jint, jint) {
  // The units themselves are not in the battle yet: nothing stands on the side to hit.
}
