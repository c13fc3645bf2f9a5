/*
 * Reads skill definitions into a shared registry indexed by skill, from which get hands out the
 * rates that the players' timers use.
 */
#include "game/core/data/SkillDef.h"

#include "engine/core/DataReader.h"
#include "game/core/Strings.h"
#include "game/core/data/Constants.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/data/KindDef.h"

StaticRef<game_SkillDef__array__ref> game_SkillDef::registry;

void game_SkillDef::read(const ovix_DataReader__ref& reader) {
  index = game_fields::inRange(reader->readByte(), 0, kSkills - 1, strings::skillIndexOutOfRange);
  text1 = translate(reader->readString());
  text2 = translate(reader->readString());
  text3 = translate(reader->readString());
  rates = reader->readByteArray();
  // Skills take the colour of the tier of the kind code equal to their index.
  colour = game_Constants::tierColours->data[game_KindDef::tierOf(index)];
  if (!registry) registry = make<game_SkillDef__array>(kSkills);
  registry->data[index] = game_SkillDef__ref(this);
}

jint game_SkillDef::rateAt(jint level) const {
  // Rate bytes are signed, so a byte above 127 reads as negative and, like 0, never fires in the
  // timers.
  if (!rates || level < 0 || level >= rates->length) return 0;
  return rates->data[level];
}

game_SkillDef__ref game_SkillDef::get(jint i) {
  if (!registry || i < 0 || i >= registry->length) return nullptr;
  return registry->data[i];
}
