// Rectangles, points and vectors of the engine's geometry: the 16.16 rectangle, the
// transformed bounds, the overlap and containment tests, points and 4-vectors.
#include "engine/graphics/Geom.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/graphics/AffineFP.h"
#include "engine/graphics/PointFP.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/RectF.h"
#include "engine/graphics/RectFP.h"
#include "engine/graphics/Vec4f.h"
#include "runtime/String.h"

namespace ovix_test {
namespace {

// Width is right - left = 3 and height 7. Unlike ovix_Geom::contains, RectFP::contains accepts
// points on the right and bottom edges, as the corner (0, 9) shows. (1, 5) lies past the right
// edge and (-1, 10) past the bottom.
TEST(GeomTest, RectFPQueries) {
  auto r = make<ovix_RectFP>();
  r->left = -3;
  r->right = 0;
  r->top = 2;
  r->bottom = 9;
  EXPECT_EQ(r->getCenterX(), -1);  // truncation toward zero
  EXPECT_EQ(r->getCenterY(), 5);
  EXPECT_EQ(r->getWidth(), 3);
  EXPECT_EQ(r->getHeight(), 7);
  const jint corners[4][2] = {{-3, 2}, {0, 2}, {-3, 9}, {0, 9}};
  for (const auto& c : corners) EXPECT_TRUE(r->contains(c[0], c[1]));
  EXPECT_FALSE(r->contains(1, 5));
  EXPECT_FALSE(r->contains(-1, 10));
}

TEST(GeomTest, ContainsExcludesRightAndBottom) {
  // The rectangle is x 10, y 20, size 5 x 5, so x 15 and y 25 lie just outside. For intersects,
  // touching edges count as overlap, while a one-unit gap does not.
  EXPECT_TRUE(ovix_Geom::contains(10, 20, 10, 20, 5, 5));
  EXPECT_FALSE(ovix_Geom::contains(15, 20, 10, 20, 5, 5));
  EXPECT_FALSE(ovix_Geom::contains(10, 25, 10, 20, 5, 5));
  EXPECT_TRUE(ovix_Geom::intersects(0, 0, 10, 10, 10, 0, 20, 10));  // a shared edge
  EXPECT_FALSE(ovix_Geom::intersects(0, 0, 10, 10, 11, 0, 20, 10));
  EXPECT_FALSE(ovix_Geom::intersects(0, 0, 10, 10, 0, 11, 10, 20));
}

// In 16.16 fixed point 65536 is 1.0. The quarter matrix turns the 10 x 4 box into one 4 wide and
// 10 tall, lying left of the y axis. setTransformedBounds stores the new box's sides directly.
TEST(GeomTest, TransformedBounds) {
  auto identity = make<ovix_AffineFP>();
  auto quarter = make<ovix_AffineFP>();
  quarter->a = 0;
  quarter->b = -65536;
  quarter->c = 65536;
  quarter->d = 0;
  auto r = make<ovix_RectFP>();
  r->setTransformedBounds(identity, 0, 0, 10 << 16, 4 << 16);
  EXPECT_EQ(r->left, 0);
  EXPECT_EQ(r->top, 0);
  EXPECT_EQ(r->right, 10 << 16);
  EXPECT_EQ(r->bottom, 4 << 16);
  r->setTransformedBounds(quarter, 0, 0, 10 << 16, 4 << 16);
  EXPECT_EQ(r->left, -4 << 16);
  EXPECT_EQ(r->top, 0);
  EXPECT_EQ(r->right, 0);
  EXPECT_EQ(r->bottom, 10 << 16);
  auto out = make<ovix_Rect>();
  ovix_Geom::transformBounds(out, identity, 0, 0, 10 << 16, 4 << 16);
  EXPECT_TRUE(out->equalsValues(0, 0, 10 << 16, 4 << 16));
  ovix_Geom::transformBounds(out, identity, 0, 0, 3, 4);  // an odd extent loses one unit
  EXPECT_TRUE(out->equalsValues(0, 0, 2, 4));
}

// Equal coordinates make equal points, and with these coordinates the hash is 0x30005.
TEST(GeomTest, PointsAndVectors) {
  auto p = make<ovix_PointFP>();
  auto q = make<ovix_PointFP>();
  p->x = q->x = 0x30000;
  p->y = q->y = 5;
  EXPECT_TRUE(p->equals(q));
  EXPECT_EQ(p->hashCode(), 0x30005);
  EXPECT_FALSE(p->equals(nullptr));
  q->y = 6;
  EXPECT_FALSE(p->equals(q));

  auto v = make<ovix_Vec4f>();
  auto w = make<ovix_Vec4f>();
  v->set(1, 0.0f, 2, 3);
  w->set(1, -0.0f, 2, 3);
  // Vec4f equality compares 0.0 and -0.0 as equal, yet their hashes differ. A different type, here
  // a point, is never equal.
  EXPECT_TRUE(v->equals(w));
  EXPECT_NE(v->hashCode(), w->hashCode());
  EXPECT_FALSE(v->equals(nullptr));
  EXPECT_FALSE(v->equals(p));
  EXPECT_TRUE(v->equals(v));
  // Whole values print without a fractional part.
  EXPECT_EQ(std::u16string(v->toString()->view()), u"(1, 0, 2, 3)");

  auto rf = make<ovix_RectF>();
  rf->right = 2.5f;
  EXPECT_EQ(std::u16string(rf->toString()->view()), u"[0, 0, 2.5, 0]");
  auto rfp = make<ovix_RectFP>();
  rfp->left = -0x8000;
  // RectFP prints its 16.16 sides as decimals: -0x8000 is -0.5.
  EXPECT_EQ(std::u16string(rfp->toString()->view()), u"[-0.5, 0, 0, 0]");
}

}  // namespace
}  // namespace ovix_test
