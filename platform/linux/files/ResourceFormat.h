// The framing of packed resource files (".rsc"), shared by the platform's reader and the
// bundle builder's packer so that both use the one size mask. All header words are
// little-endian; a zlib stream (RFC 1950) follows the header.
#pragma once

#include <cstdint>

namespace ovix_platform {

inline constexpr uint32_t kResourceMagic = 0x36BE77EF;
// The stored size is the unpacked size XOR this mask.
inline constexpr uint32_t kResourceSizeMask = 0x5C3A91E7;
inline constexpr uint32_t kResourceHeaderSize = 8;
// A larger stated size is refused before anything is allocated: no content file comes
// near it, and a damaged header must not make us reserve gigabytes.
inline constexpr uint32_t kMaxUnpackedSize = 64u << 20;
// The suffix of every packed resource file.
inline constexpr const char kResourceSuffix[] = ".rsc";

}  // namespace ovix_platform
