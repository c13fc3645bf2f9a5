// Small helpers shared by the game's screens and the battle: the game's sound objects
// by object-table entry, the four interface clicks in turn, a weighted pick from the
// battle's generator, a point-in-rectangle test, and scratch objects so that per-frame
// text and anchored drawing allocate nothing. Main thread only; no caller keeps the
// scratch objects beyond one call.
#pragma once

#include "game/core/Forward.h"
#include "runtime/Object.h"

struct game_Util : java_lang_Object {
  OVIX_STATIC_CLASS(game_Util, java_lang_Object)

  // The four click sounds are entries kFirstClick to kFirstClick + 3.
  static constexpr jint kFirstClick = 137;
  static constexpr jint kClicks = 4;

  // Makes the scratch builder and transforms.
  static void clinit();

  // Each of these does nothing for an entry outside the loaded table or one that is not
  // a game_Sound; playSound then answers null.
  static game_Sound__ref playSound(jint entry);
  // Plays entry base + r with r drawn from the engine's generator in 0..n - 1.
  static game_Sound__ref playRandomSound(jint base, jint n);
  static void stopSound(jint entry);
  static void loopSound(jint entry);
  // The next of the four clicks: 137, 138, 139, 140, 137, ...
  static void playClick();
  // The sound object at an entry, or null.
  static game_Sound__ref soundAt(jint entry);
  // The object at an entry of the loaded table; null outside it or before any load.
  static ovix_Loadable__ref objectAt(jint entry);

  // total < 1: the fallback, and no draw. Otherwise r is drawn from the battle's
  // generator in 0..total - 1 and the answer is the first i below count - 1 whose
  // running sum of weights 0..i exceeds r, else count - 1. Never reads past the weights.
  static jint weightedRandomIndex(const int__array__ref& weights, jint count, jint total,
                                  jint fallback);
  // rx <= x < rx + w and ry <= y < ry + h.
  static bool pointInRect(jint x, jint y, jint rx, jint ry, jint w, jint h) noexcept;

  static StaticRef<ovix_StringBuilder__ref> sharedText;
  // For animations and markers drawn at a point.
  static StaticRef<ovix_AffineFP__ref> sharedTransformA;
  // For panels drawn over a screen.
  static StaticRef<ovix_AffineFP__ref> sharedTransformB;
  static jint clickCounter;
};
