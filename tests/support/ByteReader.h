// A data reader over bytes made in a test: the whole array, from offset 0.
#pragma once

#include "engine/core/DataReader.h"
#include "tests/support/Bytes.h"

namespace ovix_test {

inline ovix_DataReader__ref readerOver(const byte__array__ref& bytes) {
  return make<ovix_DataReader>(bytes, 0, bytes->length);
}

inline ovix_DataReader__ref readerOver(const Bytes& bytes) { return readerOver(byteArrayOf(bytes)); }

}  // namespace ovix_test
