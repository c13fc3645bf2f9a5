// The framing of packed resource files (".rsc"), the one description that the
// platform's reader and the bundle builder's packer both use: an 8-byte header of two
// little-endian words (the magic, then the unpacked size XOR a mask), then a zlib stream
// (RFC 1950) of the content.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace resource_format {

inline constexpr uint32_t kResourceMagic = 0x36BE77EF;
// The stored size is the unpacked size XOR this mask.
inline constexpr uint32_t kResourceSizeMask = 0x5C3A91E7;
inline constexpr uint32_t kResourceHeaderSize = 8;
// A larger stated size is refused before anything is allocated: no content file comes
// near it, and a damaged header must not make us reserve gigabytes.
inline constexpr uint32_t kMaxUnpackedSize = 64u << 20;
// The suffix of every packed resource file.
inline constexpr const char kResourceSuffix[] = ".rsc";

using Header = std::array<uint8_t, kResourceHeaderSize>;

// The header of a resource of `size` unpacked bytes.
inline Header headerFor(uint32_t size) noexcept {
  Header h{};
  const uint32_t words[2] = {kResourceMagic, size ^ kResourceSizeMask};
  for (int w = 0; w < 2; ++w) {
    for (int i = 0; i < 4; ++i) h[4 * w + i] = static_cast<uint8_t>(words[w] >> (8 * i));
  }
  return h;
}

// The unpacked size that the header at `bytes` (kResourceHeaderSize bytes) states, or
// nothing when it does not begin with the magic.
inline std::optional<uint32_t> statedSize(const uint8_t* bytes) noexcept {
  const auto word = [bytes](int at) {
    return uint32_t{bytes[at]} | (uint32_t{bytes[at + 1]} << 8) |
           (uint32_t{bytes[at + 2]} << 16) | (uint32_t{bytes[at + 3]} << 24);
  };
  if (word(0) != kResourceMagic) return std::nullopt;
  return word(4) ^ kResourceSizeMask;
}

}  // namespace resource_format
