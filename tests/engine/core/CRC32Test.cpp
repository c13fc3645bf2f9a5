#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "engine/core/CRC32.h"
#include "runtime/Exceptions.h"
#include "tests/support/Bytes.h"

namespace {

using ovix_test::byteArrayOfText;

TEST(CRC32, CheckValueOfTheNineDigits) {
  EXPECT_EQ(static_cast<uint32_t>(ovix_CRC32::crc(byteArrayOfText("123456789"), 0, 9)), 0xCBF43926u);
}

TEST(CRC32, EmptyOrNegativeLengthGivesZeroWithoutTouchingTheArray) {
  EXPECT_EQ(ovix_CRC32::crc(nullptr, 0, 0), 0);
  EXPECT_EQ(ovix_CRC32::crc(nullptr, 5, -3), 0);
}

TEST(CRC32, RangeMatchesACopyAtOffsetZeroAndIsChecked) {
  byte__array__ref padded = byteArrayOfText("xx123456789yy");
  EXPECT_EQ(ovix_CRC32::crc(padded, 2, 9), ovix_CRC32::crc(byteArrayOfText("123456789"), 0, 9));
  EXPECT_THROW(ovix_CRC32::crc(padded, 5, 9), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_CRC32::crc(padded, -1, 2), java_lang_IndexOutOfBoundsException__ref);
}

TEST(CRC32, TableIsBuiltOnceAndHoldsThePolynomialsRemainders) {
  int__array__ref t = ovix_CRC32::getTable();
  EXPECT_EQ(t.object, ovix_CRC32::getTable().object);
  ASSERT_EQ(t->length, 256);
  EXPECT_EQ(t->data[0], 0);
  EXPECT_EQ(static_cast<uint32_t>(t->data[1]), 0x77073096u);
  EXPECT_EQ(static_cast<uint32_t>(t->data[128]), 0xEDB88320u);
  EXPECT_EQ(static_cast<uint32_t>(t->data[255]), 0x2D02EF8Du);
}

TEST(CRC32, AgreesWithZlibOnRandomData) {
  std::mt19937 rng(2024);
  byte__array__ref data = newByteArray(70000);
  for (jint i = 0; i < data->length; ++i) data->data[i] = static_cast<jbyte>(rng());
  for (int round = 0; round < 200; ++round) {
    jint length = round < 40 ? round : static_cast<jint>(rng() % 65536);
    jint offset = static_cast<jint>(rng() % (data->length - length + 1));
    uint32_t expected = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(data->data + offset), static_cast<uInt>(length)));
    ASSERT_EQ(static_cast<uint32_t>(ovix_CRC32::crc(data, offset, length)), expected)
        << "offset " << offset << " length " << length;
  }
}

}  // namespace
