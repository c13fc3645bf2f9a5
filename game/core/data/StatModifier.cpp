/*
 * Reads one stat change and computes its effect on a 16.16 value.
 */
#include "game/core/data/StatModifier.h"

#include "engine/core/DataReader.h"
#include "engine/graphics/FP.h"

void game_StatModifier::read(const ovix_DataReader__ref& reader) {
  targetKind = reader->readByte();
  stat = reader->readByte();
  mode = reader->readByte();
  value = reader->readInt();
}

jint game_StatModifier::apply(jint current) const {
  switch (mode) {
    case kSet:
      return value;
    case kAdd:
      return current + value;
    case kMultiply:
      // Both sides are 16.16: 20.0 (0x140000) times 1.5 (0x18000) gives 30.0.
      return ovix_FP::mul(current, value);
    default:
      return current;
  }
}
