// HMAC against RFC 4231 (SHA-256) and RFC 2202 (SHA-1), and against OpenSSL for keys
// around the block length.
#include <gtest/gtest.h>
#include <openssl/hmac.h>

#include "engine/core/HMac.h"
#include "engine/core/MessageDigest.h"
#include "runtime/Exceptions.h"
#include "tests/engine/core/CryptoTestUtil.h"

namespace {

using namespace crypto_test;

// HMAC-SHA256 on a fresh digest, with the key copied into a Java byte array.
ovix_HMac__ref hmacSha256(const Bytes& key) {
  return make<ovix_HMac>(make<ovix_SHA256Digest>(), byteArrayOf(key));
}

// One update, then doFinal, whose result is turned back into a byte vector.
Bytes mac(const ovix_HMac__ref& h, const Bytes& message) {
  h->update(byteArrayOf(message));
  return bytesOf(h->doFinal());
}

// The string's bytes, without the terminating zero.
Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

Bytes opensslHmac(const EVP_MD* md, const Bytes& key, const Bytes& message) {
  // Reference MAC from OpenSSL's one-shot HMAC. For an empty key, a pointer to a local byte is
  // passed with length 0, so OpenSSL never gets the vector's pointer for an empty key. The output
  // is sized for the largest digest and cut to the n bytes written.
  const uint8_t none = 0;
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int n = 0;
  HMAC(md, key.empty() ? &none : key.data(), static_cast<int>(key.size()), message.data(),
       message.size(), out.data(), &n);
  out.resize(n);
  return out;
}

TEST(HMacTest, Rfc4231TestCases) {
  struct Case {
    Bytes key;
    Bytes data;
    const char* mac;
  };
  // Key of the fourth case: the bytes 1 to 25.
  Bytes key4;
  for (int i = 1; i <= 25; ++i) key4.push_back(static_cast<uint8_t>(i));
  const Case cases[] = {
      {Bytes(20, 0x0b), text("Hi There"),
       "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
      {text("Jefe"), text("what do ya want for nothing?"),
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Bytes(20, 0xaa), Bytes(50, 0xdd),
       "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
      {key4, Bytes(50, 0xcd), "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
      // Published cut to 128 bits: the first 16 bytes must match.
      {Bytes(20, 0x0c), text("Test With Truncation"), "a3b6167473100ee06e0c796c2955552b"},
      {Bytes(131, 0xaa), text("Test Using Larger Than Block-Size Key - Hash Key First"),
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
      {Bytes(131, 0xaa),
       text("This is a test using a larger than block-size key and a larger than block-size "
            "data. The key needs to be hashed before being used by the HMAC algorithm."),
       "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
  };
  // Only the expected hex length is compared, so the truncated case checks 32 hex digits (16
  // bytes), while the ASSERT still requires the full 32-byte MAC.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mac);
    const Bytes m = mac(hmacSha256(c.key), c.data);
    ASSERT_EQ(32u, m.size());
    EXPECT_EQ(c.mac, toHex(m).substr(0, std::strlen(c.mac)));
  }
  // Same key as the first case, under SHA-1: a 20-byte MAC.
  ovix_HMac__ref sha1 = make<ovix_HMac>(make<ovix_SHA1Digest>(), byteArrayOf(Bytes(20, 0x0b)));
  EXPECT_EQ(20, sha1->getMacSize());
  EXPECT_EQ("b617318655057264e28bc0b6fb378c8ef146be00", toHex(mac(sha1, text("Hi There"))));
}

TEST(HMacTest, KeysAroundTheBlockLengthMatchOpenSSL) {
  const Bytes message = text("the same message under every key");
  // SHA-256 hashes 64-byte blocks, so these lengths cover an empty key and keys shorter than,
  // equal to and longer than a block. Key bytes are i*13+5 cut to 8 bits; for example, i=20 gives
  // 265, stored as 9.
  for (size_t length : {0, 1, 32, 63, 64, 65, 200}) {
    Bytes key(length);
    for (size_t i = 0; i < length; ++i) key[i] = static_cast<uint8_t>(i * 13 + 5);
    SCOPED_TRACE(length);
    EXPECT_EQ(toHex(opensslHmac(EVP_sha256(), key, message)), toHex(mac(hmacSha256(key), message)));
  }
}

TEST(HMacTest, ReuseGivesTheSameMacsAsFreshObjects) {
  const Bytes key = text("key");
  ovix_HMac__ref h = hmacSha256(key);
  // Each doFinal resets the MAC, so reusing h gives the same result as a fresh object.
  EXPECT_EQ(mac(hmacSha256(key), text("first")), mac(h, text("first")));
  EXPECT_EQ(mac(hmacSha256(key), text("second")), mac(h, text("second")));
  // Finishing twice: the second time is the MAC of the empty message.
  h->update(byteArrayOfText("x"));
  h->doFinal();
  EXPECT_EQ(toHex(opensslHmac(EVP_sha256(), key, {})), toHex(bytesOf(h->doFinal())));
  // doFinal writes at an offset and nowhere else; a short output throws.
  byte__array__ref out = byteArrayOf(Bytes(36, 0x77));
  // With 36 bytes and offset 2, the MAC fills indices 2 to 33, so indices 1 and 34 are the
  // neighbours that must keep 0x77; 31 bytes at offset 0 cannot hold 32.
  h->doFinal(out, 2);
  EXPECT_EQ(bytesOf(out, 2, 32), opensslHmac(EVP_sha256(), key, {}));
  EXPECT_EQ(0x77, static_cast<uint8_t>(out->data[1]));
  EXPECT_EQ(0x77, static_cast<uint8_t>(out->data[34]));
  EXPECT_THROW(h->doFinal(newByteArray(31), 0), java_lang_IndexOutOfBoundsException__ref);
}

TEST(HMacTest, VerifyAcceptsOnlyTheExactMac) {
  const Bytes key = text("verify key"), message = text("payload");
  const Bytes right = opensslHmac(EVP_sha256(), key, message);
  ovix_HMac__ref h = hmacSha256(key);
  // Each call feeds the message anew before verify; the final check shows that h is reset whatever
  // the outcome.
  auto verify = [&](const byte__array__ref& expected) {
    h->update(byteArrayOf(message));
    return h->verify(expected);
  };
  EXPECT_TRUE(verify(byteArrayOf(right)));
  // Rejected inputs: one byte short, one bit flipped in byte 17, and null.
  EXPECT_FALSE(verify(byteArrayOf(Bytes(right.begin(), right.end() - 1))));
  Bytes changed = right;
  changed[17] ^= 1;
  EXPECT_FALSE(verify(byteArrayOf(changed)));
  EXPECT_FALSE(verify(nullptr));
  EXPECT_TRUE(verify(byteArrayOf(right)));  // the failures left nothing behind
}

TEST(HMacTest, NullDigestOrKeyIsRejected) {
  // Both a null key and a null digest make the constructor throw IllegalArgumentException.
  EXPECT_THROW(make<ovix_HMac>(make<ovix_SHA256Digest>(), nullptr),
               java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(make<ovix_HMac>(nullptr, newByteArray(4)), java_lang_IllegalArgumentException__ref);
}

}  // namespace
