/*
 * Builds per-turn records from the battle screen's state, formats them as one text line, and folds
 * them into the running FNV-1a hash of the single process-wide trace. note() is the usual path: it
 * captures the battle, attaches the item kind set by noteItem since the previous record, then
 * add() folds the record, counts it and tells the listener. current() dereferences the instance
 * made by clinit, so clinit must run before any other static call here.
 */
#include "game/core/battle/BattleTrace.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"

StaticRef<game_BattleTrace__ref> game_BattleTrace::instance;

namespace {

jlong hitPointsOf(const game_Unit__ref& unit) { return unit->hp; }

// The occupied positions of a layout as a mask, and their occupants' hit points summed.
void captureSide(const game_BattleLayout__ref& layout, uint64_t& mask, jlong& hpSum) {
  mask = 0;
  hpSum = 0;
  if (!layout) return;
  auto mark = [&](const game_LayoutPosition__ref& position, jint bit) {
    if (!position || !position->occupant) return;
    // Indices from 63 up all land on bit 63: list position 61 gives bit 63, and position 62 would
    // give 64, clamped to 63.
    mask |= uint64_t{1} << std::min(bit, game_BattleTrace::kMaskBits - 1);
    hpSum += hitPointsOf(position->occupant);
  };
  mark(layout->leaderPos, 0);
  mark(layout->secondPos, 1);
  // A layout without a position list still counts its leader and second position.
  if (!layout->positions) return;
  for (jint i = 0; i < layout->positions->length; ++i) mark(layout->positions->data[i], 2 + i);
}

// One xor-then-multiply round per byte, lowest byte first; the multiply wraps modulo 2^64, as
// unsigned arithmetic defines.
void foldValue(uint64_t& hash, uint64_t value) noexcept {
  for (int i = 0; i < 8; ++i) {
    hash ^= (value >> (8 * i)) & 0xFF;
    hash *= game_BattleTrace::kHashPrime;
  }
}

}  // namespace

game_BattleTrace::Record game_BattleTrace::capture(const game_BattleScreen& battle) {
  Record r;
  r.turn = battle.turnCount;
  r.side = battle.sideToMove;
  // A battle with no current side records group -1.
  r.group = battle.currentSide ? battle.currentSide->reelGroup : -1;
  for (jint i = 0; i < 3; ++i) r.symbols[i] = battle.slotMachine->reelSymbol(i);
  if (battle.layouts) {
    // Only the first two layouts are read; a side with no layout keeps the record defaults (leader
    // -1, empty mask, sum 0).
    for (jint side = 0; side < 2 && side < battle.layouts->length; ++side) {
      const game_BattleLayout__ref& layout = battle.layouts->data[side];
      game_Unit__ref leader = layout ? game_BattleLayout::leader(layout) : nullptr;
      r.leaderHp[side] = leader ? hitPointsOf(leader) : -1;
      captureSide(layout, r.occupied[side], r.hpSum[side]);
    }
  }
  // The seed is the screen's static randomSeed as it stands at capture.
  r.seed = game_BattleScreen::randomSeed;
  return r;
}

std::string game_BattleTrace::format(const Record& r) {
  char line[320];
  // snprintf stops at the buffer's 320 bytes, terminator included, so an overlong line is cut; the
  // jlong sums and seed are cast to int64_t to match the PRId64 format.
  std::snprintf(line, sizeof line,
                "turn %d side %d group %d symbols %d %d %d item %d leaders %d %d occupied "
                "0x%" PRIx64 " 0x%" PRIx64 " hp %" PRId64 " %" PRId64 " seed %" PRId64,
                r.turn, r.side, r.group, r.symbols[0], r.symbols[1], r.symbols[2], r.item,
                r.leaderHp[0], r.leaderHp[1], r.occupied[0], r.occupied[1],
                static_cast<int64_t>(r.hpSum[0]), static_cast<int64_t>(r.hpSum[1]),
                static_cast<int64_t>(r.seed));
  return line;
}

uint64_t game_BattleTrace::fold(uint64_t start, const Record& r) noexcept {
  uint64_t h = start;
  // Each signed field is widened to uint64_t, so -1 folds as eight 0xFF bytes and every field
  // takes 8 bytes whatever its width.
  const auto v = [&h](int64_t x) { foldValue(h, static_cast<uint64_t>(x)); };
  v(r.turn);
  v(r.side);
  v(r.group);
  for (jint s : r.symbols) v(s);
  v(r.item);
  v(r.leaderHp[0]);
  v(r.leaderHp[1]);
  // The masks are already unsigned and go in as they are.
  foldValue(h, r.occupied[0]);
  foldValue(h, r.occupied[1]);
  v(r.hpSum[0]);
  v(r.hpSum[1]);
  // Both peers must fold the fields in this same order, or their hashes differ.
  v(r.seed);
  return h;
}

void game_BattleTrace::clinit() { instance = make<game_BattleTrace>(); }

game_BattleTrace& game_BattleTrace::current() { return *instance.ref(); }

void game_BattleTrace::restart() { current().clear(); }

void game_BattleTrace::noteItem(jint kind) { current().itemUsed = kind; }

void game_BattleTrace::note(const game_BattleScreen& battle) {
  game_BattleTrace& trace = current();
  Record r = capture(battle);
  r.item = trace.itemUsed;
  // Resetting to -1 makes a noted item count for one record only.
  trace.itemUsed = -1;
  trace.add(r);
}

void game_BattleTrace::clear() noexcept {
  hash = kHashStart;
  count = 0;
  itemUsed = -1;
}

void game_BattleTrace::add(const Record& record) {
  hash = fold(hash, record);
  ++count;
  // The listener sees the record after the hash and count include it, with the context as set.
  if (listener) listener(record, listenerContext);
}
