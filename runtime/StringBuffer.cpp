/*
 * Grows a char array in which the first `count` units hold the text. Appends check the capacity
 * first, call expandCapacity when the text would not fit, and then write at `count`. toString
 * copies the used units into a new string.
 */
#include "runtime/StringBuffer.h"

#include <algorithm>

#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"

// A negative capacity would leave `count` == capacity unreachable and the first append
// writing into an array without storage; it is taken as 0.
java_lang_StringBuffer::java_lang_StringBuffer(jint cap) : value(newCharArray(cap > 0 ? cap : 0)) {}

void java_lang_StringBuffer::expandCapacity(jint minimum) {
  // Example: capacity 10 grows to 22, unless the minimum needed is larger.
  char__array__ref bigger = newCharArray(std::max(capacity() * 2 + 2, minimum));
  arraycopyChars(value, 0, bigger, 0, count);
  value = bigger;
}

void java_lang_StringBuffer::setCharAt(jint index, jchar ch) {
  if (index < 0 || index >= count) throwNew<java_lang_IndexOutOfBoundsException>();
  value->data[index] = ch;
}

java_lang_StringBuffer__ref java_lang_StringBuffer::append(const java_lang_String__ref& s) {
  // A null argument appends the null text.
  const java_lang_String__ref& text = s ? s : strings::nullText.ref();
  jint n = text->count;
  if (n > 0) {
    if (count + n > capacity()) expandCapacity(count + n);
    text->getChars(0, n, value, count);
    count += n;
  }
  return java_lang_StringBuffer__ref(this);
}

java_lang_StringBuffer__ref java_lang_StringBuffer::appendChar(jchar ch) {
  // A full buffer grows before the write, so `count++` never indexes past the array.
  if (count == capacity()) expandCapacity(count + 1);
  value->data[count++] = ch;
  return java_lang_StringBuffer__ref(this);
}

java_lang_String__ref java_lang_StringBuffer::toString() {
  return make<java_lang_String>(value, 0, count);
}
