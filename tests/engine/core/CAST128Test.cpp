// CAST-128 against RFC 2144's vectors and against nettle for random keys and data.
#include <gtest/gtest.h>
#include <nettle/cast128.h>

#include <random>

#include "engine/core/CAST128.h"
#include "runtime/Exceptions.h"
#include "tests/engine/core/CryptoTestUtil.h"

namespace {

using namespace crypto_test;

const Bytes kPlain = fromHex("0123456789ABCDEF");

// Sizes the output with getOutputSize, which rounds up to whole eight-byte blocks, so a partial
// last block has room for its padding.
Bytes encryptAll(const Bytes& key, const Bytes& data) {
  ovix_CAST128__ref cipher = make<ovix_CAST128>(byteArrayOf(key));
  byte__array__ref out = newByteArray(ovix_CAST128::getOutputSize(static_cast<jint>(data.size())));
  cipher->encrypt(byteArrayOf(data), 0, static_cast<jint>(data.size()), out, 0);
  return bytesOf(out);
}

// Deciphers whole blocks only: the output is the input length rounded down to a multiple of 8, so
// 13 bytes give 8.
Bytes decryptAll(const Bytes& key, const Bytes& data) {
  ovix_CAST128__ref cipher = make<ovix_CAST128>(byteArrayOf(key));
  byte__array__ref out = newByteArray(static_cast<jint>(data.size()) / 8 * 8);
  cipher->decrypt(byteArrayOf(data), 0, static_cast<jint>(data.size()), out, 0);
  return bytesOf(out);
}

TEST(CAST128Test, SingleBlockVectorsOfTheRfc) {
  struct Case {
    const char* key;
    const char* cipher;
  };
  const Case cases[] = {
      {"01 23 45 67 12 34 56 78 23 45 67 89 34 56 78 9A", "23 8B 4F E5 84 7E 44 B2"},
      {"01 23 45 67 12 34 56 78 23 45", "EB 6A 71 1A 2C 02 27 1B"},
      {"01 23 45 67 12", "7A C8 16 D1 6E 9B 30 2E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Compared as hex so that a mismatch prints readable bytes; fromHex skips the spaces that
    // group the digits.
    EXPECT_EQ(toHex(fromHex(c.cipher)), toHex(encryptAll(fromHex(c.key), kPlain)));
    EXPECT_EQ(toHex(kPlain), toHex(decryptAll(fromHex(c.key), fromHex(c.cipher))));
  }
}

TEST(CAST128Test, KeyLengthsAndRounds) {
  // Pairs of key length and expected rounds: keys of up to ten bytes run 12 rounds, longer ones
  // 16.
  const std::pair<int, jint> accepted[] = {{5, 12}, {10, 12}, {11, 16}, {16, 16}};
  for (auto [length, rounds] : accepted) {
    EXPECT_EQ(rounds, make<ovix_CAST128>(newByteArray(length))->rounds) << length;
  }
  // Lengths 0 and 4 fall below the five-byte minimum, and 17 is above the sixteen-byte maximum.
  for (int length : {0, 4, 17}) {
    EXPECT_THROW(make<ovix_CAST128>(newByteArray(length)), java_lang_IllegalArgumentException__ref)
        << length;
  }
  // A null key must raise IllegalArgumentException carrying a message; reaching ADD_FAILURE means
  // construction succeeded.
  try {
    make<ovix_CAST128>(nullptr);
    ADD_FAILURE() << "a null key was accepted";
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    EXPECT_TRUE(e->getMessage());
  }
  // The same ten bytes padded to sixteen run sixteen rounds and encipher differently.
  const Bytes ten = fromHex("0123456712345678 2345");
  Bytes sixteen = ten;
  sixteen.resize(16, 0);
  EXPECT_NE(encryptAll(ten, kPlain), encryptAll(sixteen, kPlain));
}

TEST(CAST128Test, LastPartialBlockIsPaddedWithZeros) {
  const Bytes key = fromHex("00112233445566778899AABBCCDDEEFF");
  Bytes data(13);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(0xA0 + i);
  const Bytes cipher = encryptAll(key, data);
  ASSERT_EQ(16u, cipher.size());
  // Each block is enciphered on its own, with no chaining: the first output block equals that of
  // the first eight bytes alone, and the second equals that of the last five bytes padded with
  // three zeros.
  EXPECT_EQ(encryptAll(key, Bytes(data.begin(), data.begin() + 8)),
            Bytes(cipher.begin(), cipher.begin() + 8));
  Bytes padded(data.begin() + 8, data.end());
  padded.resize(8, 0);
  EXPECT_EQ(encryptAll(key, padded), Bytes(cipher.begin() + 8, cipher.end()));

  Bytes expected = data;
  expected.resize(16, 0);
  // Deciphering the two blocks gives back the 13 bytes followed by the three zero pad bytes.
  EXPECT_EQ(expected, decryptAll(key, cipher));

  // Deciphering 13 bytes writes one block and leaves the rest of the output alone.
  ovix_CAST128__ref c = make<ovix_CAST128>(byteArrayOf(key));
  byte__array__ref out = byteArrayOf(Bytes(16, 0x55));
  c->decrypt(byteArrayOf(cipher), 0, 13, out, 0);
  EXPECT_EQ(Bytes(data.begin(), data.begin() + 8), bytesOf(out, 0, 8));
  EXPECT_EQ(Bytes(8, 0x55), bytesOf(out, 8, 8));
}

TEST(CAST128Test, OutputSizeRoundsUpToWholeBlocks) {
  // Input lengths paired with output sizes: zero stays zero, and anything else rounds up to a
  // multiple of 8.
  const std::pair<jint, jint> table[] = {{0, 0}, {1, 8}, {8, 8}, {9, 16}};
  for (auto [length, size] : table) EXPECT_EQ(size, ovix_CAST128::getOutputSize(length));
}

TEST(CAST128Test, InPlaceMatchesSeparateArraysAtAnOffset) {
  const Bytes key = fromHex("0F1E2D3C4B5A6978");
  // Three leading bytes put the plaintext at an offset, and its 21 bytes need 24 bytes of output.
  Bytes data(3 + 21);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 37);
  ovix_CAST128__ref c = make<ovix_CAST128>(byteArrayOf(key));
  byte__array__ref separate = newByteArray(24);
  c->encrypt(byteArrayOf(data), 3, 21, separate, 0);

  Bytes room = data;
  // The in-place array needs room for the padded 24 bytes after the offset.
  room.resize(3 + 24, 0);
  byte__array__ref inPlace = byteArrayOf(room);
  // Input and output are the same array at the same offset, and the result must equal the run with
  // separate arrays.
  c->encrypt(inPlace, 3, 21, inPlace, 3);
  EXPECT_EQ(bytesOf(separate), bytesOf(inPlace, 3, 24));
  c->decrypt(inPlace, 3, 24, inPlace, 3);
  EXPECT_EQ(Bytes(data.begin() + 3, data.end()), bytesOf(inPlace, 3, 21));
}

// Each call breaks one bound: an output too small for the padded length, an input range past the
// end, a negative length, a decrypt output shorter than one block, and a null input.
TEST(CAST128Test, RangesOutsideTheArraysThrow) {
  ovix_CAST128__ref c = make<ovix_CAST128>(newByteArray(16));
  byte__array__ref in = newByteArray(13), out = newByteArray(15);
  EXPECT_THROW(c->encrypt(in, 0, 13, out, 0), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(c->encrypt(in, 1, 13, newByteArray(16), 0),
               java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(c->encrypt(in, 0, -1, out, 0), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(c->decrypt(in, 0, 13, newByteArray(7), 0), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(c->decrypt(nullptr, 0, 8, out, 0), java_lang_IndexOutOfBoundsException__ref);
  // The failing calls that were given out wrote nothing to it, so their checks run before any
  // block is produced.
  EXPECT_EQ(Bytes(15, 0), bytesOf(out));
}

TEST(CAST128Test, MatchesNettleForRandomKeysAndData) {
  // Key lengths run from 5 to 16, and the data is 0 to 64 bytes in whole blocks, so nettle needs
  // no padding.
  std::mt19937_64 rng(0xCA57128);
  for (int i = 0; i < 300; ++i) {
    Bytes key(5 + rng() % 12), data(8 * (rng() % 9));
    for (auto& b : key) b = static_cast<uint8_t>(rng());
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    cast128_ctx ctx;
    cast5_set_key(&ctx, key.size(), key.data());
    Bytes expected(data.size());
    cast128_encrypt(&ctx, data.size(), expected.data(), data.data());
    SCOPED_TRACE(toHex(key));
    ASSERT_EQ(toHex(expected), toHex(encryptAll(key, data)));
    ASSERT_EQ(toHex(data), toHex(decryptAll(key, expected)));
  }
}

}  // namespace
