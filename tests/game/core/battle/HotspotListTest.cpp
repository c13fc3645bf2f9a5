// Touch areas of the battle and the menus: the first enabled record containing a point
// wins, lookups by id take the first record with it, and the list keeps its order as it
// changes and grows.
#include <gtest/gtest.h>

#include <vector>

#include "game/core/battle/HotspotList.h"

namespace {

// The ids in list order.
std::vector<jint> ids(const game_HotspotList& list) {
  std::vector<jint> out;
  for (jint i = 0; i < list.count; ++i) out.push_back(list.records->data[i * 6]);
  return out;
}

TEST(HotspotListTest, HitsResolveToTheFirstEnabledAreaContainingThePoint) {
  auto list = make<game_HotspotList>(16);
  list->addRect(1, 0, 0, 100, 100);
  list->addRect(2, 50, 50, 100, 100);
  const struct {
    jint x, y, id;
  } cases[] = {
      {60, 60, 1}, {99, 99, 1},  {100, 100, 2},  // right and bottom edges are outside
      {0, 0, 1},   {50, 149, 2}, {50, 150, -1}, {149, 149, 2}, {150, 60, -1}, {-1, 5, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(list->hitTest(c.x, c.y), c.id) << c.x << "," << c.y;

  list->insertFirst(3, 40, 40, 30, 30);
  EXPECT_EQ(list->hitTest(60, 60), 3) << "a popup's area wins over those below";
  EXPECT_EQ(ids(*list), (std::vector<jint>{3, 1, 2}));

  list->setEnabled(3, false);
  EXPECT_FALSE(list->isEnabled(3));
  EXPECT_EQ(list->hitTest(60, 60), 1) << "a disabled area never matches";
  list->setEnabled(3, true);
  EXPECT_EQ(list->hitTest(60, 60), 3) << "enabled again in its old place";
  EXPECT_FALSE(list->isEnabled(9));
  EXPECT_TRUE(list->contains(2, 50, 50));
  EXPECT_FALSE(list->contains(3, 50, 50)) << "no record 3";
  EXPECT_FALSE(list->contains(-1, 50, 50));

  // An area added without a rectangle covers nothing until it gets one.
  list->add(4, 1);
  EXPECT_EQ(list->hitTest(0, 0), 1);
  list->setRect(4, -10, -10, 5, 5);
  EXPECT_EQ(list->hitTest(-8, -8), 4);
  list->setRect(9, 0, 0, 1000, 1000);
  EXPECT_EQ(ids(*list), (std::vector<jint>{3, 1, 2, 4}));
}

TEST(HotspotListTest, PutReplacesInPlaceAndRemoveClosesTheGap) {
  auto list = make<game_HotspotList>(16);
  for (jint id : {5, 6, 7, 6}) list->addRect(id, id * 10, 0, 10, 10);
  list->put(6, 0, 0, 5, 5, 0);
  EXPECT_EQ(ids(*list), (std::vector<jint>{5, 6, 7, 6})) << "the first 6 keeps its place";
  EXPECT_FALSE(list->isEnabled(6));
  EXPECT_EQ(list->hitTest(2, 2), -1);
  EXPECT_EQ(list->hitTest(62, 2), 6) << "the second record with 6 keeps its area";
  list->put(8, 0, 0, 5, 5, 0);
  EXPECT_EQ(ids(*list), (std::vector<jint>{5, 6, 7, 6, 8}));
  EXPECT_TRUE(list->isEnabled(8)) << "a new record is enabled";

  list->remove(8);  // the last: only the count drops
  EXPECT_EQ(ids(*list), (std::vector<jint>{5, 6, 7, 6}));
  list->remove(5);  // the first: all others move forward
  EXPECT_EQ(ids(*list), (std::vector<jint>{6, 7, 6}));
  EXPECT_EQ(list->hitTest(72, 2), 7);
  list->remove(6);
  EXPECT_EQ(ids(*list), (std::vector<jint>{7, 6}));
  list->remove(42);
  EXPECT_EQ(list->count, 2);
  list->clear();
  EXPECT_EQ(list->hitTest(72, 2), -1);
}

TEST(HotspotListTest, AFullListGrowsKeepingItsOrder) {
  // The battle registers up to 18 areas in a list made for 16.
  auto list = make<game_HotspotList>(16);
  std::vector<jint> expected;
  for (jint id = 1; id <= 17; ++id) {
    list->addRect(id, id * 20, 0, 20, 20);
    expected.push_back(id);
  }
  list->insertFirst(99, 0, 0, 1000, 1000);
  expected.insert(expected.begin(), 99);
  EXPECT_EQ(ids(*list), expected);
  EXPECT_GE(list->records->length, 18 * 6);
  list->setEnabled(99, false);
  EXPECT_EQ(list->hitTest(17 * 20 + 1, 1), 17);
  // The packed battle ids (slot in the high byte) survive the short fields.
  list->put(0x0405, 1, 1, 2, 2, 1);
  EXPECT_EQ(list->hitTest(1, 1), 0x0405);

  auto tiny = make<game_HotspotList>(0);
  for (jint id = 0; id < 5; ++id) tiny->add(id, 1);
  EXPECT_EQ(tiny->count, 5);
}

}  // namespace
