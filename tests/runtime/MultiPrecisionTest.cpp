// The word routines against their corner cases and against 128-bit arithmetic.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/MultiPrecision.h"

namespace {

using MP = java_math_MultiPrecision;
using u128 = unsigned __int128;

// Word i of the array holds the i-th value, so the first value is the least significant word; the
// array is made at least capacity words long.
int__array__ref wordsOf(std::initializer_list<uint32_t> values, jint capacity = 0) {
  const jint n = std::max(static_cast<jint>(values.size()), capacity);
  int__array__ref a = newIntArray(n);
  jint i = 0;
  for (uint32_t v : values) a->data[i++] = static_cast<jint>(v);
  return a;
}

// Up to four words as one 128-bit number.
u128 value(const int__array__ref& a, jint start, jint len) {
  u128 v = 0;
  // Reads len words from start, the lowest first, building from the top word down; len must be at
  // most 4 to fit. Example: words {5, 1} give 1 shifted up 32, plus 5, which is 2^32 + 5.
  for (jint i = len - 1; i >= 0; --i) v = (v << 32) | static_cast<uint32_t>(a->data[start + i]);
  return v;
}

void store(const int__array__ref& a, u128 v, jint len) {
  // Writes the low len words of v into a from index 0, least significant first.
  for (jint i = 0; i < len; ++i, v >>= 32) a->data[i] = static_cast<jint>(static_cast<uint32_t>(v));
}

// Words that reach carries, borrows and quotient corrections more often than random ones.
uint32_t edgyWord(std::mt19937_64& rng) {
  static const uint32_t kPatterns[] = {0,          1,          2,          0x7FFFFFFF,
                                       0x80000000, 0x80000001, 0xFFFFFFFE, 0xFFFFFFFF};
  // Values 0 to 7 of k pick a pattern and 8 to 11 a random word, so two thirds of the words are
  // patterns.
  const uint64_t k = rng() % 12;
  return k < 8 ? kPatterns[k] : static_cast<uint32_t>(rng());
}

TEST(MultiPrecisionTest, CornerCases) {
  int__array__ref dest = newIntArray(2);
  // 0xFFFFFFFF_FFFFFFFF + 1 = 2^64, which leaves both words zero and a carry of 1.
  EXPECT_EQ(1, MP::addWords(dest, wordsOf({0xFFFFFFFF, 0xFFFFFFFF}), wordsOf({1, 0}), 2));
  EXPECT_EQ(0u, value(dest, 0, 2));
  // A length of zero adds and multiplies nothing: no carry and no high word.
  EXPECT_EQ(0, MP::addWords(dest, wordsOf({1}), wordsOf({1}), 0));
  EXPECT_EQ(0, MP::multiplyWordsByWord(dest, wordsOf({5}), 0, 7));

  // INT64_MIN is 2^63 as unsigned, and 2^63 = 2^31 * (2^32 - 1) + 2^31, so quotient and remainder
  // are both 0x80000000: the quotient comes back in the low half and the remainder in the high
  // half.
  const jlong half = MP::divideDoubleWord(INT64_MIN, static_cast<jint>(0xFFFFFFFFu));
  EXPECT_EQ(0x80000000u, static_cast<uint32_t>(half));
  EXPECT_EQ(0x80000000u, static_cast<uint32_t>(static_cast<uint64_t>(half) >> 32));
  const uint64_t d = 0x80000001u;
  // With d = 0x80000001 the dividend is d * 2^32 - 1 = d * (2^32 - 1) + (d - 1): the largest
  // quotient that fits a word, 0xFFFFFFFF, with remainder 0x80000000.
  const jlong big =
      MP::divideDoubleWord(static_cast<jlong>(((d - 1) << 32) | 0xFFFFFFFFu), static_cast<jint>(d));
  EXPECT_EQ(0xFFFFFFFFu, static_cast<uint32_t>(big));
  EXPECT_EQ(0x80000000u, static_cast<uint32_t>(static_cast<uint64_t>(big) >> 32));

  int__array__ref q = newIntArray(2);
  // 2^32 + 1 divided by 2 is 0x80000000 with remainder 1, which is returned.
  EXPECT_EQ(1, MP::divideWordsByWord(q, wordsOf({1, 1}), 2, 2));
  EXPECT_EQ((u128{0x80000000u}), value(q, 0, 2));
  // A junk high word shows that the call writes the zero high quotient word rather than leaving
  // it.
  q->data[1] = 99;
  EXPECT_EQ(2, MP::divideWordsByWord(q, wordsOf({5, 1}), 2, 7));  // 2^32 + 5 = 7 * 613566757 + 2
  EXPECT_EQ(0, q->data[1]);
  EXPECT_EQ(613566757u, static_cast<uint32_t>(q->data[0]));

  // leadingZeros counts from the top bit: 32 for zero, none for -1 with all bits set.
  EXPECT_EQ(31, MP::leadingZeros(1));
  EXPECT_EQ(32, MP::leadingZeros(0));
  EXPECT_EQ(0, MP::leadingZeros(-1));
  // For a negative value the bit length leaves out the sign bits: -1 gives 0, -2 gives 1 and
  // INT32_MIN gives 31.
  EXPECT_EQ(0, MP::bitLengthOfInt(-1));
  EXPECT_EQ(1, MP::bitLengthOfInt(-2));
  EXPECT_EQ(8, MP::bitLengthOfInt(255));
  EXPECT_EQ(0, MP::bitLengthOfInt(0));
  EXPECT_EQ(31, MP::bitLengthOfInt(INT32_MIN));
  // {0, 1} is 2^32, which needs 33 bits.
  EXPECT_EQ(33, MP::bitLengthOfWords(wordsOf({0, 1}), 2));

  // The three-word operand compares greater though all its words are zero, so the lengths decide
  // before the words.
  EXPECT_EQ(1, MP::compareWordsLen(wordsOf({0, 0, 0}), 3, wordsOf({9, 9}), 2));
  // Words compare from the top down: 1 against 2 decides the first case. In the second, 0x80000000
  // beats 0x7FFFFFFF, so the words compare unsigned.
  EXPECT_EQ(-1, MP::compareWords(wordsOf({0xFFFFFFFF, 1}), wordsOf({0, 2}), 2));
  EXPECT_EQ(1, MP::compareWords(wordsOf({0x80000000}), wordsOf({0x7FFFFFFF}), 1));
  EXPECT_EQ(0, MP::compareWords(wordsOf({3, 4}), wordsOf({3, 4}), 2));
}

TEST(MultiPrecisionTest, DigitsPerWordTable) {
  // Each pair is a radix and the count it must give; most runs of equal counts are checked at both
  // ends, such as 8 and 9 or 24 and 40.
  const std::pair<jint, jint> table[] = {
      {0, 32}, {2, 32}, {3, 20}, {4, 16}, {5, 13}, {7, 11}, {8, 10}, {9, 10}, {10, 9},  {11, 9},
      {12, 8}, {16, 8}, {17, 7}, {23, 7}, {24, 6}, {36, 6}, {40, 6}, {41, 4}, {256, 4}, {257, 1}};
  for (auto [radix, digits] : table) EXPECT_EQ(digits, MP::digitsPerWord(radix)) << radix;
}

TEST(MultiPrecisionTest, ShiftsWorkInPlaceAndReturnTheBitsShiftedOut) {
  // 0xF0000000_80000001 shifted left 4 is 0xF_00000008_00000010: the low words become 0x10 and
  // 0x8, and the 0xF pushed out of the top is returned.
  int__array__ref x = wordsOf({0x80000001, 0xF0000000});
  EXPECT_EQ(0xF, MP::shiftLeftWords(x, 0, x, 2, 4));
  EXPECT_EQ((u128{0x00000000000000010} | (u128{0x8} << 32)), value(x, 0, 2));

  int__array__ref y = wordsOf({0x0000000F, 0x12345678});
  // 0x12345678_0000000F shifted right 4 leaves 0x01234567_80000000, and the four bits pushed out
  // of the bottom come back in the top of a word, 0xF0000000.
  EXPECT_EQ(static_cast<jint>(0xF0000000u), MP::shiftRightWords(y, y, 0, 2, 4));
  EXPECT_EQ((u128{0x01234567} << 32 | 0x80000000u), value(y, 0, 2));

  int__array__ref dest = newIntArray(2);
  // A shift of zero copies the two words from offset 1, that is 8 and 9.
  MP::shiftRightOrCopy(dest, wordsOf({7, 8, 9}), 1, 2, 0);
  EXPECT_EQ((u128{9} << 32 | 8), value(dest, 0, 2));
}

TEST(MultiPrecisionTest, MatchesWideArithmeticOverRandomWords) {
  // The fixed seed makes every run see the same 4000 cases.
  std::mt19937_64 rng(0x3A11CE);
  for (int i = 0; i < 4000; ++i) {
    SCOPED_TRACE(i);
    int__array__ref a = newIntArray(4), b = newIntArray(4), r = newIntArray(6);
    for (jint k = 0; k < 4; ++k) {
      a->data[k] = static_cast<jint>(edgyWord(rng));
      b->data[k] = static_cast<jint>(edgyWord(rng));
    }
    const uint32_t w = edgyWord(rng);

    // 3 words plus 3 words, and 3 words times 1.
    const jint carry = MP::addWords(r, a, b, 3);
    // The carry out of three words is worth 2^96.
    EXPECT_EQ(value(a, 0, 3) + value(b, 0, 3),
              value(r, 0, 3) + (u128{static_cast<uint32_t>(carry)} << 96));
    const jint high = MP::multiplyWordsByWord(r, a, 3, static_cast<jint>(w));
    EXPECT_EQ(value(a, 0, 3) * w, value(r, 0, 3) + (u128{static_cast<uint32_t>(high)} << 96));

    // 2 words times 2 words, and 2 times 1 (with the longer first).
    MP::multiplyWords(r, a, 2, b, 2);
    // Two words times two fill at most four words and two times one at most three; r has six.
    EXPECT_EQ(value(a, 0, 2) * value(b, 0, 2), value(r, 0, 4));
    MP::multiplyWords(r, a, 2, b, 1);
    EXPECT_EQ(value(a, 0, 2) * value(b, 0, 1), value(r, 0, 3));

    // A double word by a word whose quotient fits.
    const uint32_t d = w == 0 ? 1 : w;
    const uint64_t n = (static_cast<uint64_t>(static_cast<uint32_t>(a->data[1]) % d) << 32) |
                       static_cast<uint32_t>(a->data[0]);
    const uint64_t qr =
        static_cast<uint64_t>(MP::divideDoubleWord(static_cast<jlong>(n), static_cast<jint>(d)));
    EXPECT_EQ(n / d, qr & 0xFFFFFFFFu);
    EXPECT_EQ(n % d, qr >> 32);

    // Four words by a word, in place.
    const u128 dividend = value(a, 0, 4);
    // Dividend and quotient share one array, so the dividend is read into a 128-bit value first.
    const jint rem = MP::divideWordsByWord(a, a, 4, static_cast<jint>(d));
    EXPECT_EQ(dividend / d, value(a, 0, 4));
    EXPECT_EQ(dividend % d, static_cast<uint32_t>(rem));

    // dest[1..3) -= x * y with the borrow out of the top.
    store(r, value(b, 0, 3), 3);
    const jint borrow = MP::subtractMultiple(r, 1, b, 2, static_cast<jint>(w));
    // t is the exact difference, possibly negative; its low 64 bits must match r[1..3), and its
    // high part, which is never positive, is the borrow with its sign turned.
    const __int128 t =
        static_cast<__int128>(value(b, 1, 2)) - static_cast<__int128>(value(b, 0, 2) * w);
    EXPECT_EQ(static_cast<uint64_t>(t), static_cast<uint64_t>(value(r, 1, 2)));
    EXPECT_EQ(static_cast<uint64_t>(-(t >> 64)), static_cast<uint32_t>(borrow));
    EXPECT_EQ(static_cast<uint32_t>(b->data[0]), static_cast<uint32_t>(r->data[0]));
  }
}

TEST(MultiPrecisionTest, LongDivisionMatchesWideArithmetic) {
  std::mt19937_64 rng(0xD1F1DE);
  for (int i = 0; i < 6000; ++i) {
    SCOPED_TRACE(i);
    // Two- and three-word divisors under dividends of up to 128 bits (zds[nx] is the
    // zero top word), giving one- to three-word quotients.
    const jint ny = i % 3 == 2 ? 3 : 2;
    const jint nx = i % 3 == 1 ? 4 : ny + 1;
    int__array__ref y = newIntArray(ny);
    for (jint k = 0; k < ny; ++k) y->data[k] = static_cast<jint>(edgyWord(rng));
    // Setting the top bit of the divisor's top word normalises it.
    y->data[ny - 1] |= INT32_MIN;  // normalised divisor
    int__array__ref zds = newIntArray(nx + 1);
    for (jint k = 0; k < nx; ++k) zds->data[k] = static_cast<jint>(edgyWord(rng));
    // Dividend and divisor are read before the call, because it overwrites zds.
    const u128 z = value(zds, 0, nx), v = value(y, 0, ny);
    MP::divideWords(zds, nx, y, ny);
    // After the call the quotient fills zds[ny..nx] and the remainder zds[0..ny).
    EXPECT_EQ(z / v, value(zds, ny, nx - ny + 1));
    EXPECT_EQ(z % v, value(zds, 0, ny));
  }
}

}  // namespace
