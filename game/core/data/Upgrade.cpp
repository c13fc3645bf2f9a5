/*
 * Reads upgrades with their modifiers and rebuilds a side's kind copies from the base kinds.
 * applyAll restores each copy from its base first, so repeated calls never stack. Stats are lifted
 * to 16.16, changed by the leader bonus and then the modifiers in order, and rounded back.
 */
#include "game/core/data/Upgrade.h"

#include <algorithm>

#include "engine/core/DataReader.h"
#include "engine/core/StringUtil.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/StatModifier.h"
#include "runtime/Arith.h"
#include "runtime/String.h"

namespace {

// The kind fields behind modifier stats 0-5; stat1 and stat5 cannot be upgraded.
constexpr jint game_KindDef::*kStatFields[game_StatModifier::kStats] = {
    &game_KindDef::stat0, &game_KindDef::stat2, &game_KindDef::stat3,
    &game_KindDef::stat7, &game_KindDef::stat4, &game_KindDef::stat6};

// The first symbol-action code, and the only kind whose description takes a value.
constexpr jint kKindFormatted = 4;

}  // namespace

void game_Upgrade::read(const ovix_DataReader__ref& reader) {
  tag = reader->readByte();
  title = translate(reader->readString());
  description = translate(reader->readString());
  const jint n = game_fields::count(reader->readShort(), strings::modifierCountNegative);
  modifiers = make<game_StatModifier__array>(n);
  // Modifiers are read in place and in stored order, which is the order applyToStats applies them
  // in.
  for (jint i = 0; i < n; ++i) {
    game_StatModifier__ref m = make<game_StatModifier>();
    m->read(reader);
    modifiers->data[i] = m;
  }
}

void game_Upgrade::applyAll(const game_KindDef__array__ref& copies,
                            const game_KindDef__array__ref& bases,
                            const game_Upgrade__array__ref& upgrades, jint level) {
  if (!copies || !bases) return;
  const jint n = std::min(copies->length, bases->length);
  for (jint i = 0; i < n; ++i) {
    const game_KindDef__ref& copy = copies->data[i];
    if (!copy || !bases->data[i]) continue;
    copy->copyFrom(bases->data[i]);
    applyToStats(copy, upgrades, level);
    formatDescription(copy);
  }
}

void game_Upgrade::applyToStats(const game_KindDef__ref& kind,
                                const game_Upgrade__array__ref& upgrades, jint level) {
  game_KindDef& k = *kind;
  jint stats[game_StatModifier::kStats];
  for (jint s = 0; s < game_StatModifier::kStats; ++s) stats[s] = arith::shl(k.*kStatFields[s], 16);
  // The bonus goes in before the modifiers, so a multiply scales it too: base 100 at level 2
  // becomes 120.0, and times 1.5 gives 180.
  if (k.kind == game_KindDef::kLeader) stats[0] += arith::shl(10 * level, 16);

  jint mask = 0;
  const jint count = upgrades ? std::min(level, upgrades->length) : 0;
  for (jint u = 0; u < count; ++u) {
    const game_Upgrade__ref& upgrade = upgrades->data[u];
    if (!upgrade || !upgrade->modifiers) continue;
    for (jint m = 0; m < upgrade->modifiers->length; ++m) {
      const game_StatModifier__ref& modifier = upgrade->modifiers->data[m];
      if (!modifier || modifier->targetKind != k.kind) continue;
      mask |= arith::shl(1, upgrade->index);
      // A stat outside 0-5 changes nothing but still marks the upgrade.
      if (modifier->stat >= 0 && modifier->stat < game_StatModifier::kStats) {
        // Later modifiers see earlier results, so a set followed by an add differs from an add
        // followed by a set.
        stats[modifier->stat] = modifier->apply(stats[modifier->stat]);
      }
    }
  }
  // Adding 2048 rounds up only fractions of at least 0.96875, so 30.97 becomes 31 and 30.9 stays
  // 30; negative values floor through the arithmetic shift.
  for (jint s = 0; s < game_StatModifier::kStats; ++s) k.*kStatFields[s] = (stats[s] + 2048) >> 16;
  k.upgradeMask = mask;
}

void game_Upgrade::formatDescription(const game_KindDef__ref& kind) {
  // Within applyAll, copyFrom has just restored the base text, so the placeholder is present again
  // on each rebuild and shows the upgraded stat6.
  if (kind->kind != kKindFormatted) return;
  kind->description =
      ovix_StringUtil::replaceAll(kind->description, strings::upgradeValuePlaceholder,
                                  java_lang_String::valueOfInt(kind->stat6));
}
