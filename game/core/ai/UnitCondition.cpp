/*
 * Reads a unit node's optional filters and, on evaluate, picks the unit or units of one side that
 * pass them. The result is cached in unit or in the units list, and collect hands it to the
 * caller. The side depends on game_AiDecision::deciding and the units on the decision's snapshot,
 * so evaluate is meaningful only while both are set.
 */
#include "game/core/ai/UnitCondition.h"

#include "engine/core/DataReader.h"
#include "engine/core/ObjectList.h"
#include "game/core/Strings.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/FieldCheck.h"

void game_UnitCondition::read(const ovix_DataReader__ref& reader) {
  // The defaults are reset first so that each absent field means any: relation 0 is the deciding
  // side, minLevel -1 and the int maximum admit every level, and damagedFilter -1 admits both.
  relation = 0;
  minLevel = -1;
  maxLevel = 2147483647;
  damagedFilter = -1;
  // The relation picks one of the two sides.
  if (reader->readBit()) relation = game_fields::inRange(reader->readByte(), 0, 1,
                                                         strings::fieldUnitRelation);
  // The stored byte is one above the level: a stored 3 gives minLevel 2, and a stored 0 gives -1,
  // which matches treats as any.
  if (reader->readBit()) minLevel = reader->readByte() - 1;
  if (reader->readBit()) maxLevel = reader->readByte() - 1;
  if (reader->readBit()) damagedFilter = reader->readBoolean() ? 1 : 0;
}

// Example: deciding side 1 with relation 1 looks at side 0; with relation 0 it looks at side 1.
jint game_UnitCondition::side() const { return game_AiDecision::deciding ^ relation; }

bool game_UnitCondition::matches(const game_Unit__ref& candidate) const {
  const game_Unit& u = *candidate;
  return (minLevel == -1 || u.level >= minLevel) && u.level <= maxLevel &&
         (damagedFilter == -1 || (u.damaged ? 1 : 0) == damagedFilter);
}

game_Unit__ref game_UnitCondition::findFirstOfKind(jint s, jint type) const {
  const java_lang_Object__array__ref units = game_AiDecision::unitsOf(s);
  const jint n = game_AiDecision::unitCountOf(s);
  // Only the first unitCountOf entries of the snapshot are looked at, and null entries are
  // skipped.
  for (jint i = 0; i < n; ++i) {
    game_Unit__ref candidate = ref_cast<game_Unit__ref>(units->data[i]);
    if (candidate && candidate->type == type && matches(candidate)) return candidate;
  }
  return nullptr;
}

void game_UnitCondition::evaluate() {
  game_Unit__ref found;
  switch (code) {
    case kLeader:
      found = game_AiDecision::leaderOf(side());
      break;
    case kSecond:
      found = game_AiDecision::secondOf(side());
      break;
    // The first-of-type cases store their result and return, because findFirstOfKind has already
    // applied matches.
    case kFirstOfType1:
      unit = findFirstOfKind(side(), 1);
      return;
    case kFirstOfType3:
      unit = findFirstOfKind(side(), 3);
      return;
    case kFirstOfType2:
      unit = findFirstOfKind(side(), 2);
      return;
    default:
      break;
  }
  // The leader and the second are filtered here. An unknown code leaves found null, which clears
  // unit.
  unit = found && matches(found) ? found : nullptr;
}

void game_UnitCondition::collect(const ovix_ObjectList__ref& list) {
  if (unit) list->add(unit);
}

game_UnitSetCondition::game_UnitSetCondition(jint typeId)
    : game_UnitCondition(typeId), units(make<ovix_ObjectList>()) {}

void game_UnitSetCondition::evaluate() {
  // Cleared on each evaluation so the list holds only this evaluation's matches.
  units->clear();
  const jint s = side();
  const java_lang_Object__array__ref all = game_AiDecision::unitsOf(s);
  const jint n = game_AiDecision::unitCountOf(s);
  for (jint i = 0; i < n; ++i) {
    game_Unit__ref candidate = ref_cast<game_Unit__ref>(all->data[i]);
    if (candidate && matches(candidate)) units->add(candidate);
  }
}

// As a number the node is the count of matching units; boolValue is true for one or more.
jint game_UnitSetCondition::intValue() const { return units->size(); }

void game_UnitSetCondition::collect(const ovix_ObjectList__ref& list) {
  list->addAll(units);
}
