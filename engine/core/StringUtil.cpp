/*
 * Static helpers over java_lang_String. The blank tests treat every unit at or below U+0020 as
 * space. replaceAll builds its result in an ovix_StringBuilder. The two cutting functions share
 * cutToUnits, which keeps surrogate pairs whole. Conversions to and from modified UTF-8 go through
 * modified_utf8; the Latin-1 export only narrows each unit.
 */
#include "engine/core/StringUtil.h"

#include <cstdint>

#include "engine/core/ModifiedUtf8.h"
#include "engine/core/StringBuilder.h"
#include "runtime/String.h"
#include "engine/core/Strings.h"

bool ovix_StringUtil::isBlank(const java_lang_String__ref& s) {
  if (!s) return true;
  for (jchar c : s->view()) {
    if (c > u' ') return false;
  }
  return true;
}

bool ovix_StringUtil::isTextBlank(const java_lang_String__ref& s) {
  // trimmedLength is 0 exactly when no unit exceeds U+0020, so both tests agree.
  return !s || trimmedLength(s) == 0;
}

jint ovix_StringUtil::trimmedLength(const java_lang_String__ref& s) {
  if (!s) return 0;
  jint begin = 0, end = s->count;
  while (begin < end && s->charAt(begin) <= u' ') ++begin;
  while (end > begin && s->charAt(end - 1) <= u' ') --end;
  return end - begin;
}

java_lang_String__ref ovix_StringUtil::replaceAll(const java_lang_String__ref& s,
                                                  const java_lang_String__ref& target,
                                                  const java_lang_String__ref& replacement) {
  // An empty target would match at every index and never advance.
  if (!s || !target || target->count == 0) return s;
  jint p = s->indexOfString(target);
  if (p < 0) return s;
  ovix_StringBuilder__ref sb = make<ovix_StringBuilder>(s->count);
  jint from = 0;
  do {
    sb->appendRange(s, from, p);
    sb->appendString(replacement);
    // The search resumes after the match. For example, replacing "aa" in "aaa" replaces once and
    // keeps the last "a".
    from = p + target->count;
    p = s->indexOfStringFrom(target, from);
  } while (p >= 0);
  if (from < s->count) sb->appendRange(s, from, s->count);
  return sb->toString();
}

java_lang_String__ref ovix_StringUtil::cutToUnits(const java_lang_String__ref& s, jint most) {
  if (!s || s->count <= most) return s;
  // A negative most is treated as zero, giving the empty prefix.
  jint end = most < 0 ? 0 : most;
  const jchar last = end > 0 ? s->charAt(end - 1) : 0;
  const jchar next = s->charAt(end);
  // For example, "a" followed by a pair, with most 2, would end between the pair's units; end
  // drops to 1 and the result is "a".
  if (last >= 0xD800 && last < 0xDC00 && next >= 0xDC00 && next < 0xE000) --end;
  return s->substring(0, end);
}

java_lang_String__ref ovix_StringUtil::cutToUtfBytes(const java_lang_String__ref& s, jint most) {
  if (!s) return s;
  jint units = 0;
  int64_t bytes = 0;
  for (jchar c : s->view()) {
    bytes += modified_utf8::unitLength(c);
    // The loop stops at the first unit that overflows. cutToUnits then removes a high surrogate
    // left without its partner.
    if (bytes > most) break;
    ++units;
  }
  return cutToUnits(s, units);
}

int64_t ovix_StringUtil::utfLength(const java_lang_String__ref& s) {
  if (!s) return 0;
  std::u16string_view units = s->view();
  return modified_utf8::encodedLength(units.data(), s->count);
}

java_lang_String__ref ovix_StringUtil::fromUTF8(const byte__array__ref& b, jint off, jint len) {
  if (!b) return nullptr;
  if (len <= 0) return strings::emptyString;
  // The range is checked in 64 bits. A range outside the array gives null rather than throwing.
  if (off < 0 || int64_t{off} + len > b->length) return nullptr;
  return modified_utf8::decode(b->data + off, len);
}

byte__array__ref ovix_StringUtil::toUTF8(const java_lang_String__ref& s) {
  if (!s) return nullptr;
  std::u16string_view units = s->view();
  return modified_utf8::encodeToArray(units.data(), s->count);
}

byte__array__ref ovix_StringUtil::toLatin1(const java_lang_String__ref& s) {
  if (!s) return nullptr;
  byte__array__ref bytes = newByteArray(s->count);
  // For example, U+20AC keeps only its low byte, 0xAC.
  for (jint i = 0; i < s->count; ++i) bytes->data[i] = static_cast<jbyte>(s->charAt(i));
  return bytes;
}
