// A weighted table that spreads points over skill levels: each entry names the level it
// raises, and entries are drawn by weight from the battle's generator, so both peers of
// a network battle spread alike.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"

struct game_WeightTable : ovix_Loadable {
  OVIX_CLASS(game_WeightTable, ovix_Loadable)

  // The most points a level holds.
  static constexpr jint kFull = 10;

  // count s16 (negative: IllegalArgumentException), then count pairs of (value s8,
  // weight s8); a value outside the ten skill levels is refused the same way.
  void read(const ovix_DataReader__ref& reader) override;

  // Sets every level to 0, then spreads n points: entries drawn by weight raise their
  // level until it is full, when they retire; what the draws cannot place goes one by
  // one to the levels from 1 on that have room, in turn. Always ends: points beyond the
  // room of levels 1 on are dropped.
  void distribute(jint n, const byte__array__ref& levels);

  int__array__ref values;
  int__array__ref weights;
  jint total = 0;
  int__array__ref scratch;

 private:
  // Takes entry e out of the draws.
  void retire(jint e, jint& t);
};
