#include "tests/tools/battlesim/peer/ScriptedPerson.h"

#include <algorithm>
#include <vector>

#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/ItemSlot.h"
#include "game/core/battle/SlotMachine.h"

namespace ovix_peerbattle {

namespace {

// A person's pace: the longest look at the lever before pulling it, and the longest
// wait at full speed before the stop (the battle stops the reels by itself after 150).
constexpr int kLongestLeverWait = 90;
constexpr int kLongestStopWait = 100;

}  // namespace

ScriptedPerson::ScriptedPerson(const PersonOptions& options)
    : options_(options), random_(options.seed) {}

int ScriptedPerson::draw(int n) {
  return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(random_));
}

void ScriptedPerson::act(game_BattleScreen& battle) {
  const bool mine = battle.localLever;
  if (battle.state == game_BattleScreen::kLeverWait && mine) {
    if (phase_ != Phase::kAtLever && phase_ != Phase::kWaitingForTimeOut) beginLever(battle);
    if (phase_ == Phase::kAtLever) atLever(battle);
    return;
  }
  if (phase_ == Phase::kSpinning && battle.state == game_BattleScreen::kSpinning && mine) {
    if (!battle.slotMachine->isAtFullSpeed()) return;
    if (wait_++ == stopAt_) {
      battle.keyPressed(game_BattleScreen::kFireKey);
      phase_ = Phase::kIdle;
    }
    return;
  }
  phase_ = Phase::kIdle;
}

void ScriptedPerson::beginLever(game_BattleScreen&) {
  ++levers_;
  wait_ = 0;
  // Every draw of the turn is made now, so that the sequence depends on the turns alone.
  const bool timeOut = draw(100) < options_.timeOutPercent || levers_ == options_.timeOutLever;
  groupAt_ = draw(2) == 0 ? draw(30) : -1;
  group_ = draw(3);
  itemAt_ = draw(5) < 2 ? draw(30) : -1;
  itemPick_ = draw(5);
  leverAt_ = std::max(groupAt_, itemAt_) + 1 + draw(kLongestLeverWait);
  stopAt_ = draw(kLongestStopWait);
  if (timeOut) {
    ++timeOuts_;
    phase_ = Phase::kWaitingForTimeOut;
    return;
  }
  phase_ = Phase::kAtLever;
}

void ScriptedPerson::atLever(game_BattleScreen& battle) {
  if (wait_ == groupAt_) battle.onAction(game_BattleScreen::kGroupAction0 + group_);
  if (wait_ == itemAt_) pickItem(battle);
  if (wait_ == leverAt_) {
    battle.onAction(game_BattleScreen::kLeverAction);
    phase_ = Phase::kSpinning;
    wait_ = 0;
    return;
  }
  ++wait_;
}

void ScriptedPerson::pickItem(game_BattleScreen& battle) {
  const jint side = battle.sideToMove;
  if (!battle.itemSlots || side < 0 || side >= battle.itemSlots->length) return;
  const game_ItemSlot__array__ref& slots = battle.itemSlots->data[side];
  if (!slots) return;
  // Slots a tap selects: affordable, and not the one that only lists the items.
  std::vector<jint> choices;
  for (jint i = 0; i < slots->length; ++i) {
    const game_ItemSlot__ref& slot = slots->data[i];
    if (slot && slot->state == game_ItemSlot::kAvailable &&
        slot->kind != game_BattleScreen::kListingKind) {
      choices.push_back(i);
    }
  }
  if (choices.empty()) return;
  const jint index = choices[static_cast<size_t>(itemPick_) % choices.size()];
  battle.onAction(game_BattleScreen::kItemHotspot | (index << 8));
}

}  // namespace ovix_peerbattle
