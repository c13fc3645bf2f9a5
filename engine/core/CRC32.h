// CRC-32 as zlib and PNG compute it: reflected polynomial 0xEDB88320, initial value and
// final complement 0xFFFFFFFF.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_CRC32 : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_CRC32, java_lang_Object)

  // The 256-entry table, built on the first call; callers read it and never write it.
  static int__array__ref getTable();
  static int__array__ref makeTable();
  // The checksum of bytes[offset .. offset+length); 0 for a length of 0 or less. A range
  // outside the array throws IndexOutOfBoundsException.
  static jint crc(const byte__array__ref& bytes, jint offset, jint length);

  static StaticRef<int__array__ref> table;
};

// The two ways the checksum runs, each carrying the running value r (no complements) over
// n bytes; crc takes the carry-less multiply where the processor has it. Open for tests,
// which hold both against another implementation.
namespace crc32_paths {
uint32_t byTable(uint32_t r, const uint8_t* p, size_t n) noexcept;
// Only where hasCarryLessMultiply().
uint32_t byCarryLessMultiply(uint32_t r, const uint8_t* p, size_t n) noexcept;
bool hasCarryLessMultiply() noexcept;
}  // namespace crc32_paths
