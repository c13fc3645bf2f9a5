// The collision grid: the level each box is stored at, which pairs a pass finds and in
// what order it reports them, removal and growth, and a pass that allocates nothing once
// warm.
#include "game/core/scene/CollisionGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EventSource.h"

namespace ovix_test {
namespace {

struct Box {
  jint minX, minY, maxX, maxY;
  jint bits = 0x00010001;  // category 1, reacting to category 1
  uint8_t collidable = 1;
};

using Event = std::pair<int, int>;  // (receiver, other) by index

// Records every collision event as (receiver, other) by index; may run an action.
struct EventLog : ovix_EventListener {
  // Source is the receiver and arg the other object; both map back to positions in the fixture's
  // objects. onEvent lets a case act in the middle of a pass.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    EXPECT_EQ(id, game_Behaviour::kCollisionEvent);
    const int receiver = indexOf(source.get()), other = indexOf(arg.get());
    events.emplace_back(receiver, other);
    if (onEvent) onEvent(receiver);
  }
  int indexOf(Object* o) const {
    for (size_t i = 0; i < objects->size(); ++i) {
      if ((*objects)[i].get() == o) return static_cast<int>(i);
    }
    // An object not in the list gives -1.
    return -1;
  }
  // Points at the fixture's objects; makeLog sets it.
  const std::vector<game_Behaviour__ref>* objects = nullptr;
  std::vector<Event> events;
  std::function<void(int)> onEvent;
};

class CollisionGridTest : public testing::Test {
 protected:
  // The boxes as battle objects (draw ids from 2), inserted in order.
  void add(const std::vector<Box>& boxes) {
    for (const Box& b : boxes) {
      auto o = make<game_Behaviour>();
      o->minX = b.minX;
      o->minY = b.minY;
      o->maxX = b.maxX;
      o->maxY = b.maxY;
      o->collisionBits = b.bits;
      o->collidable = b.collidable;
      // Draw ids start at 2, so none is 0, which is the value the removal case writes to take an
      // object out mid-pass.
      o->drawId = static_cast<jint>(objects.size()) + 2;
      o->addListener(log);
      objects.push_back(o);
      // Each object is inserted right after it is appended, so its index in objects is its
      // insertion order.
      grid->insert(o);
    }
  }

  game_CollisionGrid__ref grid = make<game_CollisionGrid>();
  std::vector<game_Behaviour__ref> objects;
  // Declared after objects, so objects already exists when makeLog stores its address.
  ovix_EventListener__ref log = makeLog();

 private:
  ovix_EventListener__ref makeLog() {
    auto l = make<EventLog>();
    static_cast<EventLog*>(l.get())->objects = &objects;
    return l;
  }
};

EventLog& events(const ovix_EventListener__ref& l) { return *static_cast<EventLog*>(l.get()); }

// Traced levels: an extent of 1 or 32 goes to level 5, 33 to 6, 128 to 7, and 129 or anything
// larger to 8. A box with no extent, or one that is not collidable, is not stored.
TEST_F(CollisionGridTest, LevelsByTheLargerExtent) {
  struct Case {
    Box box;
    jint level;  // -1: not stored
  };
  const Case cases[] = {
      {{0, 0, 32, 10}, 5},
      {{0, 0, 33, 10}, 6},
      {{5, 5, 6, 6}, 5},
      {{0, 0, 10, 128}, 7},
      {{0, 0, 129, 0}, 8},
      {{-50, -50, 250, 250}, 8},
      {{7, 7, 7, 7}, -1},
      {{0, 0, 20, 20, 0x00010001, 0}, -1},  // not collidable
  };
  for (const Case& c : cases) {
    // objects is never cleared in this test, so its size names the failing case.
    add({c.box});
    const game_Behaviour& o = *objects.back();
    if (c.level < 0) {
      EXPECT_EQ(o.gridSlot, -1) << objects.size();
      // Removing an object that was never stored leaves it unstored.
      grid->remove(objects.back());  // does nothing
      EXPECT_EQ(o.gridSlot, -1);
    } else {
      EXPECT_EQ(o.gridLevel, c.level) << objects.size();
      // Each insert appends, so the newest object sits at its level's count minus one.
      EXPECT_EQ(o.gridSlot, grid->levelCounts->data[c.level] - 1);
    }
  }
  EXPECT_EQ(game_CollisionGrid::levelForSize(0), -1);
  EXPECT_EQ(game_CollisionGrid::levelForSize(64), 6);
  EXPECT_EQ(game_CollisionGrid::levelForSize(65), 7);
  EXPECT_EQ(game_CollisionGrid::levelForSize(0x7FFFFFFF), 8);
}

// A small box inside each of two level-5 cells that are not neighbours but share a
// bucket.
std::vector<Box> boxesInCellsSharingABucket() {
  // Tries every pair of cells in a 64 x 64 level-5 area and skips neighbours, those less than 2
  // apart on both axes. It returns the first pair whose cells give the same bucket index.
  for (jint a = 0; a < 64 * 64; ++a) {
    for (jint b = a + 1; b < 64 * 64; ++b) {
      const jint ax = a % 64, ay = a / 64, bx = b % 64, by = b / 64;
      if (std::abs(ax - bx) < 2 && std::abs(ay - by) < 2) continue;
      if (game_CollisionGrid::bucketIndex(ax, ay, 5) != game_CollisionGrid::bucketIndex(bx, by, 5)) {
        continue;
      }
      // The boxes are 10 wide and start 4 pixels inside 32-pixel cells, so each lies in its own
      // cell at level 5.
      return {{ax * 32 + 4, ay * 32 + 4, ax * 32 + 14, ay * 32 + 14},
              {bx * 32 + 4, by * 32 + 4, bx * 32 + 14, by * 32 + 14}};
    }
  }
  // Returns empty if no such pair exists; the test asserts there are two boxes.
  return {};
}

TEST_F(CollisionGridTest, PassesFindEachPairOnceInWalkOrder) {
  const std::vector<Box> sharing = boxesInCellsSharingABucket();
  ASSERT_EQ(sharing.size(), 2u);
  struct Case {
    const char* name;
    std::vector<Box> boxes;
    std::vector<Event> events;
    // pairCount is expected to be twice this number.
    jint pairs;  // candidate pairs the broad phase found
    // When object removedBy receives an event, object removes gets drawId 0.
    int removedBy = -1, removes = -1;  // an event received by one removes another
  };
  // Touching edges at x = 10 give a candidate pair but no event. In the last case object 0 removes
  // object 2 on its event, so no event names 2, yet three candidate pairs are still counted.
  const Case cases[] = {
      {"two cells shared, one pair; the walked object first",
       {{10, 10, 40, 20}, {20, 12, 50, 18}},
       {{1, 0}, {0, 1}},
       1},
      {"touching edges pair but do not collide", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {}, 1},
      {"categories one way",
       {{0, 0, 10, 10, 0x00010000}, {5, 5, 15, 15, 0x00000001}},
       {{0, 1}},
       1},
      {"no category meets a mask", {{0, 0, 10, 10, 0x00010000}, {5, 5, 15, 15, 0x00010000}}, {}, 0},
      {"a finer object finds a coarser one",
       {{0, 0, 100, 100}, {40, 40, 50, 50}},
       {{1, 0}, {0, 1}},
       1},
      {"cells that share a bucket, not a cell", sharing, {}, 0},
      {"negative boxes by arithmetic shift",
       {{-40, -40, -1, -1}, {-10, -10, -5, -5}, {1, 1, 5, 5}},
       {{1, 0}, {0, 1}},
       1},
      {"an earlier event removes an object",
       {{0, 0, 10, 10}, {2, 2, 12, 12}, {4, 4, 14, 14}},
       {{1, 0}, {0, 1}},
       3,
       0,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh grid and fresh objects. The log itself is kept, and add() registers
    // it on each new object.
    objects.clear();
    grid = make<game_CollisionGrid>();
    events(log).events.clear();
    events(log).onEvent = [&](int receiver) {
      if (receiver == c.removedBy) objects[c.removes]->drawId = 0;
    };
    add(c.boxes);
    grid->collide();
    EXPECT_EQ(events(log).events, c.events);
    EXPECT_EQ(grid->pairCount, 2 * c.pairs);
  }
  // The lambda held c by reference, so it is dropped once the loop ends.
  events(log).onEvent = nullptr;
}

TEST_F(CollisionGridTest, ArraysGrowWithoutLosingEntries) {
  // Eighteen equal boxes of extent 20 all go to level 5 and all overlap.
  std::vector<Box> pile(18, Box{100, 100, 120, 120});
  add(pile);
  EXPECT_EQ(grid->levelCounts->data[5], 18);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(objects[i]->gridSlot, i);
    EXPECT_EQ(grid->levelObjects[5]->data[i].get(), objects[i].get());
  }
  grid->collide();
  // 18 * 17 = 306 is twice the 153 pairs, and each pair gives two events, one to each object.
  EXPECT_EQ(grid->pairCount, 18 * 17);  // every pair once, past the first 16
  EXPECT_EQ(events(log).events.size(), 18u * 17u);
}

TEST_F(CollisionGridTest, RemovalMovesTheLastIntoTheGap) {
  add(std::vector<Box>(5, Box{0, 0, 8, 8}));
  // Removing slot 3 of 5 moves object 4 into slot 3 and empties slot 4.
  grid->remove(objects[3]);
  EXPECT_EQ(grid->levelCounts->data[5], 4);
  EXPECT_EQ(objects[4]->gridSlot, 3);
  EXPECT_EQ(grid->levelObjects[5]->data[3].get(), objects[4].get());
  EXPECT_FALSE(grid->levelObjects[5]->data[4]);
  EXPECT_EQ(objects[3]->gridSlot, -1);
  // Its slot is now -1, so nothing changes.
  grid->remove(objects[3]);  // a stray second call
  EXPECT_EQ(grid->levelCounts->data[5], 4);
  EXPECT_EQ(objects[4]->gridSlot, 3);
  grid->remove(objects[4]);  // the last one now, at its new place
  EXPECT_EQ(grid->levelCounts->data[5], 3);
  auto stranger = make<game_Behaviour>();  // never inserted: slot 0 of level 0
  // Removing an object that was never inserted must leave level 5 alone.
  grid->remove(stranger);
  EXPECT_EQ(grid->levelCounts->data[5], 3);
}

TEST_F(CollisionGridTest, WarmPassesMakeNoNodesAndGrowNoArrays) {
  // A fixed seed gives the same 300 boxes on every run: x from -100 to 899, y from -50 to 549,
  // sides from 1 to 120.
  std::mt19937 random(2024);
  std::vector<Box> boxes;
  for (int i = 0; i < 300; ++i) {
    const jint x = static_cast<jint>(random() % 1000) - 100, y = static_cast<jint>(random() % 600) - 50;
    const jint w = 1 + static_cast<jint>(random() % 120), h = 1 + static_cast<jint>(random() % 120);
    boxes.push_back({x, y, x + w, y + h});
  }
  add(boxes);
  // The first pass warms the grid. The next three must reuse its nodes and pair array and find the
  // same pairs and events.
  grid->collide();
  const jint nodes = game_CollisionGrid::nodesMade;
  const Object* pairs = grid->pairs.get();
  const jint firstPairs = grid->pairCount;
  const size_t firstEvents = events(log).events.size();
  for (int pass = 0; pass < 3; ++pass) {
    events(log).events.clear();
    grid->collide();
    EXPECT_EQ(game_CollisionGrid::nodesMade, nodes);
    EXPECT_EQ(grid->pairs.get(), pairs);
    EXPECT_EQ(grid->pairCount, firstPairs);
    EXPECT_EQ(events(log).events.size(), firstEvents);
  }
  // Ensures the layout has collisions for the warm passes to repeat.
  EXPECT_GT(firstEvents, 0u);
}

}  // namespace
}  // namespace ovix_test
