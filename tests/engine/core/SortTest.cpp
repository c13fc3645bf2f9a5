/*
 * Exercises ovix_Sort on object arrays of Item, ordered by a ByKey comparator that compares keys
 * only and counts its calls. Each Item carries its starting index as a tag, so a test can see
 * where equal keys land and that nothing is lost or duplicated. The tests cover random inputs,
 * pinned arrangements of equal keys, comparison counts around the insertion-sort threshold, a run
 * of equal keys, and range sorting with its bounds checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/core/Sort.h"
#include "engine/core/ArrayUtil.h"
#include "runtime/Exceptions.h"

namespace {

// An element with a sort key and a tag that tells equal keys apart.
OVIX_REF(Item, java_lang_Object);
struct Item : java_lang_Object {
  using ref = Item__ref;
  Item(jint k, jint t) : key(k), tag(t) {}
  jint key, tag;
};

// Orders items by key alone and counts its calls.
OVIX_REF(ByKey, ovix_Object);
struct ByKey : ovix_Object {
  using ref = ByKey__ref;
  jint compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) override {
    ++calls;
    // Both arguments must be Items; the static_cast does not check this.
    jint x = static_cast<Item*>(a.get())->key, y = static_cast<Item*>(b.get())->key;
    return x < y ? -1 : x > y ? 1 : 0;
  }
  int calls = 0;
};

java_lang_Object__array__ref itemsOf(const std::vector<jint>& keys) {
  java_lang_Object__array__ref a = newObjectArray(static_cast<jint>(keys.size()));
  // Tags are the starting indices 0 to n-1, which tags() later reads back.
  for (jint i = 0; i < a->length; ++i) a->data[i] = make<Item>(keys[i], i);
  return a;
}
std::vector<jint> tags(const java_lang_Object__array__ref& a) {
  std::vector<jint> out;
  for (jint i = 0; i < a->length; ++i) out.push_back(static_cast<Item*>(a->data[i].get())->tag);
  return out;
}
std::vector<jint> keysOf(const java_lang_Object__array__ref& a) {
  std::vector<jint> out;
  for (jint i = 0; i < a->length; ++i) out.push_back(static_cast<Item*>(a->data[i].get())->key);
  return out;
}

TEST(Sort, ResultsAreSortedForManySizesAndKeyRanges) {
  std::mt19937 rng(12345);
  ByKey__ref cmp = make<ByKey>();
  for (int n : {0, 1, 2, 7, 8, 9, 40, 41, 42, 100, 1000, 10000}) {
    // A range of 2 gives mostly equal keys, 10 gives many repeats, and 1 << 30 gives nearly
    // distinct keys.
    for (int range : {2, 10, 1 << 30}) {
      std::vector<jint> keys(n);
      for (auto& k : keys) k = static_cast<jint>(rng() % range);
      java_lang_Object__array__ref a = itemsOf(keys);
      ovix_Sort::sort(cmp, a);
      std::sort(keys.begin(), keys.end());
      ASSERT_EQ(keysOf(a), keys) << "n " << n << " range " << range;
      std::vector<jint> t = tags(a);
      std::sort(t.begin(), t.end());
      for (int i = 0; i < n; ++i) ASSERT_EQ(t[i], i);  // a permutation, nothing lost
    }
  }
}

// Equal elements end where the algorithm puts them: peers sorting the same input must
// agree, so these arrangements are pinned.
TEST(Sort, EqualElementsEndInTheGoldenArrangement) {
  ByKey__ref cmp = make<ByKey>();
  // Among the keys of 0, tag 9 ends before tag 4, so equal keys do not keep their input order.
  // Only these exact arrays reveal a change in where they land.
  java_lang_Object__array__ref small = itemsOf({3, 1, 2, 3, 0, 1, 2, 3, 1, 0, 2, 1});
  ovix_Sort::sort(cmp, small);
  EXPECT_EQ(tags(small), (std::vector<jint>{9, 4, 8, 1, 11, 5, 6, 2, 10, 0, 3, 7}));

  std::vector<jint> keys;
  // (i * 7 + 3) % 5 over 60 indices gives each key 0 to 4 twelve times, well past the eight items
  // that already take the quicksort path.
  for (jint i = 0; i < 60; ++i) keys.push_back((i * 7 + 3) % 5);
  java_lang_Object__array__ref large = itemsOf(keys);
  ovix_Sort::sort(cmp, large);
  EXPECT_EQ(tags(large),
            (std::vector<jint>{36, 26, 56, 31, 6,  51, 11, 1,  46, 16, 41, 21, 19, 34, 39,
                               14, 44, 29, 24, 54, 59, 9,  49, 4,  7,  2,  12, 17, 22, 27,
                               32, 37, 42, 47, 52, 57, 5,  10, 50, 20, 15, 45, 30, 40, 0,
                               55, 25, 35, 48, 38, 18, 43, 13, 3,  23, 8,  58, 53, 28, 33}));
}

TEST(Sort, SevenElementsTakeOnlyTheInsertionSortAndEightTheQuicksort) {
  ByKey__ref seven = make<ByKey>(), eight = make<ByKey>();
  ovix_Sort::sort(seven, itemsOf({0, 1, 2, 3, 4, 5, 6}));
  ovix_Sort::sort(eight, itemsOf({0, 1, 2, 3, 4, 5, 6, 7}));
  // Seven already-sorted items cost n - 1 = 6 comparisons. The eighth item switches to the
  // quicksort path and raises the count to 16.
  EXPECT_EQ(seven->calls, 6);
  EXPECT_EQ(eight->calls, 16);
}

TEST(Sort, ARunOfEqualElementsIsLeftInPlaceWithoutRecursion) {
  ByKey__ref cmp = make<ByKey>();
  // Every key is 4, so every comparison returns 0, and the tags must stay in identity order.
  java_lang_Object__array__ref a = itemsOf(std::vector<jint>(50, 4));
  ovix_Sort::sort(cmp, a);
  std::vector<jint> identity(50);
  for (jint i = 0; i < 50; ++i) identity[i] = i;
  EXPECT_EQ(tags(a), identity);
  EXPECT_EQ(cmp->calls, 4 * 3 + 50);  // four medians of three, then one pass
}

TEST(Sort, RangesSortOnlyTheirSliceAndAreChecked) {
  ByKey__ref cmp = make<ByKey>();
  java_lang_Object__array__ref a = itemsOf({9, 5, 3, 1, 0});
  // The arguments are a start and a count: (1, 3) sorts indices 1 to 3, turning 5, 3, 1 into 1, 3,
  // 5 and leaving 9 and 0 where they are.
  ovix_Sort::sortRange(cmp, a, 1, 3);
  EXPECT_EQ(keysOf(a), (std::vector<jint>{9, 1, 3, 5, 0}));
  // A one-element range and an empty range starting at the length are both accepted.
  ovix_Sort::sortRange(cmp, a, 4, 1);
  ovix_Sort::sortRange(cmp, a, 5, 0);
  EXPECT_EQ(cmp->calls, 3);
  EXPECT_EQ(a->data[0]->refCount, 1u);  // exchanges move counts, never add them
  // A start of 3 with a count of 3 would end at 6, past the length of 5.
  EXPECT_THROW(ovix_Sort::sortRange(cmp, a, 3, 3), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_Sort::sortRange(cmp, a, -1, 2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_Sort::sortRange(cmp, a, 0, -1), java_lang_IndexOutOfBoundsException__ref);
}

}  // namespace
