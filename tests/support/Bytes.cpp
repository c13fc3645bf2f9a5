/*
 * Copies between the runtime's byte arrays and plain byte vectors, one byte for one byte.
 */
#include "tests/support/Bytes.h"

#include <cstring>

namespace ovix_test {

byte__array__ref byteArrayOf(const Bytes& bytes) {
  byte__array__ref array = newByteArray(static_cast<jint>(bytes.size()));
  // The copy is skipped for an empty vector, whose data() may be null.
  if (!bytes.empty()) std::memcpy(array->data, bytes.data(), bytes.size());
  return array;
}

byte__array__ref byteArrayOfText(std::string_view text) {
  return byteArrayOf(Bytes(text.begin(), text.end()));
}

Bytes bytesOf(const byte__array__ref& array, jint offset, jint length) {
  // A negative length reads to the end: with array length 10 and offset 4, 6 bytes.
  if (length < 0) length = array->length - offset;
  const auto* first = reinterpret_cast<const uint8_t*>(array->data + offset);
  return Bytes(first, first + length);
}

}  // namespace ovix_test
