// A side's board layout of one battle level: where its leader stands, where its second
// unit stands, and the list of further positions its units occupy. Positions are given
// for a 1024 x 600 design screen and placed on the logical screen when the battle is
// laid out; the battle finds a side's units by walking its layout.
#pragma once

#include "engine/core/Loadable.h"
#include "game/core/battle/Forward.h"

OVIX_REF_ARRAY(game_LayoutPosition);
OVIX_REF_ARRAY(game_BattleLayout);

// One place on the board: its design point, its place on the screen, the draw layer
// under its occupant, the unit type that may stand here, the side that owns it and the
// unit standing on it.
struct game_LayoutPosition : ovix_Loadable {
  OVIX_CLASS(game_LayoutPosition, ovix_Loadable)

  // S16 x, s16 y, s8 layer, s8 key, and an s16 that is not kept.
  void read(const ovix_DataReader__ref& reader) override;

  // The screen point of the design point on the logical screen: 20 pixels further right
  // on a wide screen; both divisions truncate.
  void placeOnScreen();
  // Releases the occupant.
  void clear() { occupant = nullptr; }

  jint x = 0;
  jint y = 0;
  // 16.16.
  jint screenX = 0;
  jint screenY = 0;
  // The occupant draws one layer above.
  jint layer = 0;
  jint key = 0;
  jint ownerSide = 0;
  game_Unit__ref occupant;
};

struct game_BattleLayout : ovix_Loadable {
  OVIX_CLASS(game_BattleLayout, ovix_Loadable)

  // The design screen, and how far a wide screen moves every position.
  static constexpr jint kDesignWidth = 1024;
  static constexpr jint kDesignHeight = 600;
  static constexpr jint kWideShift = 20;

  // Two empty positions and an empty list, so that a layout is whole before its read.
  game_BattleLayout();

  // S8 side, the leader and second position records, an s16 count (a negative
  // one is refused with IllegalArgumentException) and that many position records. Each
  // list position is owned by the layout's side; the leader and second by side 0.
  void read(const ovix_DataReader__ref& reader) override;

  // Every occupant released: the leader's, the second's and the list's.
  static void clearOccupants(const game_BattleLayout__ref& layout);
  static void placeOnScreen(const game_BattleLayout__ref& layout);
  // The occupants of the leader and second positions (null when empty).
  static game_Unit__ref leader(const game_BattleLayout__ref& layout);
  static game_Unit__ref second(const game_BattleLayout__ref& layout);
  static game_LayoutPosition__ref leaderPosition(const game_BattleLayout__ref& layout);
  static game_LayoutPosition__ref secondPosition(const game_BattleLayout__ref& layout);
  // The first empty list position with the key; null when none.
  static game_LayoutPosition__ref freePosition(const game_BattleLayout__ref& layout, jint key);
  // The list's occupants in list order from index 0; at most as many as the array holds.
  static jint collectOccupants(const game_BattleLayout__ref& layout,
                               const java_lang_Object__array__ref& units);
  // The leader's occupant, the second's, then the list's, the same way.
  static jint collectAll(const game_BattleLayout__ref& layout,
                         const java_lang_Object__array__ref& units);

  jint side = 0;
  game_LayoutPosition__ref leaderPos;
  game_LayoutPosition__ref secondPos;
  game_LayoutPosition__array__ref positions;
};
