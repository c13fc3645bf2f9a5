/*
 * Builds the digit and power-of-ten tables, parses signed 64-bit text in a given or prefixed
 * radix, and writes decimal and power-of-two radix digits into caller buffers. clinit must run
 * before any writer, because digitChar and the decimal writers read the tables it fills. Parsing
 * needs no tables. Each writer returns the units written and never writes past its kMax size.
 */
#include "runtime/NumberText.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"

StaticRef<char__array__ref> ovix_NumberText::digits;
StaticRef<int__array__ref> ovix_NumberText::intPowersOfTen;
StaticRef<long__array__ref> ovix_NumberText::longPowersOfTen;

// Each power is the one before times ten, so the largest entries are 10^9 for int and 10^18 for
// long, which both still fit.
void ovix_NumberText::clinit() {
  static constexpr char16_t kDigits[] = u"0123456789abcdefghijklmnopqrstuvwxyz";
  char__array__ref d = newCharArray(36);
  for (jint i = 0; i < 36; ++i) d->data[i] = kDigits[i];
  digits = d;

  int__array__ref ints = newIntArray(10);
  ints->data[0] = 1;
  for (jint i = 1; i < 10; ++i) ints->data[i] = ints->data[i - 1] * 10;
  intPowersOfTen = ints;

  long__array__ref longs = newLongArray(19);
  longs->data[0] = 1;
  for (jint i = 1; i < 19; ++i) longs->data[i] = longs->data[i - 1] * 10;
  longPowersOfTen = longs;
}

namespace {

[[noreturn]] void badNumber() { throwNew<java_lang_NumberFormatException>(); }

// The value of a digit unit in any radix up to 36, or -1.
jint digitValue(jchar ch) noexcept {
  if (ch >= u'0' && ch <= u'9') return ch - u'0';
  if (ch >= u'A' && ch <= u'Z') return ch - u'A' + 10;
  if (ch >= u'a' && ch <= u'z') return ch - u'a' + 10;
  return -1;
}

}  // namespace

jlong ovix_NumberText::parseLongRadix(const java_lang_String__ref& s, jint radix) {
  if (!s) badNumber();
  return parseLongUnits(s->view(), radix);
}

jlong ovix_NumberText::parseLongUnits(std::u16string_view s, jint radix) {
  const size_t n = s.size();
  if (n == 0) badNumber();
  size_t i = 0;
  bool negative = false;
  // A sign must be followed by at least one more unit, so "-" and "+" alone throw.
  if (s[0] == u'-' || s[0] == u'+') {
    negative = s[0] == u'-';
    if (++i == n) badNumber();
  }
  if (radix == 0) {
    jchar ch = s[i];
    if (ch == u'#') {
      radix = 16;
      ++i;
    } else if (ch == u'0') {
      // A lone "0" is zero in any radix and returns before the prefix checks, which would
      // otherwise read past the end.
      if (i + 1 == n) return 0;
      jchar next = s[i + 1];
      if (next == u'x' || next == u'X') {
        radix = 16;
        i += 2;
      } else if (next == u'b' || next == u'B') {
        radix = 2;
        i += 2;
      } else {
        radix = 10;
        i += 1;
      }
    } else {
      radix = 10;
    }
  }
  // Also catches a prefix with nothing after it, such as "0x" or "#".
  if (i == n) badNumber();

  // The magnitude accumulates unsigned and may not pass 2^63 - 1, or 2^63 with a '-':
  // a value beyond 64 bits is an error, not a wrapped number.
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t acc = 0;
  for (; i < n; ++i) {
    jint digit = digitValue(s[i]);
    if (digit < 0 || digit >= radix) badNumber();
    uint64_t r = static_cast<uint64_t>(radix), d = static_cast<uint64_t>(digit);
    // The overflow test runs before multiplying: acc * r + d <= limit exactly when acc <= (limit -
    // d) / r, so acc never wraps. With radix 10 and a '-', "-9223372036854775808" reaches exactly
    // 2^63 and is accepted, while the same digits without '-' throw.
    if (acc > (limit - d) / r) badNumber();
    acc = acc * r + d;
  }
  // Negating in unsigned arithmetic turns 2^63 into the most negative long after the cast, with no
  // signed overflow.
  return static_cast<jlong>(negative ? 0 - acc : acc);
}

namespace {

// Digits of v, most significant first, from the table of powers of ten (n entries).
// The most negative value has no positive counterpart; it comes from its constant.
template <class T>
jint writeDecimal(T v, const T* powers, jint n, const java_lang_String__ref& minText,
                  jchar* out) {
  if (v == 0) {
    out[0] = u'0';
    return 1;
  }
  // Handled before negation because -min overflows the signed type.
  if (v == std::numeric_limits<T>::min()) {
    std::u16string_view text = minText->view();
    std::copy(text.begin(), text.end(), out);
    return static_cast<jint>(text.size());
  }
  jint at = 0;
  if (v < 0) {
    out[at++] = u'-';
    v = -v;
  }
  // Counts digits by comparing against each power. For 305: 305 >= 10 gives 2, 305 >= 100 gives 3,
  // 305 < 1000 stops, and the digits come out as 305/100 = 3, 5/10 = 0, then 5.
  jint digits = 1;
  while (digits < n && v >= powers[digits]) ++digits;
  for (jint k = digits - 1; k >= 0; --k) {
    out[at++] = ovix_NumberText::digitChar(static_cast<jint>(v / powers[k]));
    v %= powers[k];
  }
  return at;
}

}  // namespace

jint ovix_NumberText::writeIntDecimal(jint v, jchar* out) {
  return writeDecimal<jint>(v, intPowersOfTen->data, intPowersOfTen->length, strings::intMinText,
                            out);
}

jint ovix_NumberText::writeLongDecimal(jlong v, jchar* out) {
  return writeDecimal<jlong>(v, longPowersOfTen->data, longPowersOfTen->length,
                             strings::longMinText, out);
}

jint ovix_NumberText::writeUnsignedShift(jint v, jint shift, jchar* out) {
  // Shift 0 would never end; more than 5 would pass the 36 digits.
  if (shift < 1 || shift > 5) throwNew<java_lang_IllegalArgumentException>();
  jchar buf[kMaxUnsignedShift];
  jint at = kMaxUnsignedShift;
  // The mask keeps the low shift bits as one digit. For v = 255 and shift 4: 255 & 15 gives 'f', u
  // becomes 15, another 'f', u becomes 0, so "ff" and 2 units are returned.
  const uint32_t mask = (1u << shift) - 1;
  uint32_t u = static_cast<uint32_t>(v);
  // The digits are filled from the end of buf backwards; do-while makes 0 write one "0".
  do {
    buf[--at] = digitChar(static_cast<jint>(u & mask));
    u >>= shift;
  } while (u != 0);
  std::copy(buf + at, buf + kMaxUnsignedShift, out);
  return kMaxUnsignedShift - at;
}
