/*
 * Implements the runtime's string as a window of `count` UTF-16 units starting at `offset` in a
 * char array, with charAt and view adding that offset. substring, concat, replace, jstr and
 * jstrLatin1 build results through newShared, so a substring points into its parent's array
 * instead of copying it. The copying constructors and toCharArray fill a fresh array. Searches and
 * comparisons read through charAt or view, and hashCode caches its result in `hash`.
 */
#include "runtime/String.h"

#include "runtime/Boxed.h"
#include "runtime/Character.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/StringConstants.h"

java_lang_String::java_lang_String(const char__array__ref& source, jint off, jint n) {
  // 64-bit sums: a negative array length must not wrap the test into a pass.
  if (off < 0 || n < 0 || jlong{off} + n > source->length) {
    throwNew<java_lang_RuntimeException>();
  }
  // The units are copied into a new array, so later writes to `source` do not show in this string.
  value = newCharArray(n);
  arraycopyChars(source, off, value, 0, n);
  count = n;
}

java_lang_String::java_lang_String(const byte__array__ref& bytes, jint off, jint n) {
  value = newCharArray(n);
  // Each byte is read as unsigned, so the byte 0xE9 becomes U+00E9 rather than a sign-extended
  // negative unit.
  for (jint i = 0; i < n; ++i) value->data[i] = static_cast<uint8_t>(bytes->data[off + i]);
  count = n > 0 ? n : 0;
}

// Callers must keep off .. off+n inside `shared`, because charAt and view trust these fields
// without a check.
java_lang_String::java_lang_String(jint off, jint n, const char__array__ref& shared)
    : count(n), offset(off), value(shared) {}

java_lang_String__ref java_lang_String::newShared(const char__array__ref& shared, jint off,
                                                  jint n) {
  return make<java_lang_String>(off, n, shared);
}

void java_lang_String::getChars(jint srcBegin, jint srcEnd, const char__array__ref& dst,
                                jint dstBegin) const {
  // The bounds are relative to this string; `offset` is added only when the copy is made.
  if (srcBegin < 0 || srcEnd < srcBegin || srcEnd > count) {
    throwNew<java_lang_RuntimeException>();
  }
  arraycopyChars(value, offset + srcBegin, dst, dstBegin, srcEnd - srcBegin);
}

// A result of 0 is not cached and is recomputed on each call. Example: "ab" gives 31 * 97 + 98 =
// 3105, with the sum wrapping in unsigned 32-bit arithmetic.
jint java_lang_String::hashCode() {
  if (hash == 0) {
    uint32_t h = 0;
    for (jchar u : view()) h = 31 * h + u;
    hash = static_cast<jint>(h);
  }
  return hash;
}

bool java_lang_String::equals(const java_lang_Object__ref& other) {
  if (other.object == this) return true;
  // The type test comes before the cast, so a non-string argument gives false; the length test
  // then avoids a full comparison when the lengths differ.
  if (!isInstanceOf<java_lang_String>(other)) return false;
  auto* s = static_cast<java_lang_String*>(other.object);
  return s->count == count && s->view() == view();
}

java_lang_String__ref java_lang_String::toString() { return self(); }

bool java_lang_String::equalsIgnoreCase(const java_lang_String__ref& other) const {
  // A null argument or a different length fails before any unit is compared.
  if (!other || other->count != count) return false;
  return regionMatches(true, 0, other, 0, count);
}

bool java_lang_String::regionMatches(bool ignoreCase, jint toffset,
                                     const java_lang_String__ref& other, jint ooffset,
                                     jint len) const {
  // Example: count 5, len 3 and toffset 3 give 3 > 2, so the method returns false. A len of zero
  // or below skips the loop and returns true whenever the offsets pass.
  if (toffset < 0 || ooffset < 0 || toffset > count - len || ooffset > other->count - len) {
    return false;
  }
  for (jint i = 0; i < len; ++i) {
    jchar a = charAt(toffset + i), b = other->charAt(ooffset + i);
    if (a == b) continue;
    // Only the upper-case forms are compared, so a pair that differs only in lower case is not
    // matched by this test.
    if (ignoreCase &&
        java_lang_Character::toUpperCase(a) == java_lang_Character::toUpperCase(b)) {
      continue;
    }
    return false;
  }
  return true;
}

bool java_lang_String::startsWithAt(const java_lang_String__ref& prefix, jint toffset) const {
  // Example: "abc" with prefix "bc" at 1 passes, since 1 > 3 - 2 is false, and the substr(1, 2)
  // view equals "bc".
  if (toffset < 0 || toffset > count - prefix->count) return false;
  return view().substr(static_cast<size_t>(toffset), static_cast<size_t>(prefix->count)) ==
         prefix->view();
}

// `ch` is compared as an int with the 16-bit unit, so a value above 0xFFFF never matches; a `from`
// at or past count returns -1.
jint java_lang_String::indexOfFrom(jint ch, jint from) const {
  if (from < 0) from = 0;
  for (jint i = from; i < count; ++i) {
    if (charAt(i) == ch) return i;
  }
  return -1;
}

jint java_lang_String::indexOfStringFrom(const java_lang_String__ref& s, jint from) const {
  // A string without an array passes null. indexOfChars returns before reading `source` when
  // sourceCount is 0, and before reading `target` when targetCount is 0.
  const jchar* source = value ? value->data : nullptr;
  const jchar* target = s->value ? s->value->data : nullptr;
  return indexOfChars(source, offset, count, target, s->offset, s->count, from);
}

jint java_lang_String::indexOfChars(const jchar* source, jint sourceOffset, jint sourceCount,
                                    const jchar* target, jint targetOffset, jint targetCount,
                                    jint from) {
  // An empty target is found at the end of the string even when `from` lies past it: "abc"
  // searched for "" from 5 returns 3.
  if (from >= sourceCount) return targetCount == 0 ? sourceCount : -1;
  if (from < 0) from = 0;
  if (targetCount == 0) return from;
  if (from > sourceCount - targetCount) return -1;
  const jchar* src = source + sourceOffset;
  const jchar* tgt = target + targetOffset;
  // The scan first matches the first unit, then extends. Example: "aab" searched for "ab" fails at
  // 0 with k = 1 and succeeds at 1.
  for (jint i = from; i <= sourceCount - targetCount; ++i) {
    if (src[i] != tgt[0]) continue;
    jint k = 1;
    while (k < targetCount && src[i + k] == tgt[k]) ++k;
    if (k == targetCount) return i;
  }
  return -1;
}

java_lang_String__ref java_lang_String::substring(jint begin, jint end) {
  if (begin < 0 || end < begin || end > count) throwNew<java_lang_RuntimeException>();
  // The whole range returns this string itself; any other range shares the parent's array.
  if (begin == 0 && end == count) return self();
  return newShared(value, offset + begin, end - begin);
}

java_lang_String__ref java_lang_String::concat(const java_lang_String__ref& other) {
  // Only an empty argument returns this string. An empty `this` still copies the argument into a
  // fresh array.
  if (other->count == 0) return self();
  char__array__ref units = newCharArray(count + other->count);
  getChars(0, count, units, 0);
  other->getChars(0, other->count, units, count);
  return newShared(units, 0, units->length);
}

java_lang_String__ref java_lang_String::replace(jchar oldChar, jchar newChar) {
  // When nothing would change, this string itself is returned and no array is made.
  if (oldChar == newChar || indexOf(oldChar) < 0) return self();
  char__array__ref units = toCharArray();
  for (jint i = 0; i < count; ++i) {
    if (units->data[i] == oldChar) units->data[i] = newChar;
  }
  return newShared(units, 0, count);
}

java_lang_String__ref java_lang_String::trim() {
  jint begin = 0, end = count;
  while (begin < end && charAt(begin) <= u' ') ++begin;
  while (end > begin && charAt(end - 1) <= u' ') --end;
  return substring(begin, end);
}

char__array__ref java_lang_String::toCharArray() const {
  char__array__ref units = newCharArray(count);
  getChars(0, count, units, 0);
  return units;
}

java_lang_String__ref java_lang_String::valueOf(const java_lang_Object__ref& obj) {
  // A null object gives the shared null-text constant; any other object goes through its own
  // toString.
  if (!obj) return strings::nullText;
  return obj->toString();
}

java_lang_String__ref java_lang_String::valueOfInt(jint i) {
  return java_lang_Integer::toStringDecimal(i);
}
java_lang_String__ref java_lang_String::valueOfLong(jlong l) {
  return java_lang_Long::toStringDecimal(l);
}
java_lang_String__ref java_lang_String::valueOfFloat(float f) { return floatToJavaString(f); }

java_lang_String__ref java_lang_String::concatObject(const java_lang_String__ref& s,
                                                     const java_lang_Object__ref& obj) {
  // valueOf is used so that a null object appends the null text rather than being dereferenced.
  return s->concat(valueOf(obj));
}

java_lang_String__ref jstr(std::u16string_view text) {
  // The view's size is narrowed to jint.
  jint n = static_cast<jint>(text.size());
  char__array__ref units = newCharArray(n);
  for (jint i = 0; i < n; ++i) units->data[i] = text[static_cast<size_t>(i)];
  return java_lang_String::newShared(units, 0, n);
}

java_lang_String__ref jstrLatin1(std::string_view bytes) {
  jint n = static_cast<jint>(bytes.size());
  char__array__ref units = newCharArray(n);
  for (jint i = 0; i < n; ++i) {
    // Each byte is widened as unsigned, as in the byte-array constructor.
    units->data[i] = static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
  }
  return java_lang_String::newShared(units, 0, n);
}
