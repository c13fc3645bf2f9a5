/*
 * Tracks one side's experience level and its skill trigger timers. A table built on the first
 * record supplies the threshold pair stored as levelXp and nextLevelXp. resetSkillTimers turns
 * each rate into a 16.16 period with a random phase that tickSkill advances, so it must follow any
 * change of the skill levels.
 */
#include "game/core/data/Player.h"

#include <algorithm>

#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Constants.h"
#include "game/core/data/SkillDef.h"

StaticRef<int__array__ref> game_Player::xpTable;

void game_Player::buildXpTable() {
  const int__array__ref& s = game_Constants::xpIncrements;
  const jint steps = s->length;
  int__array__ref table = newIntArray(kMaxLevel + 1);
  // Each step adds the next increment, and the last increment repeats once they run out:
  // increments 100 then 50 give thresholds 100, 250, 450, 700.
  jint step = s->data[0];
  table->data[1] = step;
  for (jint i = 1; i < kMaxLevel; ++i) {
    step += s->data[std::min(i, steps - 1)];
    table->data[i + 1] = table->data[i] + step;
  }
  xpTable = table;
}

game_Player::game_Player()
    : skillLevels(newByteArray(kSkills)),
      skillTimers(newIntArray(kSkills)),
      skillPeriods(newIntArray(kSkills)) {
  if (!xpTable) buildXpTable();
  levelXp = xpTable->data[0];
  nextLevelXp = xpTable->data[1];
}

bool game_Player::addXp(jint n) {
  xp += n;
  if (xp < nextLevelXp || level >= kMaxLevel) return false;
  const jint* table = xpTable->data;
  jint i = 1;
  while (i <= kMaxLevel && xp >= table[i]) ++i;
  if (i <= kMaxLevel) {
    level = i - 1;
    levelXp = table[i - 1];
    nextLevelXp = table[i];
  } else {
    level = kMaxLevel;
    levelXp = table[kMaxLevel - 1];
    nextLevelXp = table[kMaxLevel];
  }
  return true;
}

bool game_Player::wouldLevelUp(jint n) const { return level < kMaxLevel && xp + n >= nextLevelXp; }

void game_Player::resetProgress() {
  for (jint i = 0; i < kSkills; ++i) {
    points += skillLevels->data[i];
    skillLevels->data[i] = 0;
  }
  // Never below 0: a record holding fewer points and skill levels than its level (an
  // edited save) would otherwise keep a debt that no save may hold.
  points = std::max(0, points - level);
  level = 0;
  xp = 0;
  levelXp = xpTable->data[0];
  nextLevelXp = xpTable->data[1];
}

bool game_Player::selectNextItem() {
  if (unlockMask == 0) return false;
  const jint n = game_Constants::leaderLooks0->length;
  // Floor modulo: a look index from a damaged save still lands inside 0..n - 1, and
  // look 0 needs no unlock bit, so the walk ends within n steps.
  jint m = 0;
  for (jint k = 1; k <= n; ++k) {
    m = ((selectedItem + k) % n + n) % n;
    if (m == 0 || (unlockMask >> ((m + 3) & 31) & 1) != 0) break;
  }
  selectedItem = m;
  return true;
}

void game_Player::resetSkillTimers() {
  for (jint i = 1; i < kSkills; ++i) {
    const game_SkillDef__ref definition = game_SkillDef::get(i);
    const jint rate = definition ? definition->rateAt(skillLevels->data[i]) : 0;
    if (rate <= 0) {
      skillPeriods->data[i] = kNever;
      skillTimers->data[i] = 0;
      continue;
    }
    // This is 100 in 16.16 divided by the percent rate: rate 100 fires every tick, and rate 25
    // fires every fourth tick (period 262144).
    const jint period = static_cast<jint>(6553600u / static_cast<uint32_t>(rate));
    skillPeriods->data[i] = period;
    skillTimers->data[i] = game_BattleScreen::random(period);
  }
}

bool game_Player::tickSkill(const game_SkillDef__ref& definition) {
  if (!definition) return false;
  const jint i = definition->index;
  if (i < 0 || i >= kSkills) return false;
  // Keeping the remainder averages out fractional periods: rate 40 gives a period of 163840, which
  // fires on ticks 3, 5 and 8 from a zero timer.
  const jint t = skillTimers->data[i] + 0x10000;
  if (t >= skillPeriods->data[i]) {
    skillTimers->data[i] = t - skillPeriods->data[i];
    return true;
  }
  skillTimers->data[i] = t;
  return false;
}

void game_Player::setSkillLevels(const byte__array__ref& levels) {
  if (!levels) return;
  // A shorter array leaves the later levels as they were.
  std::copy_n(levels->data, std::min(levels->length, kSkills), skillLevels->data);
}
