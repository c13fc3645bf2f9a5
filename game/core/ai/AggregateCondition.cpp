/*
 * Evaluates an aggregate node. The child unit node is evaluated and collects its units into the
 * shared object list. valueOf then computes each unit's value for this node's code in 64 bits, and
 * the clamped values go into the shared int list, which mode reduces into result. read supplies
 * the default used when there is no child or no unit, the percent switch and the mode.
 */
#include "game/core/ai/AggregateCondition.h"

#include <algorithm>
#include <limits>

#include "engine/core/DataReader.h"
#include "engine/core/IntList.h"
#include "engine/core/ObjectList.h"
#include "game/core/Strings.h"
#include "game/core/ai/UnitCondition.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/data/KindDef.h"
#include "runtime/Arith.h"

StaticRef<ovix_IntList__ref> game_AggregateCondition::values;
StaticRef<ovix_ObjectList__ref> game_AggregateCondition::units;

namespace {

// Holds a 64-bit value at the nearest jint bound; a sum of 3,000,000,000 becomes 2147483647.
jint clamped(jlong v) {
  return static_cast<jint>(std::clamp<jlong>(v, std::numeric_limits<jint>::min(),
                                             std::numeric_limits<jint>::max()));
}

// v x 100 / base, truncating; 0 for a zero base.
jlong percentOf(jlong v, jlong base) { return arith::div64(v * 100, base); }

}  // namespace

void game_AggregateCondition::clinit() {
  values = make<ovix_IntList>();
  units = make<ovix_ObjectList>();
}

void game_AggregateCondition::read(const ovix_DataReader__ref& reader) {
  defaultValue = reader->readBit() ? reader->readInt() : 0;
  percent = reader->readBit() ? reader->readBoolean() : false;
  mode = reader->readBit() ? reader->readByte() : 0;
  child = game_fields::refTo<game_UnitCondition>(reader, strings::fieldAggregateChild);
}

jlong game_AggregateCondition::valueOf(const game_Unit__ref& unit) const {
  const game_Unit& u = *unit;
  const game_KindDef* stats = u.stats.get();
  switch (code) {
    case kLevel: {
      // Both the level and the base level are counted from 1 here, so a base level of 0 never
      // divides by zero: level 3 over base level 1 gives 4 x 100 / 2 = 200.
      const jlong level = jlong{u.level} + 1;
      return percent ? percentOf(level, jlong{u.baseLevel} + 1) : level;
    }
    case kHitPoints:
      return percent ? percentOf(u.hp, stats ? stats->stat0 : 0) : u.hp;
    case kAttack: {
      const jlong base = stats ? stats->stat2 : 0;
      const jlong attack = base + u.attackBonus;
      return percent ? percentOf(attack, base) : attack;
    }
    default:
      return 0;
  }
}

void game_AggregateCondition::evaluate() {
  const ovix_ObjectList__ref& selected = units;
  const ovix_IntList__ref& list = values;
  if (!child) {
    result = defaultValue;
    return;
  }
  child->evaluate();
  // The list is shared, so it is emptied first; no unit from an earlier evaluation is counted.
  selected->clear();
  child->collect(selected);
  const jint n = selected->size();
  if (n == 0) {
    result = defaultValue;
    return;
  }
  list->clear();
  for (jint i = 0; i < n; ++i) {
    list->add(clamped(valueOf(ref_cast<game_Unit__ref>(selected->get(i)))));
  }
  const jint* v = list->values->data;
  jlong sum = 0;
  for (jint i = 0; i < n; ++i) sum += v[i];
  switch (mode) {
    case kSum:
      result = clamped(sum);
      break;
    case kMinimum:
      result = *std::min_element(v, v + n);
      break;
    case kMaximum:
      result = *std::max_element(v, v + n);
      break;
    case kAverage:
      // The average truncates toward zero: values 5, 6 and 6 give 17 / 3 = 5.
      result = clamped(sum / n);
      break;
    default:
      break;
  }
  // Emptied again so the shared list holds no unit references between evaluations.
  selected->clear();
}
