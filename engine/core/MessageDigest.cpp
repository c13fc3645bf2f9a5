/*
 * Implements the digests. ShaDigestBase::update gathers bytes into 64-byte blocks. Each full
 * buffered block goes to the subclass's processBlock, and runs of whole blocks go from the
 * caller's array straight to processBlocks. doFinal pads the last block with the message's bit
 * length, compresses it, has the subclass write its chaining values big-endian, then resets. SHA-1
 * and SHA-256 differ only in their initial values, compression function and output size. SHA-256's
 * portable compression reads the round constants K, so clinit must build them first; its hardware
 * path is chosen again on each call from a file-wide switch and the CPU check.
 */
#include "engine/core/MessageDigest.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/CryptoBytes.h"
#include "engine/core/Sha256Blocks.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

StaticRef<int__array__ref> ovix_SHA256Digest::K;

namespace {

// Shared by every SHA-256 digest and not locked, so allowHardware changes it for all of them at
// once.
bool hardwareAllowed = true;

inline uint32_t u32(jint v) noexcept { return static_cast<uint32_t>(v); }

// Stores n words big-endian, 4 bytes each, so five words of H give the 20-byte digest and eight
// give the 32-byte one.
inline void writeWords(const jint* words, int n, jbyte* out) noexcept {
  for (int i = 0; i < n; ++i) writeBigEndian32(u32(words[i]), out + 4 * i);
}

}  // namespace

// ---- The shared interface ----

byte__array__ref ovix_MessageDigest::digest() {
  byte__array__ref out = newByteArray(getDigestSize());
  doFinal(out, 0);
  return out;
}

ShaDigestBase::ShaDigestBase() : buffer(newByteArray(128)) {}
ShaDigestBase::~ShaDigestBase() = default;

void ShaDigestBase::update(const byte__array__ref& in, jint offset, jint length) {
  checkByteRange(in, offset, length);
  jbyte* buf = buffer->data;
  const jbyte* p = in->data + offset;
  // Bytes already waiting in the buffer, taken before count grows. Example: after 60 bytes, fill
  // is 60.
  const jint fill = static_cast<jint>(count & 63);
  count += length;
  // The input does not complete the block, so it is only buffered. With fill 60, a length of at
  // most 3 stays here and nothing is compressed.
  if (length < 64 - fill) {
    if (length > 0) std::memcpy(buf + fill, p, static_cast<size_t>(length));
    return;
  }
  // Completes the buffered block first so that blocks keep their order. With fill 60 and length
  // 10, 4 bytes go in here and 6 remain.
  std::memcpy(buf + fill, p, static_cast<size_t>(64 - fill));
  processBlock(buf);
  p += 64 - fill;
  length -= 64 - fill;
  // Whole blocks are compressed straight from the input without copying; length & ~63 is the
  // number of bytes they cover. Example: 150 remaining gives 2 blocks over 128 bytes, with 22 left
  // over.
  if (length >= 64) {
    processBlocks(p, length / 64);
    p += length & ~63;
    length &= 63;
  }
  // The tail starts a new block at buffer offset 0, which matches count & 63 after the update.
  if (length > 0) std::memcpy(buf, p, static_cast<size_t>(length));
}

void ShaDigestBase::processBlocks(const jbyte* blocks, jint count) {
  for (jint i = 0; i < count; ++i) processBlock(blocks + 64 * i);
}

void ShaDigestBase::doFinal(const byte__array__ref& out, jint offset) {
  checkByteRange(out, offset, getDigestSize());
  jbyte* buf = buffer->data;
  // The size of the unfinished block; at most 63, so the 0x80 marker always fits.
  const jint p = static_cast<jint>(count & 63);
  buf[p] = static_cast<jbyte>(0x80);
  // The 8-byte length must end a block. With p up to 55 it fits in this block at offset 56;
  // otherwise a second block is needed and it goes at 120. Example: count 55 needs one block,
  // count 56 needs two.
  const jint e = p < 56 ? 56 : 120;
  std::memset(buf + p + 1, 0, static_cast<size_t>(e - p - 1));
  // The bit length, written big-endian into the last 8 bytes of the padded data.
  const uint64_t bits = static_cast<uint64_t>(count) << 3;
  for (int i = 0; i < 8; ++i) buf[e + i] = static_cast<jbyte>(bits >> (56 - 8 * i));
  processBlock(buf);
  if (e == 120) processBlock(buf + 64);
  writeDigest(out->data + offset);
  // Resets so that the same digest starts the next message at once.
  reset();
}

// ---- SHA-1 ----

ovix_SHA1Digest::ovix_SHA1Digest() : W(newIntArray(80)) { reset(); }
ovix_SHA1Digest::~ovix_SHA1Digest() = default;

java_lang_String__ref ovix_SHA1Digest::getAlgorithmName() { return strings::algorithmSha1; }

void ovix_SHA1Digest::reset() {
  static constexpr uint32_t kInitial[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476,
                                           0xC3D2E1F0};
  for (int i = 0; i < 5; ++i) H[i] = static_cast<jint>(kInitial[i]);
  count = 0;
}

void ovix_SHA1Digest::copyFrom(const ovix_SHA1Digest__ref& other) {
  if (other.get() == this) return;
  for (int i = 0; i < 5; ++i) H[i] = other->H[i];
  count = other->count;
  // Only the first 64 bytes carry state; the second half is scratch for doFinal's padding.
  std::memcpy(buffer->data, other->buffer->data, 64);
}

void ovix_SHA1Digest::processBlock(const jbyte* block) {
  jint* w = W->data;
  // Builds the message schedule: 16 words read big-endian from the block, then 64 more, each the
  // XOR of four earlier words rotated left by 1.
  for (int t = 0; t < 16; ++t) w[t] = static_cast<jint>(readBigEndian32(block + 4 * t));
  for (int t = 16; t < 80; ++t) {
    w[t] = static_cast<jint>(
        std::rotl(u32(w[t - 3]) ^ u32(w[t - 8]) ^ u32(w[t - 14]) ^ u32(w[t - 16]), 1));
  }
  uint32_t a = u32(H[0]), b = u32(H[1]), c = u32(H[2]), d = u32(H[3]), e = u32(H[4]);
  // One round: the new a comes from the current state and the schedule word t. The other values
  // shift down one place, with b rotated by 30 on its way into c.
  auto step = [&](uint32_t f, uint32_t k, int t) {
    const uint32_t temp = std::rotl(a, 5) + f + e + k + u32(w[t]);
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = temp;
  };
  int t = 0;
  // Four runs of 20 rounds, each with its own function of b, c and d and its own constant; t
  // carries on from one run to the next.
  for (; t < 20; ++t) step((b & c) | (~b & d), 0x5A827999, t);
  for (; t < 40; ++t) step(b ^ c ^ d, 0x6ED9EBA1, t);
  for (; t < 60; ++t) step((b & c) | (b & d) | (c & d), 0x8F1BBCDC, t);
  for (; t < 80; ++t) step(b ^ c ^ d, 0xCA62C1D6, t);
  // Adds the round output to the chaining values with 32-bit wrap-around, computed unsigned.
  H[0] = static_cast<jint>(u32(H[0]) + a);
  H[1] = static_cast<jint>(u32(H[1]) + b);
  H[2] = static_cast<jint>(u32(H[2]) + c);
  H[3] = static_cast<jint>(u32(H[3]) + d);
  H[4] = static_cast<jint>(u32(H[4]) + e);
}

void ovix_SHA1Digest::writeDigest(jbyte* out) { writeWords(H, 5, out); }

// ---- SHA-256 ----

void ovix_SHA256Digest::clinit() {
  // Copies the constants into an engine int array; the portable compression dereferences K, so
  // this must have run before it.
  int__array__ref k = newIntArray(64);
  for (int i = 0; i < 64; ++i) k->data[i] = static_cast<jint>(sha256::kRoundConstants[i]);
  K = k;
}

ovix_SHA256Digest::ovix_SHA256Digest() : W(newIntArray(64)) { reset(); }
ovix_SHA256Digest::~ovix_SHA256Digest() = default;

java_lang_String__ref ovix_SHA256Digest::getAlgorithmName() { return strings::algorithmSha256; }

void ovix_SHA256Digest::reset() {
  static constexpr uint32_t kInitial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  for (int i = 0; i < 8; ++i) H[i] = static_cast<jint>(kInitial[i]);
  count = 0;
}

bool ovix_SHA256Digest::hardwareAvailable() noexcept { return sha256::hardwareAvailable(); }

// Returns the old setting so that a caller can restore it after forcing the portable path.
bool ovix_SHA256Digest::allowHardware(bool allow) noexcept {
  const bool previous = hardwareAllowed;
  hardwareAllowed = allow;
  return previous;
}

// Checked on every block, so a change made by allowHardware takes effect at the next block, even
// in a digest already under way.
bool ovix_SHA256Digest::useHardware() noexcept {
  return hardwareAllowed && sha256::hardwareAvailable();
}

void ovix_SHA256Digest::processBlocks(const jbyte* blocks, jint count) {
  // Without hardware, the base loop calls the portable processBlock once per block.
  if (!useHardware()) {
    ShaDigestBase::processBlocks(blocks, count);
    return;
  }
  // jint and uint32_t words may alias: the chaining values are compressed in place.
  sha256::compressHardware(reinterpret_cast<uint32_t*>(H),
                           reinterpret_cast<const uint8_t*>(blocks), static_cast<size_t>(count));
}

void ovix_SHA256Digest::processBlock(const jbyte* block) {
  // A single block takes the same hardware route as a run of blocks; W and K go unused then.
  if (useHardware()) {
    processBlocks(block, 1);
    return;
  }
  jint* w = W->data;
  const jint* k = K->data;
  for (int t = 0; t < 16; ++t) w[t] = static_cast<jint>(readBigEndian32(block + 4 * t));
  // Schedule words 16 to 63 combine the words 2, 7, 15 and 16 places back, two of them through the
  // sigma functions.
  for (int t = 16; t < 64; ++t) {
    const uint32_t w15 = u32(w[t - 15]), w2 = u32(w[t - 2]);
    const uint32_t s0 = std::rotr(w15, 7) ^ std::rotr(w15, 18) ^ (w15 >> 3);
    const uint32_t s1 = std::rotr(w2, 17) ^ std::rotr(w2, 19) ^ (w2 >> 10);
    w[t] = static_cast<jint>(u32(w[t - 16]) + s0 + u32(w[t - 7]) + s1);
  }
  uint32_t a = u32(H[0]), b = u32(H[1]), c = u32(H[2]), d = u32(H[3]);
  uint32_t e = u32(H[4]), f = u32(H[5]), g = u32(H[6]), h = u32(H[7]);
  for (int t = 0; t < 64; ++t) {
    const uint32_t s1 = std::rotr(e, 6) ^ std::rotr(e, 11) ^ std::rotr(e, 25);
    const uint32_t ch = (e & f) ^ (~e & g);
    const uint32_t t1 = h + s1 + ch + u32(k[t]) + u32(w[t]);
    const uint32_t s0 = std::rotr(a, 2) ^ std::rotr(a, 13) ^ std::rotr(a, 22);
    const uint32_t maj = (a & b) ^ (a & c) ^ (b & c);
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + s0 + maj;
  }
  const uint32_t out[8] = {a, b, c, d, e, f, g, h};
  // Adds the working variables back into H modulo 2^32.
  for (int i = 0; i < 8; ++i) H[i] = static_cast<jint>(u32(H[i]) + out[i]);
}

void ovix_SHA256Digest::writeDigest(jbyte* out) { writeWords(H, 8, out); }
