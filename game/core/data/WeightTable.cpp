#include "game/core/data/WeightTable.h"

#include <algorithm>

#include "engine/core/DataReader.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/data/SkillDef.h"

void game_WeightTable::read(const ovix_DataReader__ref& reader) {
  const jint n = game_fields::count(reader->readShort(), strings::weightCountNegative);
  values = newIntArray(n);
  weights = newIntArray(n);
  total = 0;
  for (jint i = 0; i < n; ++i) {
    // distribute raises levels[value]: a value outside the levels would write past them.
    values->data[i] = game_fields::inRange(reader->readByte(), 0, game_SkillDef::kSkills - 1,
                                           strings::weightValueOutOfRange);
    weights->data[i] = reader->readByte();
    total += weights->data[i];
  }
}

void game_WeightTable::retire(jint e, jint& t) {
  t -= scratch->data[e];
  scratch->data[e] = 0;
}

void game_WeightTable::distribute(jint n, const byte__array__ref& levels) {
  if (!levels) return;
  const jint size = levels->length;
  std::fill_n(levels->data, size, jbyte{0});
  const jint entries = values ? values->length : 0;
  if (!scratch || scratch->length != entries) scratch = newIntArray(entries);
  std::copy_n(weights ? weights->data : nullptr, entries, scratch->data);
  jint t = total;

  // Each turn either places a point or retires an entry, so the draws end after at most
  // n + entries turns even when negative weights keep the total from running out.
  jint left = n;
  for (jint turn = 0; left > 0 && turn < n + entries; ++turn) {
    const jint e = game_Util::weightedRandomIndex(scratch, entries, t, -1);
    if (e < 0 || e >= entries) break;
    const jint level = values->data[e];
    // A level that another entry already filled takes no more: the entry retires.
    if (level >= size || levels->data[level] >= kFull) {
      retire(e, t);
      continue;
    }
    --left;
    if (++levels->data[level] == kFull) retire(e, t);
  }

  // The top-up skips level 0 and full levels, and stops once levels 1 on are all full.
  jint room = 0;
  for (jint i = 1; i < size; ++i) room += std::max(0, kFull - levels->data[i]);
  left = std::min(left, room);
  for (jint i = 1; left > 0; i = i + 1 < size ? i + 1 : 1) {
    if (levels->data[i] < kFull) {
      ++levels->data[i];
      --left;
    }
  }
}
