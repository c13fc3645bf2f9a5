// The battle's trace: one record per turn of what both peers of a battle compute alike
// (never a frame number, the engine's generator or an order by identity), folded into a
// 64-bit hash, so that two runs of one seed, or two peers, can be compared by one
// number. The battle adds a record when a turn ends and when the result is found; a
// listener may see every record as it comes; the battle also tells it of the item used
// in a turn. Main thread only.
#pragma once

#include <string>

#include "game/core/battle/Forward.h"
#include "runtime/Object.h"

OVIX_REF(game_BattleTrace, java_lang_Object);

struct game_BattleTrace : java_lang_Object {
  OVIX_CLASS(game_BattleTrace, java_lang_Object)

  // Positions of a side's layout in a record's mask: bit 0 the leader, bit 1 the second,
  // bit 2 + i list position i (positions past 61 share the top bit).
  static constexpr jint kMaskBits = 64;
  // FNV-1a, 64 bits.
  static constexpr uint64_t kHashStart = 0xcbf29ce484222325ull;
  static constexpr uint64_t kHashPrime = 0x100000001b3ull;

  struct Record {
    jint turn = 0;
    jint side = 0;
    jint group = 0;
    jint symbols[3] = {-1, -1, -1};
    // Kind code of the item used in the turn, -1 for none.
    jint item = -1;
    // Hit points of the leaders of sides 0 and 1; -1 for a leader that is not there.
    jint leaderHp[2] = {-1, -1};
    // Per side: the occupied positions and the sum of their occupants' hit points.
    uint64_t occupied[2] = {0, 0};
    jlong hpSum[2] = {0, 0};
    jlong seed = 0;
  };

  // The record of the battle as it stands (no item: the battle tells it when it uses one).
  static Record capture(const game_BattleScreen& battle);
  // "turn 3 side 1 group 2 symbols 4 4 7 item -1 leaders 100 80 occupied 0x7 0x3 hp 230
  // 150 seed 123456789".
  static std::string format(const Record& record);
  // The hash of `start` with the record folded in: each field as 8 bytes, little end
  // first, in the order of the record.
  static uint64_t fold(uint64_t start, const Record& record) noexcept;

  // The trace of the battles of this process.
  static void clinit();
  static game_BattleTrace& current();
  // A new battle: no records, the hash at its start. The listener stays.
  static void restart();
  // An item of the kind was used in the turn; its next record carries it.
  static void noteItem(jint kind);
  // The battle's record, with the item used since the last one, into the current trace.
  static void note(const game_BattleScreen& battle);

  void clear() noexcept;
  void add(const Record& record);

  uint64_t hash = kHashStart;
  jint count = 0;
  jint itemUsed = -1;
  // Told every record added, when set.
  void (*listener)(const Record& record, void* context) = nullptr;
  void* listenerContext = nullptr;

  static StaticRef<game_BattleTrace__ref> instance;
};
