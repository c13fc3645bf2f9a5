/*
 * Checks the CRC-32 helper: the check value, empty and out-of-range inputs, the shared 256-entry
 * lookup table, and agreement with zlib's crc32 over random ranges. The last test calls the
 * table-driven and carry-less-multiply routines directly. These take and return the running
 * register without the initial and final complement, so the test applies both itself.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <iostream>
#include <random>
#include <vector>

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
  // With a non-positive length the array and offset are never examined, so a null array and offset
  // 5 raise nothing.
  EXPECT_EQ(ovix_CRC32::crc(nullptr, 5, -3), 0);
}

TEST(CRC32, RangeMatchesACopyAtOffsetZeroAndIsChecked) {
  byte__array__ref padded = byteArrayOfText("xx123456789yy");
  EXPECT_EQ(ovix_CRC32::crc(padded, 2, 9), ovix_CRC32::crc(byteArrayOfText("123456789"), 0, 9));
  // Offset 5 plus length 9 runs past the end of the 13-byte array.
  EXPECT_THROW(ovix_CRC32::crc(padded, 5, 9), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_CRC32::crc(padded, -1, 2), java_lang_IndexOutOfBoundsException__ref);
}

TEST(CRC32, TableIsBuiltOnceAndHoldsThePolynomialsRemainders) {
  int__array__ref t = ovix_CRC32::getTable();
  // Both calls return the same array object, so the table is built once and then shared.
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
    // The first 40 rounds cover every length from 0 to 39, and later rounds use lengths up to
    // 65535.
    jint length = round < 40 ? round : static_cast<jint>(rng() % 65536);
    // Offsets run from 0 to data->length - length, so every range fits; for a length of 65535 that
    // is at most 4465.
    jint offset = static_cast<jint>(rng() % (data->length - length + 1));
    uint32_t expected = static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(data->data + offset), static_cast<uInt>(length)));
    ASSERT_EQ(static_cast<uint32_t>(ovix_CRC32::crc(data, offset, length)), expected)
        << "offset " << offset << " length " << length;
  }
}

// Both paths, whichever crc takes on this processor, against zlib: every length up to a few
// folding blocks at every alignment within 16, then long random ranges.
TEST(CRC32, EachPathAgreesWithZlibAtEveryLengthAndAlignment) {
  std::mt19937 rng(57);
  std::vector<uint8_t> data(300000);
  for (uint8_t& b : data) b = static_cast<uint8_t>(rng());
  struct Path {
    const char* name;
    // A path maps the running register and a byte range to the new register.
    uint32_t (*run)(uint32_t, const uint8_t*, size_t) noexcept;
    bool present;
  } paths[] = {
      {"table", crc32_paths::byTable, true},
      {"carry-less multiply", crc32_paths::byCarryLessMultiply,
       crc32_paths::hasCarryLessMultiply()},
  };
  for (const Path& path : paths) {
    // A processor without the instruction skips this path and reports it instead of failing.
    if (!path.present) {
      std::cout << "this processor has no carry-less multiply: its path is not run\n";
      continue;
    }
    const auto check = [&](size_t offset, size_t length) {
      const uint32_t expected = static_cast<uint32_t>(
          crc32(0L, data.data() + offset, static_cast<uInt>(length)));
      // Starts from an all-ones register and complements the result, giving zlib's finished value.
      return ~path.run(0xFFFFFFFFu, data.data() + offset, length) == expected;
    };
    // Every length up to 320 at each start offset within 16 bytes covers all alignments and tail
    // lengths.
    for (size_t length = 0; length <= 320; ++length) {
      for (size_t offset = 0; offset < 16; ++offset) {
        ASSERT_TRUE(check(offset, length)) << path.name << " at " << offset << ", " << length;
      }
    }
    for (int round = 0; round < 200; ++round) {
      // A random length up to the whole buffer, with an offset that keeps the range inside it.
      const size_t length = rng() % data.size();
      const size_t offset = rng() % (data.size() - length + 1);
      ASSERT_TRUE(check(offset, length)) << path.name << " at " << offset << ", " << length;
    }
  }
}

}  // namespace
