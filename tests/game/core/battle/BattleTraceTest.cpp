// The battle's trace: its record line, its 64-bit hash against an independent fold of
// the record's bytes, restarts that keep the listener, and the records of a battle
// started on the demo data.
#include "game/core/battle/BattleTrace.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

// Side 1's mask has bit 63 set and the seed is negative, so the line must print the mask as
// unsigned hex, and the hash must take both values as full 8-byte patterns.
game_BattleTrace::Record sample() {
  game_BattleTrace::Record r;
  r.turn = 3;
  r.side = 1;
  r.group = 2;
  r.symbols[0] = 4;
  r.symbols[1] = 4;
  r.symbols[2] = 7;
  r.item = 12;
  r.leaderHp[0] = 100;
  r.leaderHp[1] = 80;
  r.occupied[0] = 0x7;
  r.occupied[1] = 0x8000000000000003ull;
  r.hpSum[0] = 230;
  r.hpSum[1] = 150;
  r.seed = -5;
  return r;
}

// FNV-1a over the record's fields written as 8 bytes each, little end first.
uint64_t independentHash(const std::vector<int64_t>& fields) {
  // The 64-bit FNV-1a offset basis; 1099511628211 below is its prime.
  uint64_t h = 14695981039346656037ull;
  for (int64_t f : fields) {
    for (int i = 0; i < 8; ++i) {
      // Byte i of the field, lowest first; -5 becomes 0xFFFFFFFFFFFFFFFB, so its bytes are FB
      // followed by seven FF.
      h ^= (static_cast<uint64_t>(f) >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  }
  return h;
}

TEST(BattleTraceTest, ARecordPrintsAsOneLineAndFoldsEveryField) {
  const game_BattleTrace::Record r = sample();
  EXPECT_EQ(game_BattleTrace::format(r),
            "turn 3 side 1 group 2 symbols 4 4 7 item 12 leaders 100 80 occupied 0x7 "
            "0x8000000000000003 hp 230 150 seed -5");
  // Fourteen fields in the record's order: turn, side, group, three symbols, item, both leaders'
  // hp, both masks, both hp sums, seed.
  EXPECT_EQ(game_BattleTrace::fold(game_BattleTrace::kHashStart, r),
            independentHash({3, 1, 2, 4, 4, 7, 12, 100, 80, 0x7,
                             static_cast<int64_t>(0x8000000000000003ull), 230, 150, -5}));

  // Any one field changed changes the hash, and so does the order of two records.
  game_BattleTrace::Record other = r;
  other.hpSum[1] = 149;
  EXPECT_NE(game_BattleTrace::fold(game_BattleTrace::kHashStart, other),
            game_BattleTrace::fold(game_BattleTrace::kHashStart, r));
  // The first fold's result is the start of the second, so ab and ba differ only if the fold
  // depends on order.
  const uint64_t ab = game_BattleTrace::fold(game_BattleTrace::fold(game_BattleTrace::kHashStart, r), other);
  const uint64_t ba = game_BattleTrace::fold(game_BattleTrace::fold(game_BattleTrace::kHashStart, other), r);
  EXPECT_NE(ab, ba);
}

TEST(BattleTraceTest, RecordsCountAndReachTheListenerAndARestartKeepsIt) {
  auto trace = make<game_BattleTrace>();
  std::vector<std::string> lines;
  // The listener is a plain function pointer with a context, so the lambda captures nothing and
  // reaches the vector through listenerContext.
  trace->listener = [](const game_BattleTrace::Record& r, void* context) {
    static_cast<std::vector<std::string>*>(context)->push_back(game_BattleTrace::format(r));
  };
  trace->listenerContext = &lines;
  trace->add(sample());
  trace->add(sample());
  EXPECT_EQ(trace->count, 2);
  EXPECT_EQ(lines.size(), 2u);
  const uint64_t twice = trace->hash;
  // Clearing resets count and hash but keeps the listener: the next two records still reach lines,
  // which grows to four.
  trace->clear();
  EXPECT_EQ(trace->count, 0);
  EXPECT_EQ(trace->hash, game_BattleTrace::kHashStart);
  trace->add(sample());
  trace->add(sample());
  // Equal records folded from kHashStart give the earlier hash again.
  EXPECT_EQ(trace->hash, twice);
  EXPECT_EQ(lines.size(), 4u);
}

using BattleTraceBattleTest = BattleTest;

TEST_F(BattleTraceBattleTest, ABattleStartsAFreshTraceAndItsRecordsFollowTheBattle) {
  // The shared trace that the battle writes; the record added here must be gone once the battle
  // starts.
  game_BattleTrace& trace = game_BattleTrace::current();
  trace.add(sample());
  startBattle(game_BattleScreen::kQuickBattle, 0);
  EXPECT_EQ(trace.count, 0);
  EXPECT_EQ(trace.hash, game_BattleTrace::kHashStart);

  // Capture reads these fields as they stand, so the record's numbers match them one for one.
  game_BattleScreen::randomSeed = 424242;
  battle->turnCount = 5;
  battle->sideToMove = 1;
  battle->currentSide = battle->side1;
  battle->side1->reelGroup = 2;
  const game_BattleTrace::Record r = game_BattleTrace::capture(*battle);
  EXPECT_EQ(r.turn, 5);
  EXPECT_EQ(r.side, 1);
  EXPECT_EQ(r.group, 2);
  // No item has been noted, so the record holds -1.
  EXPECT_EQ(r.item, -1);
  EXPECT_EQ(r.seed, 424242);
  for (jint i = 0; i < 3; ++i) EXPECT_EQ(r.symbols[i], battle->slotMachine->reelSymbol(i));
  // The leaders stand on their positions: bit 0 of each side's mask.
  ASSERT_TRUE(battle->leader0 && battle->leader1);
  EXPECT_GT(battle->leader0->hp, 0);
  EXPECT_EQ(r.leaderHp[0], battle->leader0->hp);
  EXPECT_EQ(r.leaderHp[1], battle->leader1->hp);
  EXPECT_EQ(r.occupied[0] & 1, 1u);
  EXPECT_EQ(r.occupied[1] & 1, 1u);
  // The hp sum includes the leader's hp, so it is at least that.
  EXPECT_GE(r.hpSum[0], battle->leader0->hp);
  game_BattleTrace::note(*battle);
  EXPECT_EQ(trace.count, 1);
  EXPECT_EQ(trace.hash, game_BattleTrace::fold(game_BattleTrace::kHashStart, r));

  // An item used goes into the next record only.
  std::vector<jint> items;
  trace.listener = [](const game_BattleTrace::Record& record, void* context) {
    static_cast<std::vector<jint>*>(context)->push_back(record.item);
  };
  trace.listenerContext = &items;
  // Item 13 goes into the next record only; the one after gets -1 again.
  game_BattleTrace::noteItem(13);
  game_BattleTrace::note(*battle);
  game_BattleTrace::note(*battle);
  // The shared trace outlives the local vector, so its listener is dropped first.
  trace.listener = nullptr;
  EXPECT_EQ(items, (std::vector<jint>{13, -1}));
}

}  // namespace
}  // namespace ovix_test
