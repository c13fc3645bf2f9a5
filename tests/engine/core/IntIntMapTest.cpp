/*
 * Tests ovix_IntIntMap, an open-addressing map whose getOrPut inserts only if the key is absent
 * and returns the stored value. The sizes shown fit a table of capacity*100/loadPercent+1 slots
 * (33, 65, 129, 21), with a probe step of half that (16 for 33). Once count reaches capacity, the
 * next getOrPut doubles capacity. Key 0 is kept beside the table, flagged by hasZeroKey, and count
 * excludes it.
 */
#include <gtest/gtest.h>

#include <random>
#include <unordered_map>

#include "engine/core/IntIntMap.h"

namespace {

TEST(IntIntMap, TableSizesGrowAsCapacityDoubles) {
  ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 50);
  EXPECT_EQ(map->tableSize, 33);
  EXPECT_EQ(map->probeStep, 16);
  for (jint k = 1; k <= 16; ++k) map->getOrPut(k, k);
  EXPECT_EQ(map->tableSize, 33);
  // The seventeenth key meets a full map, so capacity doubles to 32 and the table to 65.
  map->getOrPut(17, 17);
  EXPECT_EQ(map->tableSize, 65);
  EXPECT_EQ(map->capacity, 32);
  for (jint k = 18; k <= 33; ++k) map->getOrPut(k, k);
  EXPECT_EQ(map->tableSize, 129);
  for (jint k = 1; k <= 33; ++k) EXPECT_EQ(map->getOrPut(k, -1), k);
  EXPECT_EQ(map->count, 33);
}

TEST(IntIntMap, AFullMapGrowsEvenWhenTheKeyIsPresent) {
  ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 50);
  for (jint k = 1; k <= 16; ++k) map->getOrPut(k, k);
  // The map is full at 16 entries, so even a lookup of a present key grows it.
  EXPECT_EQ(map->getOrPut(5, 0), 5);
  EXPECT_EQ(map->tableSize, 65);
}

TEST(IntIntMap, FirstValueStaysAndKeyZeroLivesBesideTheTable) {
  ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 50);
  EXPECT_EQ(map->getOrPut(7, 1), 1);
  EXPECT_EQ(map->getOrPut(7, 2), 1);
  EXPECT_EQ(map->getOrPut(0, 5), 5);
  EXPECT_EQ(map->getOrPut(0, 9), 5);
  // count excludes key 0, which lives outside the slots: no slot holds its value 5.
  EXPECT_EQ(map->count, 1);
  for (jint i = 0; i < map->tableSize; ++i) EXPECT_NE(map->valueSlots->data[i], 5);
}

TEST(IntIntMap, CollidingKeysProbeByHalfTheTable) {
  ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 50);  // 33 slots, step 16
  // All three keys are 0 mod 33: 33 takes slot 0, 66 steps to 16 and 99 to 32.
  map->getOrPut(33, 1);
  map->getOrPut(66, 2);
  map->getOrPut(99, 3);
  EXPECT_EQ(map->keySlots->data[0], 33);
  EXPECT_EQ(map->keySlots->data[16], 66);
  EXPECT_EQ(map->keySlots->data[32], 99);
  map->getOrPut(-1, 4);  // bit 31 cleared: 0x7FFFFFFF % 33 = 4
  EXPECT_EQ(map->keySlots->data[0x7FFFFFFF % 33], -1);
}

TEST(IntIntMap, ClearForgetsEveryKey) {
  ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 50);
  map->getOrPut(3, 30);
  map->getOrPut(0, 1);
  map->clear();
  EXPECT_EQ(map->count, 0);
  EXPECT_FALSE(map->hasZeroKey);
  EXPECT_EQ(map->getOrPut(3, 31), 31);
  EXPECT_EQ(map->getOrPut(0, 2), 2);
}

TEST(IntIntMap, AgreesWithTheStandardMapOnRandomKeys) {
  std::mt19937 rng(7);
  ovix_IntIntMap__ref map = make<ovix_IntIntMap>(16, 30);
  std::unordered_map<jint, jint> oracle;
  for (int i = 0; i < 20000; ++i) {
    // Keys in -2500..2499 repeat often; try_emplace keeps the first value, as getOrPut does.
    jint key = static_cast<jint>(rng() % 5000) - 2500;
    jint value = static_cast<jint>(rng());
    auto [it, inserted] = oracle.try_emplace(key, value);
    ASSERT_EQ(map->getOrPut(key, value), it->second);
    (void)inserted;
  }
  EXPECT_EQ(map->count + (map->hasZeroKey ? 1 : 0), static_cast<jint>(oracle.size()));
  // count stays at or below 30% of the table size.
  EXPECT_LE(static_cast<int64_t>(map->count) * 100, static_cast<int64_t>(map->tableSize) * 30);
}

TEST(IntIntMap, OutOfRangeLoadsAreClamped) {
  ovix_IntIntMap__ref zero = make<ovix_IntIntMap>(16, 0);  // would divide by zero
  EXPECT_EQ(zero->loadPercent, 1);
  EXPECT_EQ(zero->getOrPut(4, 4), 4);
  // Capacity below 16 is raised to 16, and a load above 80 is lowered to 80: 16*100/80+1 = 21.
  ovix_IntIntMap__ref high = make<ovix_IntIntMap>(1, 95);
  EXPECT_EQ(high->capacity, 16);
  EXPECT_EQ(high->loadPercent, 80);
  EXPECT_EQ(high->tableSize, 21);
}

}  // namespace
