// BigInteger against its edge cases and against GMP as an independent oracle over
// random operands of 1 to 70 words with signs.
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "runtime/BigInteger.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"

namespace {

using Big = java_math_BigInteger;
using BigRef = java_math_BigInteger__ref;

using ovix_test::byteArrayOf;
using ovix_test::Bytes;
using ovix_test::bytesOf;

// Keeps only the low byte of each UTF-16 unit, so the result matches the source text only for
// ASCII; the texts compared with it here are digits, signs and exception messages whose length
// alone is checked.
std::string text(const java_lang_String__ref& s) {
  std::string out;
  for (char16_t c : s->view()) out.push_back(static_cast<char>(c));
  return out;
}

// The message of the ArithmeticException an operation throws, or "" when none.
template <class F>
std::string arithmeticMessage(F f) {
  // Only ArithmeticException is caught. Any other exception leaves the helper and fails the test
  // instead of returning a message.
  try {
    f();
  } catch (const java_lang_ArithmeticException__ref& e) {
    return text(e->getMessage());
  }
  return "";
}

template <class F>
bool throwsNumberFormat(F f) {
  // Only NumberFormatException counts as a throw. Another exception type escapes and fails the
  // test rather than giving false.
  try {
    f();
  } catch (const java_lang_NumberFormatException__ref&) {
    return true;
  }
  return false;
}

BigRef big(jlong v) { return Big::valueOf(v); }
// 2^k, made by shifting ONE left k bits; for example powerOfTwo(64) is 2^64, which is 65 bits
// long.
BigRef powerOfTwo(jint k) { return Big::shiftBy(Big::ONE, k); }

// ---- GMP bridge: two's-complement bytes both ways ----

jint gmpBitLength(const mpz_class& x) {
  // A negative x has the bit length of -x - 1, so 0 and -1 both give 0 and -128 gives the length
  // of 127, which is 7. mpz_sizeinbase reports 1 for zero, so zero is handled separately.
  mpz_class m = x < 0 ? mpz_class(-x - 1) : x;
  return m == 0 ? 0 : static_cast<jint>(mpz_sizeinbase(m.get_mpz_t(), 2));
}

// Exactly the bytes toByteArray must give: bitLength / 8 + 1 of them.
Bytes gmpBytes(const mpz_class& x) {
  // The extra byte holds the sign bit: 128 has bitLength 8, so n = 2 and the bytes are {0x00,
  // 0x80}; -128 has bitLength 7, so n = 1 and the byte is {0x80}.
  const size_t n = static_cast<size_t>(gmpBitLength(x) / 8 + 1);
  mpz_class r;
  mpz_fdiv_r_2exp(r.get_mpz_t(), x.get_mpz_t(), 8 * n);  // x modulo 2^(8n), non-negative
  // mpz_export writes count big-endian bytes with no leading zero bytes, and count is 0 when r is
  // 0; raw gets one spare byte.
  std::vector<unsigned char> raw(n + 1);
  size_t count = 0;
  mpz_export(raw.data(), &count, 1, 1, 1, 0, r.get_mpz_t());
  // Restores the leading zero bytes that mpz_export drops, so the result is exactly n bytes. For
  // 0: n = 1, count = 0, giving {0x00}. For -256: n = 2, r = 0xFF00, count = 2.
  Bytes out(n - count, 0);
  for (size_t i = 0; i < count; ++i) out.push_back(raw[i]);
  return out;
}

BigRef fromGmp(const mpz_class& x) {
  // Goes through fromBytes, so the random tests verify it with isCanonical and with the round trip
  // back through toGmp.
  return Big::fromBytes(byteArrayOf(gmpBytes(x)));
}

mpz_class toGmp(const BigRef& b) {
  // Reads the bytes as an unsigned big-endian number first, then corrects for the sign.
  byte__array__ref a = b->toByteArray();
  const Bytes raw = bytesOf(a);
  mpz_class r;
  mpz_import(r.get_mpz_t(), raw.size(), 1, 1, 1, 0, raw.data());
  // data[0] is a signed jbyte, so a negative first byte means the sign bit is set. Subtracting
  // 2^(8·size) turns {0x80} into 128 - 256 = -128.
  if (a->data[0] < 0) r -= mpz_class(1) << static_cast<mp_bitcnt_t>(8 * raw.size());
  return r;
}

// Canonical form: no word array for an int, no redundant top word, and the cached object
// for -100 to 256.
::testing::AssertionResult isCanonical(const BigRef& b) {
  // Without a word array, ival holds the value itself. Only the small-value cache then needs
  // checking, by identity with what valueOf returns.
  if (!b->words) {
    if (b->ival >= -100 && b->ival <= 256 && Big::valueOf(b->ival).get() != b.get()) {
      return ::testing::AssertionFailure() << b->ival << " is not the cached object";
    }
    return ::testing::AssertionSuccess();
  }
  // With a word array, ival is the number of words in use. It must be at least 2 and no more than
  // the array holds.
  const jint n = b->ival;
  if (n < 2 || n > b->words->length) return ::testing::AssertionFailure() << "length " << n;
  const jint top = b->words->data[n - 1], below = b->words->data[n - 2];
  // The top word is redundant when it only repeats the sign of the word below. Words {5, 0} at
  // length 2 fail this check, but {0x80000000, 0} pass because the zero word keeps the value
  // positive.
  if ((top == 0 && below >= 0) || (top == -1 && below < 0)) {
    return ::testing::AssertionFailure() << "redundant top word at length " << n;
  }
  return ::testing::AssertionSuccess();
}

// Checks the value, its canonical form and its bytes against the oracle.
void expectSame(const BigRef& actual, const mpz_class& expected, const char* what) {
  // ASSERT_TRUE returns only from expectSame, so a non-canonical result skips this call's byte and
  // bit checks while the calling test continues.
  SCOPED_TRACE(what);
  ASSERT_TRUE(isCanonical(actual));
  EXPECT_EQ(bytesOf(actual->toByteArray()), gmpBytes(expected));
  EXPECT_EQ(actual->bitLength(), gmpBitLength(expected));
}

// Random operands of 1 to maxWords words: random words mixed with the patterns that
// reach carries and corrections (0, all ones, only the top bit), with a random sign.
mpz_class randomOperand(std::mt19937_64& rng, int maxWords) {
  // The word count n is uniform in 1..maxWords. Each word is 0, all ones or 0x80000000 with chance
  // 1/6 each, and random otherwise. Leading zero words can make x shorter than n words.
  const int n = 1 + static_cast<int>(rng() % static_cast<uint64_t>(maxWords));
  mpz_class x = 0;
  for (int i = 0; i < n; ++i) {
    uint32_t w;
    switch (rng() % 6) {
      case 0:
        w = 0;
        break;
      case 1:
        w = 0xFFFFFFFFu;
        break;
      case 2:
        w = 0x80000000u;
        break;
      default:
        w = static_cast<uint32_t>(rng());
        break;
    }
    x = (x << 32) + w;
  }
  // Half the operands are negated, so about half are negative.
  if (rng() % 2) x = -x;
  return x;
}

// ---- The edge cases of the class ----

TEST(BigIntegerTest, ConstructsFromTwosComplementBytes) {
  // {0xFF, 0xFF} is -1 and must come back as the cached object itself, so the pointers are
  // compared.
  EXPECT_EQ(big(-1).get(), Big::fromBytes(byteArrayOf({0xFF, 0xFF})).get());
  // The leading 0x00 keeps 128 positive, while a lone 0x80 is -128.
  EXPECT_EQ(128, Big::fromBytes(byteArrayOf({0x00, 0x80}))->ival);
  EXPECT_EQ(-128, Big::fromBytes(byteArrayOf({0x80}))->ival);
  BigRef five = Big::fromBytes(byteArrayOf({0x05}));
  EXPECT_EQ(five.get(), Big::fromBytes(byteArrayOf({0x05})).get());
  EXPECT_EQ(five.get(), Big::valueOf(5).get());
  // Redundant sign bytes never survive into the value.
  BigRef wide = Big::fromBytes(byteArrayOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0, 0, 0, 0}));
  // The ten bytes encode -(2^39). Their five leading 0xFF sign bytes must shrink to a two-word
  // value with no redundant top word.
  EXPECT_TRUE(isCanonical(wide));
  EXPECT_EQ(-(mpz_class(1) << 39), toGmp(wide));

  // A null array and an empty array both throw NumberFormatException.
  EXPECT_TRUE(throwsNumberFormat([] { Big::fromBytes(nullptr); }));
  EXPECT_TRUE(throwsNumberFormat([] { Big::fromBytes(newByteArray(0)); }));
}

TEST(BigIntegerTest, ConstructsFromSignAndMagnitude) {
  // The magnitude is read as unsigned, so 0xFF with sign 1 is 255, not -1.
  EXPECT_EQ(255, Big::fromSignMagnitude(1, byteArrayOf({0xFF}))->ival);
  EXPECT_EQ(-256, Big::fromSignMagnitude(-1, byteArrayOf({0x01, 0x00}))->ival);
  // Sign 0 with an all-zero magnitude gives the cached ZERO, and so does an empty magnitude with
  // sign 1.
  EXPECT_EQ(Big::ZERO.get(), Big::fromSignMagnitude(0, byteArrayOf({0x00, 0x00})).get());
  EXPECT_EQ(Big::ZERO.get(), Big::fromSignMagnitude(0, newByteArray(0)).get());
  EXPECT_EQ(Big::ZERO.get(), Big::fromSignMagnitude(1, newByteArray(0)).get());
  // Eight 0xFF bytes give 2^64 - 1, which shows the top bit of the magnitude never becomes a sign.
  EXPECT_EQ(mpz_class("18446744073709551615"),
            toGmp(Big::fromSignMagnitude(1, byteArrayOf({255, 255, 255, 255, 255, 255, 255, 255}))));

  // Sign 0 with a nonzero magnitude, a null array, and any sign outside -1..1 all throw.
  EXPECT_TRUE(throwsNumberFormat([] { Big::fromSignMagnitude(0, byteArrayOf({0x01})); }));
  EXPECT_TRUE(throwsNumberFormat([] { Big::fromSignMagnitude(1, nullptr); }));
  EXPECT_TRUE(throwsNumberFormat([] { Big::fromSignMagnitude(2, byteArrayOf({0x01})); }));
  EXPECT_TRUE(throwsNumberFormat([] { Big::fromSignMagnitude(-2, byteArrayOf({0x01})); }));
}

TEST(BigIntegerTest, ValueOfCachesSmallValuesAndKeepsLongsCanonical) {
  // Both ends of the cached range, -100 and 256, return one shared object.
  EXPECT_EQ(Big::valueOf(-100).get(), Big::valueOf(-100).get());
  EXPECT_EQ(Big::valueOf(256).get(), Big::valueOf(256).get());
  EXPECT_EQ(Big::TEN.get(), Big::valueOf(10).get());
  // 257 is outside the cache, so two calls give distinct objects.
  EXPECT_NE(Big::valueOf(257).get(), Big::valueOf(257).get());
  // INT32_MIN fits in ival with no word array. INT64_MIN needs two words, so ival is 2.
  EXPECT_EQ(nullptr, Big::valueOf(INT32_MIN)->words.get());
  BigRef two = Big::valueOf(INT64_MIN);
  ASSERT_TRUE(two->words);
  EXPECT_EQ(2, two->ival);
  EXPECT_EQ(-(mpz_class(1) << 63), toGmp(two));
  EXPECT_EQ(mpz_class(1) << 32, toGmp(Big::valueOf(jlong{1} << 32)));
}

TEST(BigIntegerTest, ToByteArrayAndBitLengthTables) {
  struct Case {
    jlong value;
    Bytes bytes;
    jint bits;
  };
  const Case cases[] = {
      {255, {0x00, 0xFF}, 8}, {128, {0x00, 0x80}, 8},
      {-128, {0x80}, 7},      {0, {0x00}, 0},
      {256, {0x01, 0x00}, 9}, {-256, {0xFF, 0x00}, 8},
      {-1, {0xFF}, 0},        {INT64_MIN, {0x80, 0, 0, 0, 0, 0, 0, 0}, 63},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Each row checks toByteArray and bitLength together. For example, 255 has 8 bits but needs
    // two bytes for its sign, and -1 has 0 bits in the single byte 0xFF.
    EXPECT_EQ(c.bytes, bytesOf(big(c.value)->toByteArray()));
    EXPECT_EQ(c.bits, big(c.value)->bitLength());
  }
  EXPECT_EQ(65, powerOfTwo(64)->bitLength());
}

TEST(BigIntegerTest, ProductOfTwoPowersComesBackCanonical) {
  // 2^32 is the two words {0, 1}, so the raw product has four words. The zero top word must be
  // dropped to leave {0, 0, 1}.
  BigRef p = Big::multiplyValues(powerOfTwo(32), powerOfTwo(32));
  EXPECT_TRUE(isCanonical(p));
  EXPECT_EQ(65, p->bitLength());
  EXPECT_EQ((Bytes{1, 0, 0, 0, 0, 0, 0, 0, 0}), bytesOf(p->toByteArray()));
  BigRef fromBytes = Big::fromBytes(byteArrayOf({1, 0, 0, 0, 0, 0, 0, 0, 0}));
  // compareTo, equals and hashCode must agree with the same value parsed from bytes.
  EXPECT_EQ(0, p->compareTo(fromBytes));
  EXPECT_TRUE(p->equals(fromBytes));
  EXPECT_EQ(p->hashCode(), fromBytes->hashCode());
}

TEST(BigIntegerTest, ModTable) {
  // mod never returns a negative result: -7 mod 3 is 2, not -1.
  EXPECT_EQ(2, big(-7)->mod(big(3))->ival);
  EXPECT_EQ(1, big(7)->mod(big(3))->ival);
  // Only the length of the message is checked. A zero modulus and a negative modulus throw the
  // same message.
  const std::string zero = arithmeticMessage([] { big(7)->mod(big(0)); });
  EXPECT_EQ(20u, zero.size());
  EXPECT_EQ(zero, arithmeticMessage([] { big(7)->mod(big(-3)); }));
}

TEST(BigIntegerTest, ModInverseTable) {
  // 3·4 = 12, which is 1 mod 11.
  EXPECT_EQ(4, big(3)->modInverse(big(11))->ival);
  // No inverse exists when the gcd is not 1, as with 2 and 4. A zero or negative modulus throws a
  // message of another length.
  EXPECT_EQ(14u, arithmeticMessage([] { big(2)->modInverse(big(4)); }).size());
  EXPECT_EQ(19u, arithmeticMessage([] { big(2)->modInverse(big(0)); }).size());
  EXPECT_EQ(19u, arithmeticMessage([] { big(2)->modInverse(big(-5)); }).size());
  // Modulo 1 every value is 0, including the inverse.
  EXPECT_EQ(0, big(5)->modInverse(big(1))->ival);
  // Values congruent to 1 are their own inverse, and values congruent to 0 have none;
  // neither may end in a division by zero.
  EXPECT_EQ(1, big(12)->modInverse(big(11))->ival);
  // -10 is congruent to 1 mod 11, so its inverse is 1.
  EXPECT_EQ(1, big(-10)->modInverse(big(11))->ival);
  // 0 and 14 are both 0 mod 7, so they take the no-inverse path.
  EXPECT_EQ(14u, arithmeticMessage([] { big(0)->modInverse(big(7)); }).size());
  EXPECT_EQ(14u, arithmeticMessage([] { big(14)->modInverse(big(7)); }).size());
  // With m = 2^100 + 1, 3m + 1 is 1 mod m, so the inverse is 1 and must be the cached ONE.
  BigRef m = Big::addInt(powerOfTwo(100), 1);
  BigRef one = Big::addInt(Big::multiplyByInt(m, 3), 1);
  EXPECT_EQ(Big::ONE.get(), one->modInverse(m).get());
}

TEST(BigIntegerTest, ModPowTable) {
  // Every number is 0 modulo 1, also with exponent 0.
  EXPECT_EQ(0, big(0)->modPow(big(0), big(1))->ival);
  // Modulus 1 gives 0 even with exponent 0, and even with a negative exponent.
  EXPECT_EQ(0, big(5)->modPow(big(0), big(1))->ival);
  EXPECT_EQ(0, big(5)->modPow(big(-1), big(1))->ival);
  // With a modulus above 1, exponent 0 gives 1.
  EXPECT_EQ(1, big(5)->modPow(big(0), big(7))->ival);
  // 2^3 = 8, which is 3 mod 5.
  EXPECT_EQ(3, big(2)->modPow(big(3), big(5))->ival);
  // A negative exponent works through the inverse: 3^-1 mod 11 = 4.
  EXPECT_EQ(4, big(3)->modPow(big(-1), big(11))->ival);
  // A zero modulus throws a message as long as modInverse's message for a bad modulus. A negative
  // exponent on a base with no inverse throws the no-inverse message.
  EXPECT_EQ(19u, arithmeticMessage([] { big(3)->modPow(big(2), big(0)); }).size());
  EXPECT_EQ(14u, arithmeticMessage([] { big(2)->modPow(big(-1), big(4)); }).size());
}

TEST(BigIntegerTest, TextTable) {
  BigRef minus2to70 = powerOfTwo(70)->negate();
  // 2^70 in hex is 4 followed by 17 zeros, since 70 = 2 + 4·17.
  EXPECT_EQ("-4" + std::string(17, '0'), text(minus2to70->toStringRadix(16)));
  EXPECT_EQ("18446744073709551616", text(powerOfTwo(64)->toStringRadix(10)));
  EXPECT_EQ("18446744073709551616", text(powerOfTwo(64)->toString()));
  EXPECT_EQ("-ff", text(big(-255)->toStringRadix(16)));
  EXPECT_EQ("-9223372036854775808", text(big(INT64_MIN)->toStringRadix(10)));
  EXPECT_EQ("1" + std::string(64, '0'), text(powerOfTwo(64)->toStringRadix(2)));
  // A radix outside the valid range gives the same text as radix 10.
  EXPECT_EQ(text(powerOfTwo(80)->toStringRadix(10)), text(powerOfTwo(80)->toStringRadix(99)));
}

TEST(BigIntegerTest, ShiftAndAndFollowSignedSemantics) {
  // shiftRight rounds toward minus infinity: -1 stays -1 however far it shifts, and -7 >> 1 is -4.
  EXPECT_EQ(-1, big(-1)->shiftRight(100)->ival);
  EXPECT_EQ(0, big(5)->shiftRight(INT32_MAX)->ival);
  EXPECT_EQ(-4, big(-7)->shiftRight(1)->ival);
  // A negative count shifts left: 5 shifted right by -40 is 5·2^40.
  EXPECT_EQ(mpz_class(5) << 40, toGmp(big(5)->shiftRight(-40)));
  EXPECT_EQ(-1, big(-5)->shiftRight(INT32_MIN)->ival);
  // AND works on two's complement: -2 & 7 = 6.
  EXPECT_EQ(6, Big::andValues(big(-2), big(7))->ival);
  // -(2^90) has bit 0 clear, and ANDing (-(2^90) + 1) with -2 clears that bit again.
  EXPECT_EQ(0, Big::andInt(powerOfTwo(90)->negate(), 1)->ival);
  EXPECT_EQ(-(mpz_class(1) << 90),
            toGmp(Big::andInt(Big::addInt(powerOfTwo(90)->negate(), 1), -2)));
}

TEST(BigIntegerTest, EqualsAndHashCode) {
  // The same value is built two ways as distinct objects, which makes equals and hashCode compare
  // by value.
  BigRef a = powerOfTwo(90), b = Big::shiftBy(big(1), 90);
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(a->equals(b));
  EXPECT_EQ(a->hashCode(), b->hashCode());
  EXPECT_FALSE(a->equals(a->negate()));
  // Both null and an object of another class are unequal.
  EXPECT_FALSE(a->equals(nullptr));
  EXPECT_FALSE(a->equals(jstr(u"x")));
  // A value that fits in an int hashes to itself, here -7.
  EXPECT_EQ(-7, big(-7)->hashCode());
}

TEST(BigIntegerTest, DivisionByZeroGivesZeroAndTheDividend) {
  BigRef q, r;
  // Division by zero throws nothing here: the quotient is the cached ZERO and the remainder is the
  // dividend.
  Big::divideValues(powerOfTwo(80), Big::ZERO, &q, &r);
  EXPECT_EQ(Big::ZERO.get(), q.get());
  EXPECT_TRUE(r->equals(powerOfTwo(80)));
}

// ---- Against GMP ----

TEST(BigIntegerTest, ArithmeticMatchesGmpOverRandomOperands) {
  // The fixed seed makes every run use the same operands.
  std::mt19937_64 rng(0xB16B00B5);
  for (int i = 0; i < 400; ++i) {
    const mpz_class x = randomOperand(rng, 70), y = randomOperand(rng, 70);
    const BigRef bx = fromGmp(x), by = fromGmp(y);
    SCOPED_TRACE(i);
    ASSERT_TRUE(isCanonical(bx));
    EXPECT_EQ(x, toGmp(bx));
    // Compared with sgn, compareTo must return exactly -1, 0 or 1.
    EXPECT_EQ(sgn(mpz_class(x - y)), bx->compareTo(by));
    expectSame(Big::add(bx, by), x + y, "add");
    expectSame(Big::multiplyValues(bx, by), x * y, "multiply");
    expectSame(bx->negate(), -x, "negate");
    expectSame(Big::andValues(bx, by), x & y, "and");
    // Shift counts run from 0 to 199 bits.
    const jint shift = static_cast<jint>(rng() % 200);
    mpz_class shifted;
    // mpz_fdiv_q_2exp rounds down, which matches shiftRight on negative values.
    mpz_fdiv_q_2exp(shifted.get_mpz_t(), x.get_mpz_t(), shift);
    expectSame(bx->shiftRight(shift), shifted, "shiftRight");
    expectSame(Big::shiftBy(bx, shift), x << shift, "shiftLeft");
    // k is the low 32 bits of a random value and may be negative.
    const jint k = static_cast<jint>(rng());
    expectSame(Big::multiplyByInt(bx, k), x * k, "multiplyByInt");

    if (y == 0) continue;
    // The divisor is often much shorter than the dividend, and sometimes one word.
    mpz_class d = i % 4 == 0 ? randomOperand(rng, 1) : y;
    // A random one-word divisor can be 0, so it is replaced by 3.
    if (d == 0) d = 3;
    BigRef q, r;
    Big::divideValues(bx, fromGmp(d), &q, &r);
    mpz_class eq, er;
    // mpz_fdiv_qr rounds the quotient down, so the remainder takes the divisor's sign;
    // divideValues is held to the same rule.
    mpz_fdiv_qr(eq.get_mpz_t(), er.get_mpz_t(), x.get_mpz_t(), d.get_mpz_t());
    expectSame(q, eq, "floor quotient");
    expectSame(r, er, "floor remainder");
    // mod is given |d|, since a negative modulus throws.
    const mpz_class m = abs(d);
    mpz_class em;
    mpz_mod(em.get_mpz_t(), x.get_mpz_t(), m.get_mpz_t());
    expectSame(bx->mod(fromGmp(m)), em, "mod");
  }
}

TEST(BigIntegerTest, ModInverseAndModPowMatchGmp) {
  std::mt19937_64 rng(0x5EED0001);
  // Counts the cases that had an inverse.
  int inverses = 0;
  for (int i = 0; i < 150; ++i) {
    SCOPED_TRACE(i);
    const mpz_class x = randomOperand(rng, 70);
    // Every third modulus is one word long; the others have up to 40 words.
    mpz_class m = abs(randomOperand(rng, i % 3 == 0 ? 1 : 40));
    // A zero modulus is replaced by 1.
    if (m == 0) m = 1;
    if (i % 2 == 0) m |= 1;  // odd moduli make inverses common
    const BigRef bx = fromGmp(x), bm = fromGmp(m);

    mpz_class inv;
    // Modulus 1 is taken on its own path with expected inverse 0, as in ModInverseTable.
    if (mpz_invert(inv.get_mpz_t(), x.get_mpz_t(), m.get_mpz_t()) != 0 || m == 1) {
      if (m == 1) inv = 0;
      expectSame(bx->modInverse(bm), inv, "modInverse");
      ++inverses;
    } else {
      // Without an inverse, only the length of the message is checked.
      EXPECT_EQ(14u, arithmeticMessage([&] { bx->modInverse(bm); }).size());
    }

    // Exponents usually have up to 8 words, and every tenth one up to 70.
    const mpz_class e = abs(randomOperand(rng, i % 10 == 0 ? 70 : 8));
    mpz_class p;
    mpz_powm(p.get_mpz_t(), x.get_mpz_t(), e.get_mpz_t(), m.get_mpz_t());
    expectSame(bx->modPow(fromGmp(e), bm), p, "modPow");
  }
  // At least 41 of the 150 cases must have taken the inverse path.
  EXPECT_GT(inverses, 40);
}

// A non-negative value of exactly `words` words: random words with the carry-prone
// patterns mixed in, the top word not zero.
mpz_class randomOfWords(std::mt19937_64& rng, int words) {
  // Each word is the absolute value of a one-word operand, so from 0 to 2^32 - 1.
  mpz_class x = abs(randomOperand(rng, 1));
  for (int i = 1; i < words; ++i) x = (x << 32) + abs(randomOperand(rng, 1));
  // If the top word is 0, it is set to 1, so the value has exactly `words` words.
  if ((x >> (32 * (words - 1))) == 0) x += mpz_class(1) << (32 * (words - 1));
  return x;
}

TEST(BigIntegerTest, ModPowMatchesGmpAcrossSizesForOddAndEvenModuli) {
  // Odd moduli take Montgomery multiplication (on 64-bit limbs, so odd word counts leave
  // half a limb at the top), even ones the division path. Exponents run from the short
  // ones of public keys to longer than the modulus, which takes the widest windows.
  std::mt19937_64 rng(0x30D90E);
  for (int words : {1, 2, 3, 4, 5, 8, 16, 17, 31, 32, 33, 64, 65}) {
    for (int round = 0; round < 6; ++round) {
      SCOPED_TRACE(testing::Message() << words << " words, round " << round);
      mpz_class m = randomOfWords(rng, words);
      if (round == 4) m = (mpz_class(1) << (32 * words)) - 1;  // all ones
      if (round == 5) m = (mpz_class(1) << (32 * words - 1)) + 1;  // only the ends set
      // Rounds 0, 2, 4 and 5 use odd moduli; rounds 1 and 3 use even ones.
      const bool odd = round % 2 == 0 || round >= 4;
      if (odd) m |= 1;
      else m -= m % 2;
      // A one-word modulus can end up 0 or 1 here, so it is raised to the smallest odd or even
      // modulus above 1.
      if (m < 2) m = odd ? 3 : 2;
      const BigRef bm = fromGmp(m);

      const mpz_class bases[] = {
          randomOperand(rng, words + 3),  // any sign, often not below m
          randomOfWords(rng, words) % m, m - 1, m, 0, 1, m + 2,
      };
      // Even moduli divide at every step: their exponents stay shorter so that the
      // sanitized build stays quick.
      const int longest = odd ? words + 2 : std::min(words + 1, 4);
      const mpz_class exponents[] = {
          2, 3, 65537, randomOfWords(rng, 1 + static_cast<int>(rng() % longest)),
          (mpz_class(1) << (24 * words + 40)) + 1,  // a long run of zero bits
      };
      for (const mpz_class& x : bases) {
        for (const mpz_class& e : exponents) {
          // 2^(24·words + 40) + 1 exceeds 2^300 from 11 words on, so even moduli of that size skip
          // it. The random exponents stay within 4 words and are never skipped.
          if (!odd && e > (mpz_class(1) << 300)) continue;
          mpz_class expected;
          mpz_powm(expected.get_mpz_t(), x.get_mpz_t(), e.get_mpz_t(), m.get_mpz_t());
          expectSame(fromGmp(x)->modPow(fromGmp(e), bm), expected, "modPow");
        }
      }
    }
  }
}

TEST(BigIntegerTest, TextMatchesGmpInSeveralRadixes) {
  std::mt19937_64 rng(0x7E47);
  const int radixes[] = {2, 3, 7, 8, 10, 16, 31, 36};
  for (int i = 0; i < 120; ++i) {
    const mpz_class x = randomOperand(rng, 70);
    const BigRef bx = fromGmp(x);
    for (int radix : radixes) {
      SCOPED_TRACE(testing::Message() << i << " radix " << radix);
      // GMP's get_str writes lowercase digits with a leading minus sign, the same form that
      // toStringRadix must produce.
      EXPECT_EQ(x.get_str(radix), text(bx->toStringRadix(radix)));
    }
  }
}

TEST(BigIntegerTest, SignMagnitudeBytesMatchGmp) {
  std::mt19937_64 rng(0xB7E5);
  for (int i = 0; i < 200; ++i) {
    // Lengths run from 0 to 289 bytes, and about a third of the bytes are zero, which gives
    // leading zeros and zero words.
    const int n = static_cast<int>(rng() % 290);
    std::vector<unsigned char> raw(static_cast<size_t>(n));
    for (auto& b : raw) b = static_cast<unsigned char>(rng() % 3 == 0 ? 0 : rng());
    byte__array__ref a = newByteArray(n);
    for (int k = 0; k < n; ++k) a->data[k] = static_cast<jbyte>(raw[static_cast<size_t>(k)]);
    mpz_class mag;
    // GMP reads the same bytes as an unsigned big-endian magnitude.
    mpz_import(mag.get_mpz_t(), raw.size(), 1, 1, 1, 0, raw.data());
    SCOPED_TRACE(i);
    expectSame(Big::fromSignMagnitude(1, a), mag, "positive");
    expectSame(Big::fromSignMagnitude(-1, a), -mag, "negative");
    // An empty array is skipped here because fromBytes throws on it.
    if (n > 0) {
      mpz_class twos = mag;
      // When the first byte has its top bit set, the two's-complement value is the magnitude minus
      // 2^(8n).
      if (raw[0] & 0x80) twos -= mpz_class(1) << static_cast<mp_bitcnt_t>(8 * n);
      expectSame(Big::fromBytes(a), twos, "two's complement");
    }
  }
}

}  // namespace
