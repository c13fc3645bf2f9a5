/*
 * Backs game_Util's statics: the scratch builder and transforms made once in clinit, lookups that
 * turn an object-table entry into a game_Sound or null, the rotating interface click, and a
 * weighted pick from the battle's generator. Every sound helper goes through soundAt, so entries
 * out of range and objects that are not sounds are skipped without error.
 */
#include "game/core/Util.h"

#include <algorithm>

#include "engine/core/Loadable.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/AffineFP.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Sound.h"

StaticRef<ovix_StringBuilder__ref> game_Util::sharedText;
StaticRef<ovix_AffineFP__ref> game_Util::sharedTransformA;
StaticRef<ovix_AffineFP__ref> game_Util::sharedTransformB;
jint game_Util::clickCounter = 0;

void game_Util::clinit() {
  sharedText = make<ovix_StringBuilder>(64);
  sharedTransformA = make<ovix_AffineFP>();
  sharedTransformB = make<ovix_AffineFP>();
  clickCounter = 0;
}

ovix_Loadable__ref game_Util::objectAt(jint entry) {
  const ovix_Loadable__array__ref& table = ovix_Loadable::objectTable;
  // This covers the time before any table is loaded as well as negative entries.
  if (!table || entry < 0 || entry >= table->length) return nullptr;
  return table->data[entry];
}

game_Sound__ref game_Util::soundAt(jint entry) {
  ovix_Loadable__ref object = objectAt(entry);
  return isInstanceOf<game_Sound>(object) ? ref_cast<game_Sound__ref>(object) : nullptr;
}

game_Sound__ref game_Util::playSound(jint entry) {
  game_Sound__ref sound = soundAt(entry);
  if (sound) sound->play();
  return sound;
}

game_Sound__ref game_Util::playRandomSound(jint base, jint n) {
  return playSound(base + ovix_MathUtil::random(n - 1));
}

void game_Util::stopSound(jint entry) {
  if (game_Sound__ref sound = soundAt(entry)) sound->stop();
}

void game_Util::loopSound(jint entry) {
  if (game_Sound__ref sound = soundAt(entry)) sound->setLooping(true);
}

void game_Util::playClick() {
  // Masking with kClicks - 1 works because kClicks is a power of two; a counter of 5 gives 137 + 1
  // = 138.
  playSound(kFirstClick + (clickCounter & (kClicks - 1)));
  ++clickCounter;
}

jint game_Util::weightedRandomIndex(const int__array__ref& weights, jint count, jint total,
                                    jint fallback) {
  if (total < 1) return fallback;
  const jint r = game_BattleScreen::random(total - 1);
  const jint last = count - 1;
  // The last index is never read from the weights; it is the answer when r passes every running
  // sum. For example, weights {2,3,5}, count 3 and r 7 give sums 2 and 5, the loop ends, and the
  // answer is 2.
  const jint readable = std::min(last, weights ? weights->length : 0);
  jint sum = 0;
  for (jint i = 0; i < readable; ++i) {
    sum += weights->data[i];
    if (r < sum) return i;
  }
  return last;
}

bool game_Util::pointInRect(jint x, jint y, jint rx, jint ry, jint w, jint h) noexcept {
  return rx <= x && x < rx + w && ry <= y && y < ry + h;
}
