// Records of the battle's game data, written as the game core's classes read them: the
// battle screen (its levels, upgrades and kinds), the board layouts with their positions,
// and the avatars' animation state sets.
//
// A field the reader could not read back (a value beyond its byte or short, more
// entries than a count holds) throws std::invalid_argument. Values inside their field
// but outside what the game accepts (a fourteenth list position, a state without
// animations) are written as given: the game-data validator judges them.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bundle/DataWriter.h"
#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {

constexpr int16_t kBattleScreenTypeId = 55;
constexpr int16_t kBattleLayoutTypeId = 57;
constexpr int16_t kAnimStateSetTypeId = 80;

// The battle's limits the validator keeps the data within: list positions per layout
// (a side's leader, second and list occupants fit the battle's 15 scratch entries), and
// the layers a position may name (its occupant draws one layer higher, at most 7).
constexpr int kMaxListPositions = 13;
constexpr int kMaxPositionLayer = 6;

// Object-table entries, in order.
struct BattleScreenRecord {
  std::vector<int> levels{};    // picture nodes
  std::vector<int> upgrades{};  // upgrades
  std::vector<int> kinds{};     // kind definitions
};
void writeBattleScreen(const BattleScreenRecord& b, ObjectTableWriter& table);

// A point of the 1024 x 600 design screen, the draw layer under its occupant and the
// unit type that may stand there.
struct LayoutPositionRecord {
  int x = 0;
  int y = 0;
  int layer = 0;
  int key = 0;
  int unused = 0;  // read and not kept
};
struct BattleLayoutRecord {
  int side = 0;
  LayoutPositionRecord leader{};
  LayoutPositionRecord second{};
  std::vector<LayoutPositionRecord> positions{};
};
void writeBattleLayout(const BattleLayoutRecord& l, DataWriter& data);

struct AnimStateRecord {
  int key = 0;
  std::vector<int> animations{};  // animation ids of the bank
};
struct AnimStateSetRecord {
  std::vector<AnimStateRecord> states{};
};
void writeAnimStateSet(const AnimStateSetRecord& s, DataWriter& data);

}  // namespace ovix_bundle
