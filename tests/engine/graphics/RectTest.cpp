/*
 * Checks ovix_Rect through a helper that builds each rectangle with set. Intersection is true only
 * when the interiors overlap; touching edges do not count. setIntersection stores its result even
 * when it is empty, and it may write into one of its own inputs. Equality compares x, y, width and
 * height, and is false for null and for objects of other types.
 */
#include "engine/graphics/Rect.h"

#include <gtest/gtest.h>

#include "runtime/String.h"

namespace {

ovix_Rect__ref rect(jint x, jint y, jint w, jint h) {
  auto r = make<ovix_Rect>();
  r->set(x, y, w, h);
  return r;
}

TEST(Rect, IntersectsOnlyWhenInteriorsOverlap) {
  auto a = rect(0, 0, 10, 10);
  EXPECT_FALSE(a->intersects(rect(10, 0, 10, 10)));  // edges touch
  EXPECT_TRUE(a->intersects(rect(9, 9, 10, 10)));
  EXPECT_FALSE(a->intersects(rect(0, 10, 10, 10)));
  auto empty = rect(5, 5, 0, 0);
  EXPECT_TRUE(empty->intersects(empty));  // the same object always intersects
}

TEST(Rect, SetIntersectionStoresEvenEmptyResults) {
  auto r = make<ovix_Rect>();
  EXPECT_FALSE(r->setIntersection(rect(0, 0, 10, 10), rect(20, 20, 5, 5)));
  // The empty result keeps max(0, 20) = 20 for x and min(10, 25) - 20 = -10 for the width, and
  // likewise for y and the height.
  EXPECT_TRUE(r->equalsValues(20, 20, -10, -10));

  auto a = rect(0, 0, 100, 50);
  EXPECT_TRUE(a->setIntersection(a, rect(-10, 20, 60, 60)));  // into one of its inputs
  EXPECT_TRUE(a->equalsValues(0, 20, 50, 30));
}

TEST(Rect, EqualityComparesTheFourFields) {
  auto a = rect(1, 2, 3, 4);
  EXPECT_TRUE(a->equals(rect(1, 2, 3, 4)));
  EXPECT_TRUE(a->equals(a));
  EXPECT_FALSE(a->equals(rect(1, 2, 3, 5)));
  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_FALSE(a->equals(jstr(u"rect")));
}

}  // namespace
