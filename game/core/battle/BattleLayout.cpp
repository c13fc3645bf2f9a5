/*
 * Reads one side's battle layout: a leader slot, a second slot and a list of keyed positions. The
 * static helpers answer questions about the units that occupy them. Each position holds design
 * coordinates, which placeOnScreen scales to the virtual display in 16.16 fixed point. The helpers
 * take the layout as an argument and index its positions array without a null check; the
 * constructor and read both set that array.
 */
#include "game/core/battle/BattleLayout.h"

#include "engine/core/ArrayUtil.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "game/core/App.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "runtime/Arith.h"

// ---- Positions --------------------------------------------------------------------

void game_LayoutPosition::read(const ovix_DataReader__ref& reader) {
  x = reader->readShort();
  y = reader->readShort();
  layer = reader->readByte();
  key = reader->readByte();
  // The trailing short is read and dropped so that the reader stays at the start of the next
  // record.
  reader->readShort();
}

void game_LayoutPosition::placeOnScreen() {
  const jint shift = game_App::wideScreen ? game_BattleLayout::kWideShift : 0;
  // The width is multiplied before dividing so small design coordinates keep their precision. The
  // wide-screen shift is added in pixels, and only on wide screens, before the result becomes
  // 16.16.
  screenX = arith::shl(
      shift + arith::div(ovix_Display::virtualWidth * x, game_BattleLayout::kDesignWidth), 16);
  screenY =
      arith::shl(arith::div(ovix_Display::virtualHeight * y, game_BattleLayout::kDesignHeight), 16);
}

// ---- Layouts ----------------------------------------------------------------------

namespace {

game_LayoutPosition__ref readPosition(const ovix_DataReader__ref& reader) {
  auto position = make<game_LayoutPosition>();
  position->read(reader);
  return position;
}

// Stores o at units[n] when there is room; the count that follows.
jint collect(const java_lang_Object__array__ref& units, jint n, const game_Unit__ref& o) {
  // Null units are skipped and a full array stores nothing more, so the returned count never
  // exceeds the array's length.
  if (!o || !units || n >= units->length) return n;
  units->data[n] = o;
  return n + 1;
}

}  // namespace

game_BattleLayout::game_BattleLayout()
    : leaderPos(make<game_LayoutPosition>()),
      secondPos(make<game_LayoutPosition>()),
      positions(make<game_LayoutPosition__array>(0)) {}

void game_BattleLayout::read(const ovix_DataReader__ref& reader) {
  side = reader->readByte();
  leaderPos = readPosition(reader);
  secondPos = readPosition(reader);
  const jint n = game_fields::count(reader->readShort(), strings::fieldLayoutPositionCount);
  positions = make<game_LayoutPosition__array>(n);
  for (jint i = 0; i < n; ++i) {
    positions->data[i] = readPosition(reader);
    // Only the keyed positions receive the layout's side; the leader and second positions are not
    // given ownerSide.
    positions->data[i]->ownerSide = side;
  }
}

void game_BattleLayout::clearOccupants(const game_BattleLayout__ref& layout) {
  layout->leaderPos->clear();
  layout->secondPos->clear();
  for (jint i = 0; i < layout->positions->length; ++i) layout->positions->data[i]->clear();
}

void game_BattleLayout::placeOnScreen(const game_BattleLayout__ref& layout) {
  layout->leaderPos->placeOnScreen();
  layout->secondPos->placeOnScreen();
  for (jint i = 0; i < layout->positions->length; ++i) {
    layout->positions->data[i]->placeOnScreen();
  }
}

game_Unit__ref game_BattleLayout::leader(const game_BattleLayout__ref& layout) {
  return layout->leaderPos->occupant;
}

game_Unit__ref game_BattleLayout::second(const game_BattleLayout__ref& layout) {
  return layout->secondPos->occupant;
}

game_LayoutPosition__ref game_BattleLayout::leaderPosition(const game_BattleLayout__ref& layout) {
  return layout->leaderPos;
}

game_LayoutPosition__ref game_BattleLayout::secondPosition(const game_BattleLayout__ref& layout) {
  return layout->secondPos;
}

game_LayoutPosition__ref game_BattleLayout::freePosition(const game_BattleLayout__ref& layout,
                                                         jint key) {
  for (jint i = 0; i < layout->positions->length; ++i) {
    const game_LayoutPosition__ref& p = layout->positions->data[i];
    // The first free position with the key, in order; null when every such position is taken or
    // none has the key.
    if (p->key == key && !p->occupant) return p;
  }
  return nullptr;
}

jint game_BattleLayout::collectOccupants(const game_BattleLayout__ref& layout,
                                         const java_lang_Object__array__ref& units) {
  jint n = 0;
  for (jint i = 0; i < layout->positions->length; ++i) {
    // Only the keyed positions, without the leader and the second.
    n = collect(units, n, layout->positions->data[i]->occupant);
  }
  return n;
}

jint game_BattleLayout::collectAll(const game_BattleLayout__ref& layout,
                                   const java_lang_Object__array__ref& units) {
  // The leader first, then the second, then the positions in order, so units[0] is the leader
  // whenever one is present.
  jint n = collect(units, 0, layout->leaderPos->occupant);
  n = collect(units, n, layout->secondPos->occupant);
  for (jint i = 0; i < layout->positions->length; ++i) {
    n = collect(units, n, layout->positions->data[i]->occupant);
  }
  return n;
}
