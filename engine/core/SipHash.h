// SipHash-2-4, a 64-bit hash of text under a secret 128-bit key: whoever does not know the
// key cannot choose texts that share a hash. Tables filled from outside text use it where
// a public hash (String::hashCode) would let the sender pile every key into one chain.
#pragma once

#include <cstdint>
#include <string_view>

namespace sip_hash {

struct Key {
  uint64_t k0 = 0;
  uint64_t k1 = 0;
};

// The hash of the code units taken as their little-endian bytes.
uint64_t of(const Key& key, std::u16string_view units) noexcept;

}  // namespace sip_hash
