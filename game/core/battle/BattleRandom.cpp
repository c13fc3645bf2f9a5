#include "game/core/battle/BattleRandom.h"

#include "engine/core/MathUtil.h"
#include "runtime/Arith.h"

jlong game_BattleRandom::randomSeed = 0;

// n = -1 divides by 0, whose remainder is the draw itself.
jint game_BattleRandom::random(jint n) noexcept {
  return arith::rem(ovix_MathUtil::step(randomSeed), n + 1);
}
