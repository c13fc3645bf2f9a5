// Board layouts: records written by the bundle builder read back with their owner sides,
// refused counts, the search for a free position, collecting occupants into arrays that
// are too small, and the positions placed on screens of several sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ArrayUtil.h"
#include "engine/core/Display.h"
#include "game/core/App.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/Behaviour.h"
#include "runtime/Exceptions.h"
#include "tests/game/core/GameDataFixture.h"
#include "tools/bundle/BattleData.h"

namespace ovix_test {
namespace {

using ovix_bundle::BattleLayoutRecord;
using ovix_bundle::LayoutPositionRecord;

// Writes the record with the bundle builder's own writer into a one-object table and reads it back
// as a layout; the ScopedGameFactory stays alive for the whole read.
game_BattleLayout__ref readLayout(const BattleLayoutRecord& record) {
  ScopedGameFactory factory;
  return ref_cast<game_BattleLayout__ref>(
      readOne(ovix_bundle::kBattleLayoutTypeId, [&](ovix_bundle::ObjectTableWriter& t) {
        ovix_bundle::writeBattleLayout(record, t.data());
      }));
}

// A layout of side 1 with the given list positions, keys 1, 2, 3, 1, 2, 3, ...
BattleLayoutRecord layoutWith(int positions) {
  // Leader and second carry key 0, so they are never matched by a key search; listed position i
  // gets layer i % 7 and key 1 + i % 3, e.g. i = 4 gives x 140, y 304, layer 4, key 2.
  BattleLayoutRecord r{.side = 1,
                       .leader = {.x = 900, .y = 400, .layer = 3, .key = 0},
                       .second = {.x = 800, .y = 450, .layer = 5, .key = 0}};
  for (int i = 0; i < positions; ++i) {
    r.positions.push_back({.x = 100 + 10 * i, .y = 300 + i, .layer = i % 7, .key = 1 + i % 3,
                           .unused = -7});
  }
  return r;
}

// The object a reference holds, whatever its class.
const Object* raw(const Object__ref& r) { return r.object; }

// A stand-in occupant: the layouts hold units only by reference.
game_Unit__ref unit() { return ref_cast<game_Unit__ref>(make<game_Behaviour>()); }

// Gives the leader, the second and every listed position its own new occupant, so layoutWith(n)
// ends up holding n + 2 units.
void fill(const game_BattleLayout__ref& layout) {
  layout->leaderPos->occupant = unit();
  layout->secondPos->occupant = unit();
  for (jint i = 0; i < layout->positions->length; ++i) layout->positions->data[i]->occupant = unit();
}

// Leader and second read back with owner side 0, while every listed position takes the layout's
// side as its owner, and no place starts occupied.
TEST(BattleLayoutTest, ARecordReadsBackWithItsOwnerSides) {
  const BattleLayoutRecord record = layoutWith(4);
  auto layout = readLayout(record);
  EXPECT_EQ(layout->side, 1);
  const auto check = [](const game_LayoutPosition& p, const LayoutPositionRecord& r,
                        jint owner) {
    EXPECT_EQ(p.x, r.x);
    EXPECT_EQ(p.y, r.y);
    EXPECT_EQ(p.layer, r.layer);
    EXPECT_EQ(p.key, r.key);
    EXPECT_EQ(p.ownerSide, owner);
    EXPECT_FALSE(p.occupant);
  };
  check(*layout->leaderPos, record.leader, 0);
  check(*layout->secondPos, record.second, 0);
  ASSERT_EQ(layout->positions->length, 4);
  for (jint i = 0; i < 4; ++i) check(*layout->positions->data[i], record.positions[i], 1);
  // Negative design values and bytes read back signed.
  BattleLayoutRecord odd = layoutWith(1);
  // With side 0 the listed position's owner reads back as 0 too, which shows the owner follows the
  // record's side rather than being fixed at 1.
  odd.side = 0;
  odd.positions[0] = {.x = -5, .y = -600, .layer = -1, .key = -2};
  auto back = readLayout(odd);
  EXPECT_EQ(back->positions->data[0]->x, -5);
  EXPECT_EQ(back->positions->data[0]->y, -600);
  EXPECT_EQ(back->positions->data[0]->layer, -1);
  EXPECT_EQ(back->positions->data[0]->key, -2);
  EXPECT_EQ(back->positions->data[0]->ownerSide, 0);
}

TEST(BattleLayoutTest, ANegativeCountIsRefused) {
  ScopedGameFactory factory;
  try {
    // Hand-written bytes: a side byte, 16 zero bytes, then a 16-bit count of -1, which the reader
    // must refuse with a message naming the count.
    readOne(ovix_bundle::kBattleLayoutTypeId, [](ovix_bundle::ObjectTableWriter& t) {
      t.data().i8(0);
      for (int i = 0; i < 2; ++i) t.data().zeros(8);
      t.data().i16(-1);
    });
    // Reached only when the read returned instead of throwing.
    ADD_FAILURE() << "read";
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    EXPECT_NE(messageOf(e).find("-1"), std::string::npos) << messageOf(e);
  }
}

// Key 2 sits at indices 1 and 4; freePosition returns the first unoccupied match in list order and
// null once none is left.
TEST(BattleLayoutTest, FreePositionsByKey) {
  auto layout = readLayout(layoutWith(6));  // keys 1 2 3 1 2 3
  EXPECT_EQ(game_BattleLayout::freePosition(layout, 2).get(), layout->positions->data[1].get());
  layout->positions->data[1]->occupant = unit();
  EXPECT_EQ(game_BattleLayout::freePosition(layout, 2).get(), layout->positions->data[4].get());
  layout->positions->data[4]->occupant = unit();
  EXPECT_FALSE(game_BattleLayout::freePosition(layout, 2)) << "every key-2 position taken";
  EXPECT_FALSE(game_BattleLayout::freePosition(layout, 0)) << "leader and second are not listed";
  EXPECT_FALSE(game_BattleLayout::freePosition(layout, 4)) << "a key no position has";
  game_BattleLayout::clearOccupants(layout);
  EXPECT_EQ(game_BattleLayout::freePosition(layout, 2).get(), layout->positions->data[1].get());
}

// collectAll writes the leader, the second and then the listed positions, and stops at the array's
// length. With 20 occupants and 15 slots, slot 14 holds listed position 12 (14 - 2).
// collectOccupants writes listed positions only, so its slot 14 holds position 14. Both return the
// count written.
TEST(BattleLayoutTest, CollectingNeverWritesPastTheArray) {
  auto layout = readLayout(layoutWith(18));  // leader, second and 18: 20 occupants
  fill(layout);
  auto units = newObjectArray(15);
  EXPECT_EQ(game_BattleLayout::collectAll(layout, units), 15);
  EXPECT_EQ(raw(units->data[0]), raw(game_BattleLayout::leader(layout)));
  EXPECT_EQ(raw(units->data[1]), raw(game_BattleLayout::second(layout)));
  EXPECT_EQ(raw(units->data[14]), raw(layout->positions->data[12]->occupant));
  EXPECT_EQ(game_BattleLayout::collectOccupants(layout, units), 15);
  EXPECT_EQ(raw(units->data[14]), raw(layout->positions->data[14]->occupant));

  // Empty places are skipped; an empty list leaves the leader and the second.
  layout->leaderPos->clear();
  // Emptied places are skipped without leaving gaps: the second comes first, then listed position
  // 1.
  layout->positions->data[0]->clear();
  auto few = newObjectArray(4);
  EXPECT_EQ(game_BattleLayout::collectAll(layout, few), 4);
  EXPECT_EQ(raw(few->data[0]), raw(game_BattleLayout::second(layout)));
  EXPECT_EQ(raw(few->data[1]), raw(layout->positions->data[1]->occupant));
  // With no listed positions, collectOccupants finds nothing, and collectAll finds only the leader
  // and the second.
  auto bare = readLayout(layoutWith(0));
  fill(bare);
  EXPECT_EQ(game_BattleLayout::collectOccupants(bare, units), 0);
  EXPECT_EQ(game_BattleLayout::collectAll(bare, units), 2);
  game_BattleLayout::clearOccupants(layout);
  EXPECT_EQ(game_BattleLayout::collectAll(layout, units), 0);
}

// placeOnScreen scales design coordinates from 1024 x 600 to the virtual screen, shifts wide
// screens 20 pixels right, and stores 16.16 fixed point. At 1280 x 720, x 100 becomes 125 and y
// 300 becomes 360.
TEST(BattleLayoutTest, PositionsArePlacedOnTheLogicalScreen) {
  auto layout = readLayout(layoutWith(3));
  // The loop overwrites these globals, so they are saved here and restored, along with wideScreen,
  // at the end.
  const jint savedWidth = ovix_Display::virtualWidth, savedHeight = ovix_Display::virtualHeight;
  const struct {
    jint w, h;
    bool wide;
  } screens[] = {{1024, 600, false}, {1300, 600, true}, {1280, 720, false}, {960, 640, false}};
  for (const auto& s : screens) {
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    ovix_Display::virtualWidth = s.w;
    ovix_Display::virtualHeight = s.h;
    game_App::wideScreen = s.wide;
    game_BattleLayout::placeOnScreen(layout);
    for (jint i = 0; i < 3; ++i) {
      const game_LayoutPosition& p = *layout->positions->data[i];
      // Integer division truncates before the shift: at width 960, x 110 gives 105600 / 1024 =
      // 103.
      const jint x = (s.wide ? 20 : 0) + s.w * p.x / 1024;
      EXPECT_EQ(p.screenX, x << 16);
      EXPECT_EQ(p.screenY, (s.h * p.y / 600) << 16);
      // At the design size the scale is exactly 1, so the screen position equals the design
      // position.
      if (s.w == 1024 && s.h == 600) {
        EXPECT_EQ(p.screenX >> 16, p.x) << "design = screen";
      }
    }
    EXPECT_EQ(layout->leaderPos->screenX, ((s.wide ? 20 : 0) + s.w * 900 / 1024) << 16);
    EXPECT_EQ(layout->secondPos->screenY, (s.h * 450 / 600) << 16);
  }
  game_App::wideScreen = false;
  ovix_Display::virtualWidth = savedWidth;
  ovix_Display::virtualHeight = savedHeight;
}

}  // namespace
}  // namespace ovix_test
