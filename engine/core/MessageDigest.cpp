#include "engine/core/MessageDigest.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/core/CryptoBytes.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

StaticRef<int__array__ref> ovix_SHA256Digest::K;

namespace {

inline uint32_t u32(jint v) noexcept { return static_cast<uint32_t>(v); }

inline void writeWords(const jint* words, int n, jbyte* out) noexcept {
  for (int i = 0; i < n; ++i) writeBigEndian32(u32(words[i]), out + 4 * i);
}

// FIPS 180-4 section 4.2.2.
constexpr uint32_t kSha256RoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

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
  const jint fill = static_cast<jint>(count & 63);
  count += length;
  if (length < 64 - fill) {
    if (length > 0) std::memcpy(buf + fill, p, static_cast<size_t>(length));
    return;
  }
  std::memcpy(buf + fill, p, static_cast<size_t>(64 - fill));
  processBlock(buf);
  p += 64 - fill;
  length -= 64 - fill;
  // Whole blocks are compressed straight from the caller's array.
  for (; length >= 64; length -= 64, p += 64) processBlock(p);
  if (length > 0) std::memcpy(buf, p, static_cast<size_t>(length));
}

void ShaDigestBase::doFinal(const byte__array__ref& out, jint offset) {
  checkByteRange(out, offset, getDigestSize());
  jbyte* buf = buffer->data;
  const jint p = static_cast<jint>(count & 63);
  buf[p] = static_cast<jbyte>(0x80);
  const jint e = p < 56 ? 56 : 120;
  std::memset(buf + p + 1, 0, static_cast<size_t>(e - p - 1));
  const uint64_t bits = static_cast<uint64_t>(count) << 3;
  for (int i = 0; i < 8; ++i) buf[e + i] = static_cast<jbyte>(bits >> (56 - 8 * i));
  processBlock(buf);
  if (e == 120) processBlock(buf + 64);
  writeDigest(out->data + offset);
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
  std::memcpy(buffer->data, other->buffer->data, 64);
}

void ovix_SHA1Digest::processBlock(const jbyte* block) {
  jint* w = W->data;
  for (int t = 0; t < 16; ++t) w[t] = static_cast<jint>(readBigEndian32(block + 4 * t));
  for (int t = 16; t < 80; ++t) {
    w[t] = static_cast<jint>(
        std::rotl(u32(w[t - 3]) ^ u32(w[t - 8]) ^ u32(w[t - 14]) ^ u32(w[t - 16]), 1));
  }
  uint32_t a = u32(H[0]), b = u32(H[1]), c = u32(H[2]), d = u32(H[3]), e = u32(H[4]);
  auto step = [&](uint32_t f, uint32_t k, int t) {
    const uint32_t temp = std::rotl(a, 5) + f + e + k + u32(w[t]);
    e = d;
    d = c;
    c = std::rotl(b, 30);
    b = a;
    a = temp;
  };
  int t = 0;
  for (; t < 20; ++t) step((b & c) | (~b & d), 0x5A827999, t);
  for (; t < 40; ++t) step(b ^ c ^ d, 0x6ED9EBA1, t);
  for (; t < 60; ++t) step((b & c) | (b & d) | (c & d), 0x8F1BBCDC, t);
  for (; t < 80; ++t) step(b ^ c ^ d, 0xCA62C1D6, t);
  H[0] = static_cast<jint>(u32(H[0]) + a);
  H[1] = static_cast<jint>(u32(H[1]) + b);
  H[2] = static_cast<jint>(u32(H[2]) + c);
  H[3] = static_cast<jint>(u32(H[3]) + d);
  H[4] = static_cast<jint>(u32(H[4]) + e);
}

void ovix_SHA1Digest::writeDigest(jbyte* out) { writeWords(H, 5, out); }

// ---- SHA-256 ----

void ovix_SHA256Digest::clinit() {
  int__array__ref k = newIntArray(64);
  for (int i = 0; i < 64; ++i) k->data[i] = static_cast<jint>(kSha256RoundConstants[i]);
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

void ovix_SHA256Digest::processBlock(const jbyte* block) {
  jint* w = W->data;
  const jint* k = K->data;
  for (int t = 0; t < 16; ++t) w[t] = static_cast<jint>(readBigEndian32(block + 4 * t));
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
  for (int i = 0; i < 8; ++i) H[i] = static_cast<jint>(u32(H[i]) + out[i]);
}

void ovix_SHA256Digest::writeDigest(jbyte* out) { writeWords(H, 8, out); }
