/*
 * Checks the 16.16 fixed-point 4 x 4 matrix. Products are compared with the identity, with a sum
 * of floored ovix_FP::mul terms, and with results written into an operand. Other cases cover
 * rotation about Y, translation, row and column scaling, perspective projection and its degenerate
 * case, and equals with hashCode. Elements are row-major, with the translation in m[3], m[7] and
 * m[11].
 */
#include "engine/graphics/Matrix4FP.h"

#include <gtest/gtest.h>

#include "engine/graphics/FP.h"
#include "runtime/String.h"
#include "tests/support/FixedPoint.h"

namespace {

using ovix_test::kOne;

// Copies sixteen raw 16.16 values into a new matrix.
ovix_Matrix4FP__ref matrixOf(const jint (&v)[16]) {
  auto m = make<ovix_Matrix4FP>();
  for (int i = 0; i < 16; ++i) m->m[i] = v[i];
  return m;
}

void expectElements(const ovix_Matrix4FP__ref& m, const jint (&expected)[16]) {
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m->m[i], expected[i]) << "element " << i;
}

// A matrix with uneven 16.16 values, so that flooring and ordering show.
const jint kSample[16] = {3 * kOne / 2, -kOne / 3, 7,    5 * kOne,   //
                          kOne / 7,     kOne,      -11,  -2 * kOne,  //
                          -kOne,        kOne / 5,  kOne / 2, 100,    //
                          0,            1,         -1,   kOne};

TEST(Matrix4FPTest, MulByTheIdentityGivesTheMatrixExactly) {
  auto x = matrixOf(kSample);
  auto identity = make<ovix_Matrix4FP>();
  auto r = make<ovix_Matrix4FP>();
  r->mul(x, identity);
  expectElements(r, kSample);
  r->mul(identity, x);
  expectElements(r, kSample);
}

TEST(Matrix4FPTest, MulIsTheFlooredRowByColumnProduct) {
  auto a = matrixOf(kSample);
  auto b = make<ovix_Matrix4FP>();
  b->setRotationY(ovix_FP::kHalfPi / 3);
  b->setTranslation(kOne, -3 * kOne, kOne / 4);
  auto r = make<ovix_Matrix4FP>();
  r->mul(a, b);
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      jint sum = 0;
      // Each product is floored by FP::mul before summing, so the result must match this per-term
      // rounding exactly, not one rounding of the exact sum.
      for (int k = 0; k < 4; ++k) sum += ovix_FP::mul(a->m[4 * i + k], b->m[4 * k + j]);
      EXPECT_EQ(r->m[4 * i + j], sum) << i << "," << j;
    }
  }
}

TEST(Matrix4FPTest, MulIntoAnOperandMatchesMulIntoAFreshMatrix) {
  auto b = make<ovix_Matrix4FP>();
  b->setRotationY(40000);
  b->translate(kOne, 2 * kOne, 3 * kOne);
  auto fresh = make<ovix_Matrix4FP>();
  fresh->mul(matrixOf(kSample), b);

  auto a = matrixOf(kSample);
  // Writing into an operand must give the same matrix as a fresh target, so mul cannot overwrite
  // an input element it still has to read.
  a->mul(a, b);  // into the left operand
  EXPECT_TRUE(a->equals(fresh));

  auto left = matrixOf(kSample);
  auto freshRight = make<ovix_Matrix4FP>();
  freshRight->mul(left, b);
  b->mul(left, b);  // into the right operand
  EXPECT_TRUE(b->equals(freshRight));

  auto sq = matrixOf(kSample);
  auto freshSquare = make<ovix_Matrix4FP>();
  freshSquare->mul(sq, sq);
  sq->mul(sq, sq);  // both operands
  EXPECT_TRUE(sq->equals(freshSquare));
}

TEST(Matrix4FPTest, RotationAboutYKeepsTranslationAndLastRow) {
  auto m = make<ovix_Matrix4FP>();
  m->setRotationY(0);
  EXPECT_TRUE(m->equals(make<ovix_Matrix4FP>()));

  m->setTranslation(1, 2, 3);
  m->m[12] = 9;
  // A quarter turn writes only the upper-left 3 x 3 (cos 0, sin kOne); the translation (1, 2, 3)
  // and m[12] = 9 are kept.
  m->setRotationY(ovix_FP::kHalfPi);
  expectElements(m, {0, 0, kOne, 1, 0, kOne, 0, 2, -kOne, 0, 0, 3, 9, 0, 0, kOne});
}

TEST(Matrix4FPTest, TranslateAndScaleComposeOnTheDocumentedSide) {
  auto m = make<ovix_Matrix4FP>();
  m->scaleColumns(2 * kOne, 3 * kOne, kOne / 2);  // this * S
  m->setTranslation(10, 20, 30);
  // translate works in local space: each axis is scaled first, so x gains 2 * kOne, y 3 * kOne and
  // z kOne / 2.
  m->translate(kOne, kOne, kOne);  // local space: scaled before it lands
  expectElements(m, {2 * kOne, 0, 0, 10 + 2 * kOne,  //
                     0, 3 * kOne, 0, 20 + 3 * kOne,  //
                     0, 0, kOne / 2, 30 + kOne / 2,  //
                     0, 0, 0, kOne});

  // Row 0 halves, including its translation: 10 + 2 * kOne becomes 5 + kOne. Row 2 doubles: 30 +
  // kOne / 2 becomes 60 + kOne.
  m->scaleRows(kOne / 2, kOne, 2 * kOne);  // S * this: the translation scales too
  expectElements(m, {kOne, 0, 0, 5 + kOne,  //
                     0, 3 * kOne, 0, 20 + 3 * kOne,  //
                     0, 0, kOne, 60 + kOne,  //
                     0, 0, 0, kOne});

  m->scaleColumns(kOne / 2, kOne, kOne);  // the translation column stays
  EXPECT_EQ(m->m[0], kOne / 2);
  EXPECT_EQ(m->m[3], 5 + kOne);
}

TEST(Matrix4FPTest, PerspectiveProjectionForNearOneFarTen) {
  auto m = matrixOf(kSample);
  // Near 1, far 10: depth -(10 + 1) / (10 - 1) and offset -2 * 10 * 1 / 9. Every element is
  // replaced, including the earlier kSample values.
  m->setProjection(kOne, kOne, kOne, 10 * kOne);
  const jint depth = -ovix_FP::div(11 * kOne, 9 * kOne);
  const jint offset = -2 * ovix_FP::mul(kOne, ovix_FP::div(10 * kOne, 9 * kOne));
  EXPECT_EQ(depth, -80099);  // -11/9
  EXPECT_EQ(offset, -145634);  // -20/9
  expectElements(m, {kOne, 0, 0, 0,  //
                     0, kOne, 0, 0,  //
                     0, 0, depth, offset,  //
                     0, 0, -kOne, 0});
}

TEST(Matrix4FPTest, DegenerateProjectionGivesZerosInsteadOfFailing) {
  auto m = make<ovix_Matrix4FP>();
  // Zero first arguments give zeros everywhere except -kOne at m[14], with no exception.
  m->setProjection(0, 0, kOne, kOne);
  expectElements(m, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -kOne, 0});
}

TEST(Matrix4FPTest, EqualsAndHash) {
  auto a = matrixOf(kSample);
  auto b = matrixOf(kSample);
  EXPECT_TRUE(a->equals(b));
  EXPECT_EQ(a->hashCode(), b->hashCode());
  // One changed element breaks equality; null and objects that are not matrices never compare
  // equal.
  b->m[15] = 0;
  EXPECT_FALSE(a->equals(b));
  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_FALSE(a->equals(jstr(u"x")));
  EXPECT_EQ(make<ovix_Matrix4FP>()->hashCode(), 0);  // four equal diagonal values cancel
  auto neg = make<ovix_Matrix4FP>();
  neg->m[0] = -5;  // -5 ^ -1 = 4, against the three remaining ones
  EXPECT_EQ(neg->hashCode(), 4 ^ kOne);
}

}  // namespace
