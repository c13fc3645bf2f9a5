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
#include <optional>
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

// A unit template: its kind and side, its animations (the idle variants, hurt reactions
// and attack poses as lists), its effects, the sheet frames of its head and body parts,
// and the projectile template it fires.
struct UnitRecord {
  int type = 0;
  int side = 0;
  int baseAnimation = 0;
  std::vector<int> idleAnimations{};
  std::vector<int> hurtAnimations{};
  std::vector<int> attackAnimations{};
  int distressAnimation = 0;
  int deathAnimation = 0;
  int burstEffect = -1;
  int32_t effectScale = 0x10000;  // 16.16
  int headPart = 0;
  int bodyPart = 0;
  int weapon = 0;  // entry of a projectile template
};
void writeUnit(const UnitRecord& u, ObjectTableWriter& table);

// A projectile template: above 0 the speed is a missile's pixels per frame on a screen
// 1024 pixels wide, otherwise a beam lasting (-speed) >> 16 frames. A blocked effect
// that is not given is the impact effect.
struct ProjectileRecord {
  int flightAnimation = 0;
  int launchEffect = -1;
  int impactEffect = -1;
  std::optional<int> blockedEffect{};
  int32_t speed = 0;                // 16.16
  int32_t beamScale = 0x10000;      // 16.16
};
void writeProjectile(const ProjectileRecord& p, DataWriter& data, BitWriter& bits);

}  // namespace ovix_bundle
