/*
 * Tests ovix_MathUtil: a seeded generator with 48 bits of state whose random(n) falls in 0..n,
 * plus clamp, two interpolations, nextPowerOfTwo and toRadians, including how each wraps at the
 * int limits.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr jint kMin = std::numeric_limits<jint>::min();
constexpr jint kMax = std::numeric_limits<jint>::max();

// The generator's state is one static; each test seeds it itself.
struct MathUtilTest : testing::Test {
  // Seeds 0 before every test, so a test that does not seed the generator still starts from a
  // known state.
  void SetUp() override { ovix_MathUtil::setSeed(0); }
};

TEST_F(MathUtilTest, KnownSequencesFromSeed42) {
  ovix_MathUtil::setSeed(42);
  // Each call takes one draw. The first draw from seed 42 is 8079726, and 8079726 % 7 is 4, so
  // random(n) takes the remainder by n + 1.
  EXPECT_EQ(ovix_MathUtil::random(6), 4);
  EXPECT_EQ(ovix_MathUtil::random(6), 1);
  EXPECT_EQ(ovix_MathUtil::random(6), 6);

  ovix_MathUtil::setSeed(42);
  // chance draws from 0..99 and holds when the draw is below its argument: 8079726 % 100 is 26,
  // which is under 27.
  EXPECT_TRUE(ovix_MathUtil::chance(27));   // 26
  EXPECT_FALSE(ovix_MathUtil::chance(27));  // 99
  EXPECT_FALSE(ovix_MathUtil::chance(27));  // 97

  // n = -1 divides by zero and gives the raw draw: the top 31 bits of the state.
  ovix_MathUtil::setSeed(42);
  EXPECT_EQ(ovix_MathUtil::random(-1), 8079726);
  // After one draw the state is the seed times the multiplier shown plus 11, kept to 48 bits, so
  // the seed went in without being mixed.
  EXPECT_EQ(ovix_MathUtil::randomState, (42 * int64_t{0x5DEECE66D} + 11) & ((int64_t{1} << 48) - 1));
}

TEST_F(MathUtilTest, EveryDrawAdvancesTheStateOnceAndTheSeedGoesInUnmixed) {
  EXPECT_EQ(ovix_MathUtil::random(1000), 0) << "state 0 draws 0 first";
  ovix_MathUtil::setSeed(42);
  // The divisor is 1, so the result is 0, yet the draw is still used up and the next call gets the
  // second draw of the sequence.
  EXPECT_EQ(ovix_MathUtil::random(0), 0);
  EXPECT_EQ(ovix_MathUtil::random(6), 1) << "random(0) still took the first draw";

  // Bits above 47 of the seed have no effect.
  ovix_MathUtil::setSeed(42 | (int64_t{0x5A5A} << 48));
  // The draw equals the first one from seed 42 alone.
  EXPECT_EQ(ovix_MathUtil::random(6), 4);
  EXPECT_LT(ovix_MathUtil::randomState, int64_t{1} << 48);
}

TEST_F(MathUtilTest, BoundedDrawsStayInTheirRanges) {
  ovix_MathUtil::setSeed(12345);
  for (int i = 0; i < 2000; ++i) {
    EXPECT_EQ(ovix_MathUtil::randomRange(5, 5), 5);
    jint r = ovix_MathUtil::randomRange(-3, 3);
    EXPECT_TRUE(r >= -3 && r <= 3) << r;
    jint v = ovix_MathUtil::randomVariance(-50, 10);
    // The spread is that percentage of the base's size on either side: 10% of -50 gives -55..-45.
    EXPECT_TRUE(v >= -55 && v <= -45) << v;
    v = ovix_MathUtil::randomVariance(100, 20);
    EXPECT_TRUE(v >= 80 && v <= 120) << v;
    EXPECT_EQ(ovix_MathUtil::randomVariance(77, 0), 77);
    EXPECT_FALSE(ovix_MathUtil::chance(0));
    // This always holds because the draws run only up to 99.
    EXPECT_TRUE(ovix_MathUtil::chance(100));
    jint n = ovix_MathUtil::random(-5);  // divisor -4: a remainder in 0..3
    EXPECT_TRUE(n >= 0 && n <= 3) << n;
  }
  // The whole int range wraps the divisor to 0: lo plus the raw draw.
  ovix_MathUtil::setSeed(42);
  EXPECT_EQ(ovix_MathUtil::randomRange(kMin, kMax), kMin + 8079726);
}

TEST_F(MathUtilTest, ClampInterpolateAndPowersOfTwo) {
  struct Clamp {
    jint v, lo, hi, expected;
  };
  const Clamp clamps[] = {{15, 0, 10, 10},    {-4, 0, 10, 0},      {7, 0, 10, 7},
                          {kMin, 0, 10, 0},   {kMax, 0, 10, 10},   {5, kMin, kMax, 5},
                          {kMin, kMin, kMax, kMin}, {kMax, -10, kMax, kMax}, {-3, 10, 0, 10}};
  for (const Clamp& c : clamps) {
    EXPECT_EQ(ovix_MathUtil::clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
  }

  // lerpFixed takes a 16.16 fraction: 32768 is half the way and 65536 is the whole way to the end
  // point.
  EXPECT_EQ(ovix_MathUtil::lerpFixed(0, 100, 32768), 50);
  EXPECT_EQ(ovix_MathUtil::lerpFixed(100, 0, 32768), 50);
  EXPECT_EQ(ovix_MathUtil::lerpFixed(0, -1, 32768), -1) << "the floor, not the truncation";
  EXPECT_EQ(ovix_MathUtil::lerpFixed(10, 20, 65536), 20);

  // A zero denominator answers the start value. Otherwise 0 + 10 * 1 / 3 gives 3.
  EXPECT_EQ(ovix_MathUtil::interpolate(10, 20, 3, 0), 10);
  EXPECT_EQ(ovix_MathUtil::interpolate(0, 10, 1, 3), 3);
  EXPECT_EQ(ovix_MathUtil::interpolate(0, -10, 1, 3), -3) << "truncation toward zero";
  EXPECT_EQ(ovix_MathUtil::interpolate(5, 5 + kMin, 1, -1), 5 + kMin) << "int minimum / -1 wraps";

  // n - 1 wraps for the int minimum, which so gives itself like every n above 2^30.
  const jint powers[][2] = {{0, 0},        {1, 1},       {5, 8},          {8, 8},
                            {17, 32},      {4096, 4096}, {-5, 0},         {kMin + 1, 0},
                            {kMin, kMin},  {1 << 30, 1 << 30}, {(1 << 30) + 1, kMin}};
  for (const auto& p : powers) EXPECT_EQ(ovix_MathUtil::nextPowerOfTwo(p[0]), p[1]) << p[0];

  // Compared exactly: the result is the float nearest to pi.
  EXPECT_EQ(ovix_MathUtil::toRadians(180.0f), 3.14159274101257324f);
  EXPECT_EQ(ovix_MathUtil::toRadians(0.0f), 0.0f);
}

}  // namespace
