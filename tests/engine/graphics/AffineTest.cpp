/*
 * Tests the fixed-point `ovix_AffineFP` and float `ovix_Affine2f` 2D transforms. Both hold the
 * matrix entries `a`, `b`, `c`, `d` and the translation `tx`, `ty`, and fixed-point values use
 * `kOne` as 1. The tests cover setting rotation and scale, local versus added translation, column
 * scaling, copying and equality, and concatenation order, including concatenating into one of the
 * operands.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Affine2f.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/FP.h"
#include "runtime/String.h"
#include "tests/support/FixedPoint.h"

namespace {

using ovix_test::kOne;

TEST(AffineFPTest, NewTransformIsTheIdentity) {
  auto t = make<ovix_AffineFP>();
  EXPECT_EQ(t->a, kOne);
  EXPECT_EQ(t->d, kOne);
  EXPECT_EQ(t->b | t->c | t->tx | t->ty, 0);
}

TEST(AffineFPTest, LocalTranslationIsScaledAndAddedTranslationIsNot) {
  auto t = make<ovix_AffineFP>();
  t->setScale(2 * kOne, kOne);
  // `translate` moves in local space, so the 10 passes through `a` = 2 and gives 20.
  // `addTranslation` then adds 10 directly, which gives 30.
  t->translate(10 << 16, 0);
  EXPECT_EQ(t->tx, 20 << 16);
  t->addTranslation(10 << 16, 0);
  EXPECT_EQ(t->tx, 30 << 16);
  EXPECT_EQ(t->ty, 0);
}

TEST(AffineFPTest, RotateScaleFromAnAngle) {
  auto t = make<ovix_AffineFP>();
  t->setTranslation(5, 6);
  t->setRotateScale(0, kOne, kOne);
  EXPECT_EQ(t->a, kOne);
  EXPECT_EQ(t->b, 0);
  EXPECT_EQ(t->c, 0);
  EXPECT_EQ(t->d, kOne);
  // With a = cos, b = -sin, c = sin and d = cos, a quarter turn gives 0, -1, 1 and 0.
  t->setRotateScale(ovix_FP::kHalfPi, kOne, kOne);
  EXPECT_EQ(t->a, 0);
  EXPECT_EQ(t->b, -kOne);
  EXPECT_EQ(t->c, kOne);
  EXPECT_EQ(t->d, 0);
  EXPECT_EQ(t->tx, 5);  // the translation stays
  EXPECT_EQ(t->ty, 6);

  // The cosine-and-sine form, with unequal scales: R * S(sx, sy).
  t->setRotateScale(kOne / 2, kOne, 2 * kOne, 3 * kOne);
  // The arguments are taken as (cos, sin, sx, sy): a = cos·sx = ½·2 = 1, b = -sin·sy = -3, c =
  // sin·sx = 2 and d = cos·sy = 3/2.
  EXPECT_EQ(t->a, kOne);
  EXPECT_EQ(t->b, -3 * kOne);
  EXPECT_EQ(t->c, 2 * kOne);
  EXPECT_EQ(t->d, 3 * kOne / 2);
}

TEST(AffineFPTest, ScaleMultipliesColumnsAndSetCopies) {
  auto t = make<ovix_AffineFP>();
  t->setRotateScale(kOne / 2, kOne, kOne, kOne);
  t->setTranslation(7, 8);
  // Starting from an unscaled rotation, `a` and `c` are multiplied by 2 and `b` and `d` by 3,
  // which matches the four-argument form above. The translation is untouched.
  t->scale(2 * kOne, 3 * kOne);
  EXPECT_EQ(t->a, kOne);
  EXPECT_EQ(t->b, -3 * kOne);
  EXPECT_EQ(t->c, 2 * kOne);
  EXPECT_EQ(t->d, 3 * kOne / 2);
  EXPECT_EQ(t->tx, 7);

  auto u = make<ovix_AffineFP>();
  EXPECT_FALSE(u->equals(t));
  u->set(t);
  EXPECT_TRUE(u->equals(t));
  u->setIdentity();
  EXPECT_TRUE(u->equals(make<ovix_AffineFP>()));
  EXPECT_FALSE(u->equals(nullptr));
  // An `Affine2f` is never equal to an `AffineFP`, even when both are the identity.
  EXPECT_FALSE(u->equals(make<ovix_Affine2f>()));
}

TEST(Affine2fTest, ConcatenateAppliesTheRightOperandFirst) {
  auto p = make<ovix_Affine2f>();
  p->setTranslation(5, 0);
  auto l = make<ovix_Affine2f>();
  l->setUniformScale(2);
  auto r = make<ovix_Affine2f>();
  // `r` = `p`·`l`. The point (1, 0) is scaled to (2, 0) and then moved to (7, 0). Applying the
  // translation first would have given 12.
  r->concatenate(p, l);
  EXPECT_EQ(r->a * 1 + r->b * 0 + r->tx, 7.0f);
  EXPECT_EQ(r->c * 1 + r->d * 0 + r->ty, 0.0f);

  // Into an operand: the same result as into a fresh transform.
  auto rot = make<ovix_Affine2f>();
  // The float form takes (sx, sy, cos, sin), the reverse of the fixed-point form: a = sx·cos and b
  // = -sy·sin.
  rot->setRotateScale(2, 3, 0.6f, 0.8f);
  rot->setTranslation(1, -1);
  auto fresh = make<ovix_Affine2f>();
  fresh->concatenate(rot, rot);
  // Here the result is also both operands, so the product must be worked out before any entry of
  // `rot` is overwritten.
  rot->concatenate(rot, rot);
  EXPECT_TRUE(rot->equals(fresh));
}

TEST(Affine2fTest, RotateScaleAndEquality) {
  auto t = make<ovix_Affine2f>();
  t->setRotateScale(2, 3, 0.5f, 0.25f);
  EXPECT_EQ(t->a, 1.0f);
  EXPECT_EQ(t->b, -0.75f);
  EXPECT_EQ(t->c, 0.5f);
  EXPECT_EQ(t->d, 1.5f);
  t->setScale(4, 5);
  EXPECT_EQ(t->b, 0.0f);
  EXPECT_EQ(t->d, 5.0f);

  auto u = make<ovix_Affine2f>();
  auto v = make<ovix_Affine2f>();
  // -0 compares equal to 0 as a float, but the test requires the hashes to differ, so the hash
  // follows the bits rather than the value.
  v->tx = -0.0f;
  EXPECT_TRUE(u->equals(v));
  EXPECT_NE(u->hashCode(), v->hashCode());
  EXPECT_FALSE(u->equals(nullptr));
  EXPECT_FALSE(u->equals(make<ovix_AffineFP>()));
}

}  // namespace
