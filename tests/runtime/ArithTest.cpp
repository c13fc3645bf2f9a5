/*
 * These tests cover the arith helpers for 32- and 64-bit integers across their edge cases.
 * Division truncates toward zero and the remainder takes the dividend's sign. A zero divisor gives
 * quotient 0 and remainder equal to the dividend, and the minimum divided by -1 wraps back to the
 * minimum. Negation wraps, shift counts are masked to the operand's width, and converting floating
 * values to integers clamps to the type's range, with NaN giving zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "runtime/Arith.h"

namespace {

constexpr int32_t kIntMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kLongMin = std::numeric_limits<int64_t>::min();
constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();

TEST(ArithTest, IntDivisionAndRemainderAtTheEdges) {
  struct Case {
    int32_t a, b, quotient, remainder;
  };
  // Example: -7 / 2 truncates to -3, and -7 - (-3 × 2) leaves -1; dividing kIntMin by -1 has no
  // positive result, so it wraps to kIntMin.
  const Case cases[] = {
      {7, 2, 3, 1},          {-7, 2, -3, -1},          {7, -2, -3, 1},
      {-7, -2, 3, -1},       {7, 0, 0, 7},             {-7, 0, 0, -7},
      {0, 0, 0, 0},          {kIntMin, 0, 0, kIntMin}, {kIntMin, -1, kIntMin, 0},
      {kIntMax, -1, -kIntMax, 0}, {kIntMin, 1, kIntMin, 0}, {kIntMin, kIntMin, 1, 0},
      {5, -1, -5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arith::div(c.a, c.b), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(arith::rem(c.a, c.b), c.remainder) << c.a << " % " << c.b;
  }
}

TEST(ArithTest, LongDivisionAndRemainderAtTheEdges) {
  struct Case {
    int64_t a, b, quotient, remainder;
  };
  const Case cases[] = {
      {-7, 2, -3, -1},
      {7, 0, 0, 7},
      {kLongMin, 0, 0, kLongMin},
      {kLongMin, -1, kLongMin, 0},
      {kLongMax, -1, -kLongMax, 0},
      {int64_t{1} << 40, 3, 366503875925, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arith::div64(c.a, c.b), c.quotient) << c.a << " / " << c.b;
    EXPECT_EQ(arith::rem64(c.a, c.b), c.remainder) << c.a << " % " << c.b;
  }
}

TEST(ArithTest, NegationWraps) {
  EXPECT_EQ(arith::neg(kIntMin), kIntMin);
  EXPECT_EQ(arith::neg(5), -5);
  EXPECT_EQ(arith::neg64(kLongMin), kLongMin);
  EXPECT_EQ(arith::neg64(-5), 5);
}

TEST(ArithTest, ShiftCountsAreMasked) {
  // Counts use only their low five bits for int: 33 & 31 is 1, so 1 shifts to 2.
  EXPECT_EQ(arith::shl(1, 33), 2);
  EXPECT_EQ(arith::shl(1, 31), kIntMin);
  EXPECT_EQ(arith::shl(1, -1), kIntMin);  // -1 & 31 is 31
  EXPECT_EQ(arith::shl(-1, 32), -1);
  EXPECT_EQ(arith::shr(-8, 1), -4);
  EXPECT_EQ(arith::shr(-8, 33), -4);
  // shr fills with the sign bit, so kIntMin shifted right by 31 is all ones.
  EXPECT_EQ(arith::shr(kIntMin, 31), -1);
  EXPECT_EQ(arith::ushr(-1, 28), 15);
  // 60 & 31 is 28, and a zero-filling shift of all ones by 28 leaves 15.
  EXPECT_EQ(arith::ushr(-1, 60), 15);
  EXPECT_EQ(arith::ushr(-1, 0), -1);

  EXPECT_EQ(arith::shl64(1, 65), 2);
  EXPECT_EQ(arith::shl64(1, 63), kLongMin);
  EXPECT_EQ(arith::shr64(-8, 65), -4);
  EXPECT_EQ(arith::ushr64(-1, 60), 15);
  // For long the mask is six bits: 124 & 63 is 60.
  EXPECT_EQ(arith::ushr64(-1, 124), 15);
}

TEST(ArithTest, FloatToIntSaturatesAndNaNGivesZero) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double v;
    int32_t i;
    int64_t l;
  };
  const Case cases[] = {
      {nan, 0, 0},
      {-nan, 0, 0},
      {inf, kIntMax, kLongMax},
      {-inf, kIntMin, kLongMin},
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {-0.5, 0, 0},
      {2147483647.0, kIntMax, 2147483647},
      {2147483647.9, kIntMax, 2147483647},
      {2147483648.0, kIntMax, 2147483648},
      {-2147483648.0, kIntMin, -2147483648LL},
      {-2147483649.0, kIntMin, -2147483649LL},
      {3e9, kIntMax, 3000000000},
      {-3e9, kIntMin, -3000000000},
      {9.2233720368547758e18, kIntMax, kLongMax},  // 2^63
      {-9.2233720368547758e18, kIntMin, kLongMin},
      {1e300, kIntMax, kLongMax},
      {-1e300, kIntMin, kLongMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(arith::f2i(c.v), c.i) << c.v;
    EXPECT_EQ(arith::f2l(c.v), c.l) << c.v;
  }
  // A float argument widens exactly: the largest float below 2^31 stays in range.
  EXPECT_EQ(arith::f2i(2147483520.0f), 2147483520);
  EXPECT_EQ(arith::f2i(std::nanf("")), 0);
}

}  // namespace
