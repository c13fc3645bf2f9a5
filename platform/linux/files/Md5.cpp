/*
 * Computes MD5 digests incrementally: md5Init sets the state, md5Append buffers input and runs
 * transform on each full 64-byte block, and md5Finish pads, appends the bit length, writes the
 * digest and wipes the state, so the state must be initialized again before reuse.
 */
#include "platform/linux/files/Md5.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace ovix_platform {
namespace {

// Per-round shift amounts and the sine-derived constants T[i] = floor(2^32 |sin(i + 1)|).
constexpr uint32_t kShift[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
constexpr uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

void transform(uint32_t state[4], const uint8_t block[64]) {
  uint32_t x[16];
  for (int i = 0; i < 16; ++i) {
    const uint8_t* p = block + 4 * i;
    // Message words are read little-endian, whatever the host's byte order.
    x[i] = uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
  }
  uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
  for (int i = 0; i < 64; ++i) {
    uint32_t f;
    int g;
    // Each of the four 16-step rounds has its own mixing function and its own order of picking the
    // sixteen words through g.
    if (i < 16) {
      f = (b & c) | (~b & d);
      g = i;
    } else if (i < 32) {
      f = (b & d) | (c & ~d);
      g = (5 * i + 1) & 15;
    } else if (i < 48) {
      f = b ^ c ^ d;
      g = (3 * i + 5) & 15;
    } else {
      f = c ^ (b | ~d);
      g = (7 * i) & 15;
    }
    uint32_t rotated = std::rotl(a + f + kT[i] + x[g], static_cast<int>(kShift[i]));
    a = d;
    d = c;
    c = b;
    b = b + rotated;
  }
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

}  // namespace

void md5Init(Md5State& md5) {
  md5.state[0] = 0x67452301;
  md5.state[1] = 0xefcdab89;
  md5.state[2] = 0x98badcfe;
  md5.state[3] = 0x10325476;
  md5.bitCount = 0;
}

void md5Append(Md5State& md5, const uint8_t* data, size_t length) {
  if (length == 0) return;
  // The bytes already waiting in the buffer follow from the running count: after 100 bytes, 800
  // bits give 100 & 63 = 36.
  size_t used = static_cast<size_t>((md5.bitCount >> 3) & 63);
  md5.bitCount += static_cast<uint64_t>(length) << 3;
  if (used > 0) {
    size_t take = std::min(length, 64 - used);
    std::memcpy(md5.buffer + used, data, take);
    data += take;
    length -= take;
    used += take;
    // A block still short of 64 bytes waits for more input.
    if (used < 64) return;
    transform(md5.state, md5.buffer);
  }
  // Whole blocks are hashed straight from the caller's data without copying.
  for (; length >= 64; data += 64, length -= 64) transform(md5.state, data);
  if (length > 0) std::memcpy(md5.buffer, data, length);
}

void md5Finish(Md5State& md5, uint8_t digest[16]) {
  // The message length is taken before the padding is appended, since md5Append also counts the
  // padding bytes.
  uint64_t bits = md5.bitCount;
  uint8_t tail[72] = {0x80};
  size_t used = static_cast<size_t>((bits >> 3) & 63);
  // Padding ends 8 bytes short of a block boundary: 36 buffered bytes take 20 bytes of padding,
  // while 60 take 60 and spill into a second block.
  size_t pad = used < 56 ? 56 - used : 120 - used;
  for (int i = 0; i < 8; ++i) tail[pad + i] = static_cast<uint8_t>(bits >> (8 * i));
  md5Append(md5, tail, pad + 8);
  for (int i = 0; i < 4; ++i) {
    for (int k = 0; k < 4; ++k) digest[4 * i + k] = static_cast<uint8_t>(md5.state[i] >> (8 * k));
  }
  std::memset(&md5, 0, sizeof md5);
}

}  // namespace ovix_platform
