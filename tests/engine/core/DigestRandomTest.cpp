// The digest generator's stream, rebuilt independently with OpenSSL's SHA-1.
#include <gtest/gtest.h>

#include "engine/core/DigestRandom.h"
#include "runtime/Exceptions.h"
#include "tests/engine/core/CryptoTestUtil.h"

namespace {

using namespace crypto_test;

// The 20 seed bytes: five steps of the 48-bit generator, top 32 bits low byte first.
Bytes seedBytes(uint64_t seed) {
  Bytes out;
  uint64_t x = seed & 0xFFFFFFFFFFFFull;
  for (int k = 0; k < 5; ++k) {
    x = (x * 0x5DEECE66Dull + 11) % (uint64_t{1} << 48);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((x >> 16) >> (8 * i)));
  }
  return out;
}

// The first n bytes of the stream: block j is SHA-1 of the seed bytes and blocks 1..j-1.
Bytes expectedStream(uint64_t seed, size_t n) {
  Bytes chain = seedBytes(seed), stream;
  while (stream.size() < n) {
    const Bytes block = opensslDigest("SHA1", chain);
    stream.insert(stream.end(), block.begin(), block.end());
    chain.insert(chain.end(), block.begin(), block.end());
  }
  stream.resize(n);
  return stream;
}

jlong bigEndianLong(const Bytes& b, size_t at) {
  uint64_t v = 0;
  for (size_t i = 0; i < 8; ++i) v = v << 8 | b[at + i];
  return static_cast<jlong>(v);
}

TEST(DigestRandomTest, NumbersAreTheChainedDigestStream) {
  for (uint64_t seed : {uint64_t{0}, uint64_t{1}, uint64_t{1700000000123}}) {
    SCOPED_TRACE(seed);
    const Bytes stream = expectedStream(seed, 8 * 12);
    ovix_DigestRandom__ref r = make<ovix_DigestRandom>(static_cast<jlong>(seed));
    for (size_t k = 0; k < 12; ++k) EXPECT_EQ(bigEndianLong(stream, 8 * k), r->nextLong()) << k;
  }
  // Seed 0: the first step gives x = 11 and a top word of 0.
  const Bytes zero = seedBytes(0);
  EXPECT_EQ((Bytes{0, 0, 0, 0}), Bytes(zero.begin(), zero.begin() + 4));
}

TEST(DigestRandomTest, FifthAndSixthNumbersComeFromSingleBlocks) {
  const Bytes seed = seedBytes(42);
  const Bytes block1 = opensslDigest("SHA1", seed);
  Bytes chain = seed;
  chain.insert(chain.end(), block1.begin(), block1.end());
  const Bytes block2 = opensslDigest("SHA1", chain);
  chain.insert(chain.end(), block2.begin(), block2.end());
  const Bytes block3 = opensslDigest("SHA1", chain);  // over 60 bytes

  ovix_DigestRandom__ref r = make<ovix_DigestRandom>(42);
  for (int i = 0; i < 4; ++i) r->nextLong();
  EXPECT_EQ(bigEndianLong(block2, 12), r->nextLong());
  EXPECT_EQ(bigEndianLong(block3, 0), r->nextLong());
}

TEST(DigestRandomTest, OnlyTheLow48SeedBitsMatter) {
  ovix_DigestRandom__ref a = make<ovix_DigestRandom>(0x123456789ABCll);
  ovix_DigestRandom__ref b = make<ovix_DigestRandom>(0x7FFF123456789ABCll);
  ovix_DigestRandom__ref c = make<ovix_DigestRandom>(0x123456789ABDll);
  bool negativeSeen = false;
  for (int i = 0; i < 40; ++i) {
    const jlong v = a->nextLong();
    EXPECT_EQ(v, b->nextLong());
    EXPECT_NE(v, c->nextLong());
    negativeSeen |= v < 0;
  }
  EXPECT_TRUE(negativeSeen);
}

TEST(DigestRandomTest, NextBytesFollowsTheSameStream) {
  const Bytes stream = expectedStream(7, 64);
  ovix_DigestRandom__ref r = make<ovix_DigestRandom>(7);
  byte__array__ref out = newByteArray(64);
  r->nextBytes(out, 0, 0);
  r->nextBytes(out, 0, 3);
  r->nextBytes(out, 3, 17);  // ends exactly on a block boundary
  r->nextBytes(out, 20, 44);
  EXPECT_EQ(toHex(stream), toHex(bytesOf(out)));
  EXPECT_THROW(r->nextBytes(out, 60, 5), java_lang_IndexOutOfBoundsException__ref);
}

}  // namespace
