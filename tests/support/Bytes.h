// Byte arrays for tests: the runtime's byte arrays made from and read back into plain
// byte vectors, so that a test writes its data as a list of values or a text.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "runtime/Array.h"

namespace ovix_test {

using Bytes = std::vector<uint8_t>;

byte__array__ref byteArrayOf(const Bytes& bytes);
// One byte per character of the text.
byte__array__ref byteArrayOfText(std::string_view text);
// bytes[offset .. offset + length) of the array; a negative length reads to its end.
Bytes bytesOf(const byte__array__ref& array, jint offset = 0, jint length = -1);

}  // namespace ovix_test
