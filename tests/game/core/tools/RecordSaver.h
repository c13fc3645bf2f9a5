// The two payloads that the record saver alternates, for the saver and its test.
#pragma once

#include <cstdint>

namespace ovix_test {

inline constexpr int kSaverPayloadSize = 1000;

// Byte j of payload 0 or 1; the first byte names the payload.
inline uint8_t saverPayloadByte(unsigned which, int j) {
  if (j == 0) return static_cast<uint8_t>(which);
  return static_cast<uint8_t>(which == 0 ? j * 7 + 1 : j * 13 + 5);
}

}  // namespace ovix_test
