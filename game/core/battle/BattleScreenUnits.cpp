// The battle's side of its units: the leaders it makes, the damage a strike deals to a
// whole side, and what a death means to the battle.
#include "game/core/Util.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "engine/core/ArrayUtil.h"

game_BattleScreen::~game_BattleScreen() {
  if (!layouts) return;
  for (jint s = 0; s < layouts->length; ++s) {
    if ((*layouts)[s]) game_BattleLayout::clearOccupants((*layouts)[s]);
  }
}

game_Unit__ref game_BattleScreen::createLeader(jint entry, jint side) {
  ovix_Loadable__ref source = game_Util::objectAt(entry);
  if (!isInstanceOf<game_Unit>(source)) return nullptr;
  auto leader = ref_cast<game_Unit__ref>(source->clone());
  leader->template_ = source;
  addEntity(leader);
  if (layouts && side >= 0 && side < layouts->length && (*layouts)[side]) {
    if (game_LayoutPosition__ref at = game_BattleLayout::leaderPosition((*layouts)[side])) {
      leader->placeAt(at, 1);
    }
  }
  leader->resetToIdle();
  if (sides && side >= 0 && side < sides->length && (*sides)[side]) {
    leader->level = (*sides)[side]->level;
  }
  return leader;
}

void game_BattleScreen::dressLeader(const game_Unit__ref& leader, const game_Player__ref& record,
                                    const short__array__ref& looks) {
  if (!leader || !record || !looks) return;
  const jint look = record->selectedItem;
  if (look > 0 && look < looks->length) leader->initFromType((*looks)[look]);
}

void game_BattleScreen::damageSide(jint side, jint amount) {
  if (!layouts || side < 0 || side >= layouts->length || !(*layouts)[side]) return;
  const game_BattleLayout__ref& layout = (*layouts)[side];
  if (game_Unit__ref leader = game_BattleLayout::leader(layout)) leader->takeDamage(amount);
  // A list of its own: a death may call back into the battle, which fills the scratch lists.
  const jint room = layout->positions ? layout->positions->length : 0;
  auto units = make<java_lang_Object__array>(room);
  const jint n = game_BattleLayout::collectOccupants(layout, units);
  for (jint i = 0; i < n; ++i) ref_cast<game_Unit__ref>((*units)[i])->takeDamage(amount);
}
