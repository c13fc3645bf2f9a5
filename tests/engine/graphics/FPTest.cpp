/*
 * Pins the 16.16 fixed-point helpers to exact values and to libm. The functions covered are
 * multiplication and division with their rounding and their results for a zero divisor and
 * overflow, abs, ceiling, rounding and float conversion, and trigonometry in which 205888 stands
 * for pi and 411776 for a full turn. The table tests fix results at the edges: the int minimum and
 * maximum, quadrant angles and saturating slopes. The sweeps bound the worst error of sine, cosine
 * and the arctangents over many inputs, and the last test checks that sqrt and hypot return exact
 * integer floors.
 */
#include "engine/graphics/FP.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/support/FixedPoint.h"

namespace {

using ovix_test::kOne;
constexpr jint kMin = std::numeric_limits<jint>::min();
constexpr jint kMax = std::numeric_limits<jint>::max();

// Reference angles follow the fixed-point convention (pi = 205888).
double toReal(jint angle) { return angle * (M_PI / ovix_FP::kPi); }

// Used for one-argument functions too; then b is 0 and ignored.
struct Case {
  jint a, b, expected;
};

// Products round toward minus infinity: -3 units times one half is -1.5 units, which floors to -2,
// and -1 times 1 unit floors to -1.
TEST(FPTest, MulIsTheFloorOfTheExactProduct) {
  const Case cases[] = {
      {kOne, kOne, kOne},         {-1, 1, -1},
      {3 * kOne / 2, -kOne, -3 * kOne / 2}, {kOne / 2, kOne / 2, kOne / 4},
      {kMin, kOne, kMin},         {-3, kOne / 2, -2},
  };
  for (const Case& c : cases) EXPECT_EQ(ovix_FP::mul(c.a, c.b), c.expected) << c.a << " * " << c.b;
}

// A zero divisor returns 0 instead of trapping, and the quotient is floored by the final shift, so
// 1 / 3 gives 21845 while -1 / 3 gives -21846.
TEST(FPTest, DivTruncatesThenFloorsAndNeverTraps) {
  const Case cases[] = {
      {kOne, 0, 0},
      {0, 0, 0},
      {kOne, 2 * kOne, kOne / 2},
      {-kOne, 2 * kOne, -kOne / 2},
      {1, 3, 21845},          // 2^32 / 3 = 1431655765, >> 16
      {-1, 3, -21846},        // the same quotient, negative: the shift floors
      {kOne, -3 * kOne, -21846},
      {7 * kOne, 2 * kOne, 7 * kOne / 2},
      {kMin, -1, 0},          // 2^63 does not fit 64 bits; the low 32 bits of the shift are 0
      {kMin, 1, 0},
      {kMax, kMax, kOne},
  };
  for (const Case& c : cases) EXPECT_EQ(ovix_FP::div(c.a, c.b), c.expected) << c.a << " / " << c.b;
}

TEST(FPTest, AbsCeilRoundAndConversions) {
  EXPECT_EQ(ovix_FP::abs(-5), 5);
  // The int minimum has no positive counterpart, so abs returns it unchanged.
  EXPECT_EQ(ovix_FP::abs(kMin), kMin);

  // Ceilings go toward plus infinity: -1.5 becomes -1, and a single negative unit becomes 0.
  const Case ceilCases[] = {{-0x18000, 0, -kOne}, {0x18000, 0, 2 * kOne}, {2 * kOne, 0, 2 * kOne},
                            {1, 0, kOne},         {-1, 0, 0},            {kMin, 0, kMin}};
  for (const Case& c : ceilCases) EXPECT_EQ(ovix_FP::ceil(c.a), c.expected) << c.a;

  // Halves round up toward plus infinity: 1.5 gives 2, -1.5 gives -1 and -2.5 gives -2; 0x7FFF,
  // just under a half, gives 0.
  const Case roundCases[] = {{0x18000, 0, 2 * kOne}, {-0x18000, 0, -kOne}, {-0x28000, 0, -2 * kOne},
                             {-0x14000, 0, -kOne},   {-0x1C000, 0, -2 * kOne}, {0x7FFF, 0, 0},
                             {-0x8000, 0, 0},        {-0x8001, 0, -kOne}};
  for (const Case& c : roundCases) EXPECT_EQ(ovix_FP::round(c.a), c.expected) << c.a;

  EXPECT_EQ(ovix_FP::fromFloat(1.5f), 98304);
  // Conversion truncates toward zero, so -1.00001 stays at -1. Out-of-range floats saturate, and
  // NaN gives 0.
  EXPECT_EQ(ovix_FP::fromFloat(-1.00001f), -kOne);
  EXPECT_EQ(ovix_FP::fromFloat(1e10f), kMax);
  EXPECT_EQ(ovix_FP::fromFloat(-1e10f), kMin);
  EXPECT_EQ(ovix_FP::fromFloat(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(ovix_FP::toFloat(98304), 1.5f);
  EXPECT_EQ(ovix_FP::toFloat(-1), -1.0f / 65536.0f);
}

TEST(FPTest, SineAndCosineAtQuadrantsAndEighth) {
  const Case cases[] = {
      {0, 0, 0},
      {102944, 0, kOne},
      {205888, 0, 0},
      {3 * 102944, 0, -kOne},
      {-102944, 0, -kOne},
      {411776, 0, 0},
      {205888 / 4, 0, 46344},
      {-205888 / 4, 0, -46344},
      {5 * 411776 + 102944, 0, kOne},
  };
  for (const Case& c : cases) EXPECT_EQ(ovix_FP::sin(c.a), c.expected) << c.a;
  EXPECT_EQ(ovix_FP::cos(0), kOne);
  EXPECT_EQ(ovix_FP::cos(102944), 0);
  EXPECT_EQ(ovix_FP::cos(205888), -kOne);
  // The extremes fold like any other angle.
  EXPECT_NEAR(ovix_FP::sin(kMin), std::sin(toReal(kMin % 411776)) * kOne, 40);
  EXPECT_NEAR(ovix_FP::sin(kMax), std::sin(toReal(kMax % 411776)) * kOne, 40);
}

TEST(FPTest, ArctangentIsExactAtOneAndFloorsAsymmetrically) {
  EXPECT_EQ(ovix_FP::atan(0), 0);
  EXPECT_EQ(ovix_FP::atan(kOne), 205888 / 4);
  EXPECT_EQ(ovix_FP::atan(-kOne), -205888 / 4);
  jint pos = ovix_FP::atan(2 * kOne), neg = ovix_FP::atan(-2 * kOne);
  // atan(2) and atan(-2) are not exact negatives: each floors, so the sum is 1.
  EXPECT_EQ(pos + neg, 1) << "the negative result lies one unit nearer zero";
  // The int minimum is a large negative slope, not a value for the polynomial.
  EXPECT_LT(ovix_FP::atan(kMin), -102900);
  EXPECT_GT(ovix_FP::atan(kMax), 102900);
}

TEST(FPTest, Atan2ByQuadrantAndThreshold) {
  const Case cases[] = {
      {kOne, kOne, 205888 / 4},
      {kOne, -kOne, 3 * 205888 / 4},
      {-kOne, -kOne, -3 * 205888 / 4},
      {-kOne, kOne, -205888 / 4},
      {0, -5, 205888},
      {0, 0, 0},
      {0, 5, 0},
      {1, 0, 102944},
      {-1, 65, -102944},
      {kOne, 66, 102879},
  };
  // Arguments come in the order (y, x). On the negative x axis the result is pi, and at the origin
  // and on the positive x axis it is 0.
  for (const Case& c : cases) EXPECT_EQ(ovix_FP::atan2(c.a, c.b), c.expected) << c.a << ", " << c.b;
}

TEST(FPTest, Atan2AtTheExtremesKeepsTheQuadrant) {
  // Slopes beyond the 16.16 range would wrap in the quotient; they saturate instead.
  struct Extreme {
    jint y, x;
  };
  const Extreme cases[] = {{kMax, 66},  {kMin, 66},  {kMax, -66}, {kMin, -66},  {kMax, kMax},
                           {kMin, kMin}, {1, kMin},  {-1, kMin},  {kMin, kMax}, {kMax, 1 << 20}};
  for (const Extreme& c : cases) {
    double expected = std::atan2(static_cast<double>(c.y), static_cast<double>(c.x));
    // Compared in radians with 0.002 slack, enough to show each result stays in the quadrant of
    // its inputs.
    EXPECT_NEAR(ovix_FP::toFloat(ovix_FP::atan2(c.y, c.x)), expected, 0.002) << c.y << ", " << c.x;
  }
}

TEST(FPTest, SquareRootsAndLengths) {
  const Case sqrtCases[] = {{0, 0, 0},   {-4, 0, 0},        {15, 0, 3},
                            {16, 0, 4},  {kMax, 0, 46340},  {2147395600, 0, 46340}, {2147395599, 0, 46339}};
  // The square root works on raw integers and floors: 15 gives 3, and 46340 squared is 2147395600,
  // so one less gives 46339. Negative input gives 0.
  for (const Case& c : sqrtCases) EXPECT_EQ(ovix_FP::sqrt(c.a), c.expected) << c.a;

  // 3 and 4 in 16.16 give 5, with no scaling lost.
  EXPECT_EQ(ovix_FP::hypot(196608, 262144), 327680);
  EXPECT_EQ(ovix_FP::hypot(0, 0), 0);
  EXPECT_EQ(ovix_FP::hypot(-3, 4), 5);
  EXPECT_EQ(ovix_FP::hypot(kMax, 0), kMax);
  // 2^31 and beyond saturate at the int maximum instead of overflowing.
  EXPECT_EQ(ovix_FP::hypot(kMin, 0), kMax);
  EXPECT_EQ(ovix_FP::hypot(kMin, kMin), kMax);
}

TEST(FPTest, DegreesToRadians) {
  EXPECT_EQ(ovix_FP::toRadians(180 * kOne), 205888);
  EXPECT_EQ(ovix_FP::toRadians(90 * kOne), 102944);
  // One unit of degrees converts to a fraction of a unit, which floors to -1 for a negative input.
  EXPECT_EQ(ovix_FP::toRadians(-1), -1);
  EXPECT_EQ(ovix_FP::toRadians(0), 0);
}

// Sweeps against libm. Tolerances: the sine polynomial is good to about 0.0006 over a
// turn; the arctangent to about 0.0001 after the floors of its steps.
TEST(FPTest, SineAndCosineFollowLibm) {
  double worst = 0;
  for (jint a = -2 * 411776; a <= 2 * 411776; a += 97) {
    worst = std::max(worst, std::fabs(ovix_FP::toFloat(ovix_FP::sin(a)) - std::sin(toReal(a))));
    worst = std::max(worst, std::fabs(ovix_FP::toFloat(ovix_FP::cos(a)) - std::cos(toReal(a))));
  }
  EXPECT_LT(worst, 0.0007);
}

TEST(FPTest, ArctangentsFollowLibm) {
  double worst = 0;
  for (jint x = -64 * kOne; x <= 64 * kOne; x += 211) {
    worst = std::max(worst, std::fabs(ovix_FP::toFloat(ovix_FP::atan(x)) - std::atan(x / 65536.0)));
  }
  EXPECT_LT(worst, 0.0002);

  worst = 0;
  for (int step = 0; step < 3600; ++step) {
    double angle = -M_PI + step * (2 * M_PI / 3600);
    double radius = 10.0 + step % 200;  // lengths in 16.16 units of 10 to 210
    jint x = static_cast<jint>(std::lround(std::cos(angle) * radius * kOne));
    jint y = static_cast<jint>(std::lround(std::sin(angle) * radius * kOne));
    double expected = std::atan2(static_cast<double>(y), static_cast<double>(x));
    double got = ovix_FP::toFloat(ovix_FP::atan2(y, x));
    double diff = std::fabs(got - expected);
    // An error near 2 pi means the two results sit on either side of the wrap at pi, so it counts
    // as the small difference.
    diff = std::min(diff, std::fabs(diff - 2 * M_PI));  // -pi and pi are one angle
    worst = std::max(worst, diff);
  }
  EXPECT_LT(worst, 0.0002);
}

TEST(FPTest, RootsAreExactFloors) {
  // n grows geometrically to span most of the positive int range in a few dozen steps, and the
  // checks run in 64 bits so r * r cannot overflow.
  for (int64_t n = 1; n < kMax; n = n * 3 + 7) {
    int64_t r = ovix_FP::sqrt(static_cast<jint>(n));
    EXPECT_TRUE(r * r <= n && (r + 1) * (r + 1) > n) << n;
  }
  // The squared length can pass 2^32, so it is summed as a 64-bit integer before the floor check.
  for (jint x = 1; x < (1 << 30); x = x * 5 + 3) {
    jint y = x / 3 + 11;
    uint64_t d = static_cast<uint64_t>(int64_t{x} * x + int64_t{y} * y);
    uint64_t r = static_cast<uint64_t>(ovix_FP::hypot(x, y));
    EXPECT_TRUE(r * r <= d && (r + 1) * (r + 1) > d) << x << ", " << y;
  }
}

}  // namespace
