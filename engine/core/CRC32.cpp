#include "engine/core/CRC32.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/Exceptions.h"

StaticRef<int__array__ref> ovix_CRC32::table;

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320u;

// Eight derived tables let the loop take eight bytes per step ("slicing by eight"); the
// result is the same as the byte-at-a-time step over the public table.
struct SliceTables {
  std::array<std::array<uint32_t, 256>, 8> t{};
  SliceTables() {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i;
      for (int k = 0; k < 8; ++k) r = (r & 1) ? (r >> 1) ^ kPolynomial : r >> 1;
      t[0][i] = r;
    }
    for (uint32_t i = 0; i < 256; ++i) {
      for (int s = 1; s < 8; ++s) t[s][i] = (t[s - 1][i] >> 8) ^ t[0][t[s - 1][i] & 0xFF];
    }
  }
};

const SliceTables& sliceTables() {
  static const SliceTables tables;
  return tables;
}

}  // namespace

int__array__ref ovix_CRC32::makeTable() {
  int__array__ref t = newIntArray(256);
  const auto& base = sliceTables().t[0];
  for (int i = 0; i < 256; ++i) t->data[i] = static_cast<jint>(base[i]);
  return t;
}

int__array__ref ovix_CRC32::getTable() {
  if (!table) table = makeTable();
  return table;
}

jint ovix_CRC32::crc(const byte__array__ref& bytes, jint offset, jint length) {
  if (length <= 0) return 0;
  if (offset < 0 || offset > bytes->length - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  const auto& t = sliceTables().t;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes->data + offset);
  size_t n = static_cast<size_t>(length);
  uint32_t r = 0xFFFFFFFFu;
  for (; n >= 8; n -= 8, p += 8) {
    uint32_t lo, hi;
    std::memcpy(&lo, p, 4);
    std::memcpy(&hi, p + 4, 4);
    if constexpr (std::endian::native == std::endian::big) {
      lo = __builtin_bswap32(lo);
      hi = __builtin_bswap32(hi);
    }
    lo ^= r;
    r = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
        t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
  }
  for (; n > 0; --n, ++p) r = t[0][(*p ^ r) & 0xFF] ^ (r >> 8);
  return static_cast<jint>(~r);
}
