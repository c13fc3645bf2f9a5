// MD5 (RFC 1321), written here as the platform's own digest: it derives the device
// identifier and the record store's key. Not for anything that needs collision
// resistance.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ovix_platform {

struct Md5State {
  uint32_t state[4];
  uint64_t bitCount;  // message length in bits, modulo 2^64
  uint8_t buffer[64];
};

void md5Init(Md5State& md5);
// Any number of byte ranges, in message order.
void md5Append(Md5State& md5, const uint8_t* data, size_t length);
// The 16-byte digest; the state must be initialised again before further use.
void md5Finish(Md5State& md5, uint8_t digest[16]);

}  // namespace ovix_platform
