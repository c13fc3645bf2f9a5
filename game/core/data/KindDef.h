// A kind of the battle's content: the leader, one of the three ranked unit types, the
// action of a reel symbol or one of the five items, with eight optional stats whose
// meaning depends on the kind. The battle works on per-side upgraded copies.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/Forward.h"

OVIX_REF_ARRAY(game_KindDef);
OVIX_REF_ARRAY(game_KindDef__array);

struct game_KindDef : ovix_Loadable {
  OVIX_CLASS(game_KindDef, ovix_Loadable)

  // Kind codes: 0 the leader, 1-3 ranked units, 4-9 symbol actions, 10-14 items.
  static constexpr jint kLeader = 0;
  static constexpr jint kFirstItem = 10;
  static constexpr jint kLastKind = 14;
  static constexpr jint kKinds = 15;
  static constexpr jint kTiers = 4;

  // The tier of each kind code and the first kind code of each tier.
  static void clinit();

  // kind (0-14, else IllegalArgumentException), the two texts, then the stats behind
  // their presence bits: stat0 s16, stat1 s8, stat2-stat7 s16; absent stats are 0.
  void read(const ovix_DataReader__ref& reader) override;

  // kind, texts and stats; index and upgradeMask stay.
  void copyFrom(const game_KindDef__ref& other);
  jint getTier() const { return tierOf(kind); }

  // IndexOutOfBoundsException outside 0-14.
  static jint tierOf(jint code);
  // A kind code of the tier chosen by the engine's generator (not the battle's);
  // IndexOutOfBoundsException outside 0-3.
  static jint randomAmount(jint tier);

  jint index = 0;
  jint upgradeMask = 0;
  jint kind = 0;
  java_lang_String__ref name;
  java_lang_String__ref description;
  jint stat0 = 0;  // units: maximum hit points; items: price in item points
  jint stat1 = 0;  // units: shots per turn
  jint stat2 = 0;  // units: attack
  jint stat3 = 0;
  jint stat4 = 0;
  jint stat5 = 0;
  jint stat6 = 0;
  jint stat7 = 0;  // units: experience bonus in percent

  static StaticRef<int__array__ref> tierTable;
  static StaticRef<int__array__ref> tierBase;
};
