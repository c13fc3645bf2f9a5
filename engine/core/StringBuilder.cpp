/*
 * A growable UTF-16 buffer: count units of value are content, and the rest is spare room. Every
 * append goes through extend, which grows the array and returns where to write. The caller then
 * adds the number of units written to count. Number formatting is delegated to ovix_NumberText,
 * which writes back through the builder, and exports go through modified_utf8.
 */
#include "engine/core/StringBuilder.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/ArrayUtil.h"
#include "engine/core/ModifiedUtf8.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/NumberText.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

namespace {

[[noreturn]] void outOfBounds() { throwNew<java_lang_IndexOutOfBoundsException>(); }

// The sum is taken in 64 bits so that off + len near INT32_MAX does not wrap.
bool rangeInside(jint off, jint len, jint size) noexcept {
  return off >= 0 && len >= 0 && int64_t{off} + len <= size;
}

}  // namespace

ovix_StringBuilder::ovix_StringBuilder(jint capacity) : value(newCharArray(capacity)) {}

ovix_StringBuilder::ovix_StringBuilder(const java_lang_String__ref& s)
    : value(newCharArray((s ? s->count : 4) + 16)) {
  appendString(s);
}

bool ovix_StringBuilder::equals(const java_lang_Object__ref& other) {
  if (other.object == this) return true;
  if (!isInstanceOf<ovix_StringBuilder>(other)) return false;
  auto* b = static_cast<ovix_StringBuilder*>(other.object);
  // Only the first count units are compared; the two arrays' capacities may differ.
  return b->count == count && std::equal(value->data, value->data + count, b->value->data);
}

java_lang_String__ref ovix_StringBuilder::toString() {
  return make<java_lang_String>(value, 0, count);
}

void ovix_StringBuilder::ensureCapacity(jint n) {
  if (n <= value->length) return;
  // For example, capacity 16 needing 20 grows to 34, and needing 100 grows to 100. The result is
  // capped at INT32_MAX, and only the count units of content are copied.
  int64_t grown = std::max<int64_t>(2 * int64_t{value->length} + 2, n);
  char__array__ref bigger = newCharArray(static_cast<jint>(std::min<int64_t>(grown, INT32_MAX)));
  arraycopyChars(value, 0, bigger, 0, count);
  value = bigger;
}

void ovix_StringBuilder::setLength(jint n) {
  if (n < 0) outOfBounds();
  ensureCapacity(n);
  // Shortening keeps the array, so units past the new count reappear if the builder is lengthened
  // later.
  count = n;
}

jchar* ovix_StringBuilder::extend(jint n) {
  // extend does not move count; each caller adds its n after writing.
  if (int64_t{count} + n > INT32_MAX) outOfBounds();
  ensureCapacity(count + n);
  return value->data + count;
}

void ovix_StringBuilder::appendUnits(const jchar* units, jint n) {
  // extend runs before the copy begins. Units pointing into value would be left behind when growth
  // replaces the array.
  std::copy(units, units + n, extend(n));
  count += n;
}

ovix_StringBuilder__ref ovix_StringBuilder::appendChar(jchar ch) {
  *extend(1) = ch;
  ++count;
  return self();
}

ovix_StringBuilder__ref ovix_StringBuilder::appendString(const java_lang_String__ref& s) {
  const java_lang_String__ref& text = s ? s : strings::nullText.ref();
  std::u16string_view units = text->view();
  appendUnits(units.data(), text->count);
  return self();
}

ovix_StringBuilder__ref ovix_StringBuilder::appendObject(const java_lang_Object__ref& o) {
  if (!o) return appendString(nullptr);
  return appendString(o->toString());
}

ovix_StringBuilder__ref ovix_StringBuilder::appendRange(const java_lang_String__ref& s, jint start,
                                                        jint end) {
  const java_lang_String__ref& text = s ? s : strings::nullText.ref();
  // Room only for a valid range; a bad one throws from getChars before any copy.
  if (start >= 0 && start <= end && end <= text->count) extend(end - start);
  // getChars writes at count, into the room reserved above.
  text->getChars(start, end, value, count);
  count += end - start;
  return self();
}

ovix_StringBuilder__ref ovix_StringBuilder::appendChars(const char__array__ref& a, jint off,
                                                        jint len) {
  if (!a || !rangeInside(off, len, a->length)) outOfBounds();
  // Held across the growth: a may be this builder's own array, which growth replaces.
  char__array__ref source = a;
  appendUnits(source->data + off, len);
  return self();
}

ovix_StringBuilder__ref ovix_StringBuilder::appendBoolean(bool b) {
  return appendString(b ? strings::trueText : strings::falseText);
}

ovix_StringBuilder__ref ovix_StringBuilder::appendInt(jint v) {
  ovix_StringBuilder__ref me = self();
  ovix_NumberText::appendIntDecimal(me, v);
  return me;
}

ovix_StringBuilder__ref ovix_StringBuilder::appendHex(jint v) {
  ovix_StringBuilder__ref me = self();
  ovix_NumberText::appendUnsignedShift(me, v, 4);
  return me;
}

ovix_StringBuilder__ref ovix_StringBuilder::appendHexPadded(jint v, jchar pad, jint width) {
  jint before = count;
  // Counting from before the digits makes the padding apply only to what appendHex wrote.
  appendHex(v);
  return padLeft(count - before, pad, width);
}

ovix_StringBuilder__ref ovix_StringBuilder::padLeft(jint lastLen, jchar pad, jint width) {
  if (lastLen < 0 || lastLen > count) outOfBounds();
  if (width > lastLen) {
    jint n = width - lastLen;
    // For example, count 5 with lastLen 2 and width 4 gives n = 2 and at = 3. The two units move
    // to 5 and 6, pads fill 3 and 4, and count becomes 7.
    extend(n);
    jint at = count - lastLen;
    arraycopyChars(value, at, value, at + n, lastLen);
    std::fill(value->data + at, value->data + at + n, pad);
    count += n;
  }
  return self();
}

ovix_StringBuilder__ref ovix_StringBuilder::appendTemplate(const java_lang_String__ref& tmpl,
                                                           const java_lang_Object__array__ref& args) {
  if (!tmpl) return appendString(nullptr);
  const jint length = tmpl->count;
  jint i = tmpl->indexOf(u'$');
  if (i < 0) return appendString(tmpl);
  jint copyFrom = 0;
  // A '$' in the last position is not a placeholder; the loop stops and the final copy includes
  // it.
  while (i >= 0 && i + 1 < length) {
    jchar ch = tmpl->charAt(i + 1);
    if (ch < u'1' || ch > u'9') {
      // The search resumes just after this '$'. So in "$$1" the second '$' with its '1' is still a
      // placeholder.
      i = tmpl->indexOfFrom(u'$', i + 1);
      continue;
    }
    if (copyFrom < i) appendRange(tmpl, copyFrom, i);
    jint k = ch - u'1';
    if (args && k < args->length && args->data[k]) appendObject(args->data[k]);
    // Skips the '$' and its digit; the text before the next placeholder is copied lazily.
    copyFrom = i + 2;
    i = tmpl->indexOfFrom(u'$', copyFrom);
  }
  // Copies the text after the last placeholder, with any '$' that matched nothing.
  if (copyFrom < length) appendRange(tmpl, copyFrom, length);
  return self();
}

byte__array__ref ovix_StringBuilder::toUTF8() const {
  return modified_utf8::encodeToArray(value->data, count);
}

byte__array__ref ovix_StringBuilder::encodeUTF8(const char__array__ref& a, jint off, jint n) {
  // A null array or a bad range throws, rather than returning null.
  if (!a || !rangeInside(off, n, a->length)) outOfBounds();
  return modified_utf8::encodeToArray(a->data + off, n);
}
