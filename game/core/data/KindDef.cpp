/*
 * Reads a kind's definition from the data (a range-checked kind code, a translated name and
 * description, then eight optional stats) and maps kind codes to tiers through two static tables
 * that clinit builds.
 */
#include "game/core/data/KindDef.h"

#include "engine/core/DataReader.h"
#include "engine/core/MathUtil.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/data/Tables.h"
#include "runtime/Exceptions.h"

StaticRef<int__array__ref> game_KindDef::tierTable;
StaticRef<int__array__ref> game_KindDef::tierBase;

namespace {

// A bounds-checked lookup: an index outside the table throws IndexOutOfBoundsException instead of
// reading past its end.
jint entry(const int__array__ref& table, jint i) {
  if (i < 0 || i >= table->length) throwNew<java_lang_IndexOutOfBoundsException>();
  return table->data[i];
}

// An optional stat: a presence bit, then the value.
jint optionalShort(const ovix_DataReader__ref& reader) {
  return reader->readBit() != 0 ? reader->readShort() : 0;
}

}  // namespace

void game_KindDef::clinit() {
  // Fifteen kind codes, 0 to 14, map to tiers 0 to 3; code 5, for instance, gives tier 1.
  tierTable = game_tables::ints({0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3});
  tierBase = game_tables::ints({1, 4, 7, 10});
}

// The reads follow the data's field order, so the order of these lines must not change.
void game_KindDef::read(const ovix_DataReader__ref& reader) {
  // The kind indexes the tier table and the battle's kind tables.
  kind = game_fields::inRange(reader->readByte(), 0, kLastKind, strings::kindCodeOutOfRange);
  name = translate(reader->readString());
  description = translate(reader->readString());
  stat0 = optionalShort(reader);
  // Unlike the other stats, this one is a byte after its presence bit; an absent stat is 0.
  stat1 = reader->readBit() != 0 ? reader->readByte() : 0;
  stat2 = optionalShort(reader);
  stat3 = optionalShort(reader);
  stat4 = optionalShort(reader);
  stat5 = optionalShort(reader);
  stat6 = optionalShort(reader);
  stat7 = optionalShort(reader);
}

void game_KindDef::copyFrom(const game_KindDef__ref& other) {
  kind = other->kind;
  name = other->name;
  description = other->description;
  stat0 = other->stat0;
  stat1 = other->stat1;
  stat2 = other->stat2;
  stat3 = other->stat3;
  stat4 = other->stat4;
  stat5 = other->stat5;
  stat6 = other->stat6;
  stat7 = other->stat7;
}

jint game_KindDef::tierOf(jint code) { return entry(tierTable, code); }

// A tier outside 0 to 3 throws; tier 2, for example, gives base 7 plus the random term.
jint game_KindDef::randomAmount(jint tier) {
  const jint base = entry(tierBase, tier);
  return base + ovix_MathUtil::random(2);
}
