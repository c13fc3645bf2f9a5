/*
 * Reads a rule's kind code, weight and condition references, and tests its conditions in order.
 * Only the choice is range-checked; the weight is stored as read.
 */
#include "game/core/ai/Rule.h"

#include "engine/core/DataReader.h"
#include "game/core/Strings.h"
#include "game/core/ai/Condition.h"
#include "game/core/data/FieldCheck.h"

void game_Rule::read(const ovix_DataReader__ref& reader) {
  choice = game_fields::inRange(reader->readByte(), 1, 9, strings::fieldRuleChoice);
  weight = reader->readByte();
  const jint n = game_fields::count(reader->readShort(), strings::fieldRuleConditionCount);
  conditions = game_fields::refArray<game_Condition, game_Condition__array>(
      reader, n, strings::fieldRuleCondition);
}

bool game_Rule::allConditionsTrue() {
  const jint n = conditions ? conditions->length : 0;
  for (jint i = 0; i < n; ++i) {
    if (!conditions->data[i]->evaluatedBool()) return false;
  }
  return true;
}
