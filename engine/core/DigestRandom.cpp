/*
 * Produces a byte stream by chaining SHA-1. The seed digest absorbs the seed, and each block is
 * the final digest of a copy of it, which is then fed back into the seed digest. nextBytes hands
 * out the current block and fetches the next once position reaches 20, and nextLong reads 8 such
 * bytes. The constructor runs init before addSeed, since addSeed needs the digests.
 */
#include "engine/core/DigestRandom.h"

#include <algorithm>
#include <cstring>

#include "engine/core/CryptoBytes.h"
#include "engine/core/MessageDigest.h"

namespace {
constexpr jint kBlockSize = 20;  // the SHA-1 digest size
}

ovix_DigestRandom::ovix_DigestRandom(jlong seed) {
  init();
  // Five steps of the 48-bit linear congruential generator turn the seed into the 20
  // seed bytes, each step's top 32 bits least significant byte first.
  uint64_t x = static_cast<uint64_t>(seed);
  for (int k = 0; k < 5; ++k) {
    x = (x * 0x5DEECE66Dull + 11) & ((uint64_t{1} << 48) - 1);
    const uint32_t v = static_cast<uint32_t>(x >> 16);
    for (int i = 0; i < 4; ++i) block->data[4 * k + i] = static_cast<jbyte>(v >> (8 * i));
  }
  addSeed(block);
}

ovix_DigestRandom::~ovix_DigestRandom() = default;

void ovix_DigestRandom::init() {
  seedDigest = make<ovix_SHA1Digest>();
  workDigest = make<ovix_SHA1Digest>();
  number = newByteArray(8);
  position = 0;
  block = newByteArray(kBlockSize);
}

void ovix_DigestRandom::addSeed(const byte__array__ref& bytes) {
  seedDigest->update(bytes, 0, bytes->length);
  position = kBlockSize;  // the seed bytes themselves are never handed out
}

void ovix_DigestRandom::nextBlock() {
  // Finishing a copy leaves seedDigest open, so every later block still depends on the seed and on
  // all earlier blocks.
  workDigest->copyFrom(seedDigest);
  workDigest->doFinal(block, 0);
  // Feeding the block back changes the seed digest's state, so the next copy finishes to a
  // different block.
  seedDigest->update(block, 0, kBlockSize);
}

void ovix_DigestRandom::nextBytes(const byte__array__ref& out, jint offset, jint length) {
  if (length == 0) return;
  checkByteRange(out, offset, length);
  // Position is 20 on entry only right after addSeed, because the loop below fetches a new block
  // whenever it uses one up.
  if (position == kBlockSize) {
    nextBlock();
    position = 0;
  }
  for (jint copied = 0; copied < length;) {
    // Example: with position 15 and length 8, the first pass copies 5 bytes and fetches a new
    // block, and the second copies 3 bytes, leaving position at 3.
    const jint n = std::min(kBlockSize - position, length - copied);
    std::memcpy(out->data + offset + copied, block->data + position, static_cast<size_t>(n));
    position += n;
    copied += n;
    if (position == kBlockSize) {
      nextBlock();
      position = 0;
    }
  }
}

jlong ovix_DigestRandom::nextLong() {
  nextBytes(number, 0, 8);
  uint64_t v = 0;
  // The first byte read becomes the most significant, so the number is big-endian.
  for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<uint8_t>(number->data[i]);
  return static_cast<jlong>(v);
}
