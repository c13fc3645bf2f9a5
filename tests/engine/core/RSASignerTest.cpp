// RSA signature checks against signatures that OpenSSL makes in the test with keys it
// generates at run time.
#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/rsa.h>

#include "engine/core/MessageDigest.h"
#include "engine/core/RSASigner.h"
#include "runtime/BigInteger.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/core/CryptoTestUtil.h"

namespace {

using namespace crypto_test;
using Big = java_math_BigInteger;

// Reads one RSA parameter of key as unsigned big-endian bytes, BN_num_bytes long, so there is no
// leading zero byte.
Bytes bignumBytes(EVP_PKEY* key, const char* param) {
  BIGNUM* bn = nullptr;
  EVP_PKEY_get_bn_param(key, param, &bn);
  Bytes out(static_cast<size_t>(BN_num_bytes(bn)));
  BN_bn2bin(bn, out.data());
  BN_free(bn);
  return out;
}

// Signs message with OpenSSL's default RSA padding. The buffer starts at the key's maximum
// signature size and is cut to the length EVP_DigestSign writes back into n.
Bytes sign(EVP_PKEY* key, const EVP_MD* md, const Bytes& message) {
  EVP_MD_CTX* ctx = EVP_MD_CTX_new();
  EVP_DigestSignInit(ctx, nullptr, md, nullptr, key);
  size_t n = static_cast<size_t>(EVP_PKEY_get_size(key));
  Bytes sig(n);
  EVP_DigestSign(ctx, sig.data(), &n, message.data(), message.size());
  EVP_MD_CTX_free(ctx);
  sig.resize(n);
  return sig;
}

// Sign 1 makes each value positive even when its top byte has the high bit set.
ovix_RSAPublicKey__ref keyFrom(const Bytes& n, const Bytes& e) {
  return make<ovix_RSAPublicKey>(Big::fromSignMagnitude(1, byteArrayOf(n)),
                                 Big::fromSignMagnitude(1, byteArrayOf(e)));
}

// These are the bytes of s without the terminating zero.
Bytes text(const char* s) { return Bytes(s, s + std::strlen(s)); }

class RSASignerTest : public testing::Test {
 protected:
  // The keys are made once and shared by every test in the suite, then freed in TearDownTestSuite.
  static void SetUpTestSuite() {
    key1024 = EVP_RSA_gen(1024);
    key2048 = EVP_RSA_gen(2048);
    ASSERT_TRUE(key1024 && key2048);
  }
  static void TearDownTestSuite() {
    EVP_PKEY_free(key1024);
    EVP_PKEY_free(key2048);
  }

  static ovix_RSAPublicKey__ref publicKey(EVP_PKEY* k) {
    return keyFrom(bignumBytes(k, OSSL_PKEY_PARAM_RSA_N), bignumBytes(k, OSSL_PKEY_PARAM_RSA_E));
  }
  static ovix_RSASigner__ref sha256Signer(EVP_PKEY* k) {
    return make<ovix_RSASigner>(make<ovix_SHA256Digest>(), publicKey(k));
  }
  // Feeds the whole message, then checks it. The same signer is reused across calls, so each check
  // relies on verify leaving the digest empty afterwards, which EveryOutcomeResetsTheDigest tests.
  static bool verify(const ovix_RSASigner__ref& s, const Bytes& message, const Bytes& sig) {
    s->update(byteArrayOf(message));
    return s->verify(byteArrayOf(sig));
  }

  static EVP_PKEY* key1024;
  static EVP_PKEY* key2048;
};
EVP_PKEY* RSASignerTest::key1024 = nullptr;
EVP_PKEY* RSASignerTest::key2048 = nullptr;

TEST_F(RSASignerTest, AcceptsValidSignaturesAndRejectsAnyChange) {
  const Bytes message = text("a signed reply of the web service");
  for (EVP_PKEY* k : {key1024, key2048}) {
    const jint bytes = EVP_PKEY_get_size(k);
    SCOPED_TRACE(bytes);
    ovix_RSASigner__ref s = sha256Signer(k);
    // The block size is the modulus length k in bytes, 128 or 256, and OpenSSL's signature has
    // exactly k bytes.
    EXPECT_EQ(bytes, s->getBlockSize());
    const Bytes sig = sign(k, EVP_sha256(), message);
    ASSERT_EQ(static_cast<size_t>(bytes), sig.size());
    EXPECT_TRUE(verify(s, message, sig));

    Bytes otherMessage = message;
    // Flips one bit of the fourth message byte.
    otherMessage[3] ^= 0x20;
    EXPECT_FALSE(verify(s, otherMessage, sig));
    Bytes otherSig = sig;
    otherSig[bytes / 2] ^= 0x01;
    EXPECT_FALSE(verify(s, message, otherSig));
    // A signature must be exactly k bytes. One byte short is rejected, and so is one byte longer
    // with a leading zero that keeps the same value.
    EXPECT_FALSE(verify(s, message, Bytes(sig.begin() + 1, sig.end())));
    Bytes longer = sig;
    longer.insert(longer.begin(), 0);
    EXPECT_FALSE(verify(s, message, longer));
    // Not below the modulus: rejected, not thrown.
    EXPECT_FALSE(verify(s, message, Bytes(sig.size(), 0xFF)));
    EXPECT_FALSE(verify(s, message, {}));
    // A null signature fails, and the valid check after it passes only if that failure also
    // cleared the digest.
    s->update(byteArrayOf(message));
    EXPECT_FALSE(s->verify(nullptr));
    EXPECT_TRUE(verify(s, message, sig));
  }
}

TEST_F(RSASignerTest, SignatureWithLeadingZeroByteVerifiesAtFullLength) {
  ovix_RSASigner__ref s = sha256Signer(key1024);
  // About one signature in 128 to 256 starts with a zero byte; the bound is far above.
  for (int i = 0; i < 5000; ++i) {
    const Bytes message = text(("message " + std::to_string(i)).c_str());
    const Bytes sig = sign(key1024, EVP_sha256(), message);
    // Messages are signed until one signature starts with a zero byte; the test ends on the first
    // such signature.
    if (sig[0] != 0) continue;
    EXPECT_TRUE(verify(s, message, sig));
    EXPECT_FALSE(verify(s, message, Bytes(sig.begin() + 1, sig.end())));
    return;
  }
  FAIL() << "no signature with a leading zero byte";
}

TEST_F(RSASignerTest, EveryOutcomeResetsTheDigest) {
  const Bytes message = text("the next message");
  const Bytes sig = sign(key2048, EVP_sha256(), message);
  ovix_RSASigner__ref s = sha256Signer(key2048);
  // Each bad signature fails at a different point: wrong length, a value not below the modulus,
  // and a value of the right length below it. The valid check after each one shows the junk
  // message was discarded.
  const Bytes failures[] = {Bytes(sig.begin() + 1, sig.end()), Bytes(sig.size(), 0xFF),
                            Bytes(sig.size(), 0x01)};
  for (const Bytes& bad : failures) {
    EXPECT_FALSE(verify(s, text("junk that must not stay in the digest"), bad));
    EXPECT_TRUE(verify(s, message, sig));
  }
  // Without a key every check fails, and the digest still starts over.
  ovix_RSASigner__ref keyless = make<ovix_RSASigner>(make<ovix_SHA256Digest>(), nullptr);
  // A signer without a key reports block size 0.
  EXPECT_EQ(0, keyless->getBlockSize());
  EXPECT_FALSE(verify(keyless, message, sig));
  // Setting the key field afterwards is enough, because the key is read when verify runs.
  keyless->key = publicKey(key2048);
  EXPECT_TRUE(verify(keyless, message, sig));
}

TEST_F(RSASignerTest, Sha1SignaturesUseTheShortPrefix) {
  const Bytes message = text("signed with SHA-1");
  ovix_RSASigner__ref s = make<ovix_RSASigner>(make<ovix_SHA1Digest>(), publicKey(key1024));
  // The SHA-1 DigestInfo prefix is 15 bytes. A SHA-256 signature, with its own prefix and hash,
  // does not verify under it.
  EXPECT_EQ(15, s->prefix->length);
  EXPECT_TRUE(verify(s, message, sign(key1024, EVP_sha1(), message)));
  EXPECT_FALSE(verify(s, message, sign(key1024, EVP_sha256(), message)));
}

// A digest whose name has no DigestInfo prefix.
struct UnknownDigest : ovix_SHA256Digest {
  // The prefix is looked up by the name the digest reports, so this name leaves no prefix to find.
  java_lang_String__ref getAlgorithmName() override { return jstr(u"SHA-224"); }
};

TEST_F(RSASignerTest, DigestWithoutPrefixIsRejected) {
  // The digest is passed as the base ovix_MessageDigest__ref built from the raw object. A null
  // digest is refused the same way.
  EXPECT_THROW(make<ovix_RSASigner>(ovix_MessageDigest__ref(make<UnknownDigest>().object),
                                    publicKey(key1024)),
               java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(make<ovix_RSASigner>(nullptr, publicKey(key1024)),
               java_lang_IllegalArgumentException__ref);
}

TEST_F(RSASignerTest, UnusableKeysFailWithoutThrowing) {
  const Bytes e = {0x01, 0x00, 0x01};
  // 488 bits: k = 61 bytes, one short of a SHA-256 block with its prefix and padding.
  Bytes shortModulus(61, 0);
  // 0x80 sets the top bit, so the modulus fills all 61 bytes; the low 0x01 makes it odd.
  shortModulus[0] = 0x80;
  shortModulus[60] = 0x01;
  ovix_RSASigner__ref tooShort =
      make<ovix_RSASigner>(make<ovix_SHA256Digest>(), keyFrom(shortModulus, e));
  // A SHA-256 block needs 62 bytes: 00 01, eight FF, 00, the 19-byte prefix and the 32-byte hash.
  // With only 61 bytes, verify returns false instead of throwing.
  EXPECT_EQ(61, tooShort->getBlockSize());
  EXPECT_FALSE(verify(tooShort, text("m"), Bytes(61, 0x11)));

  // These are zero and negative moduli, zero and negative exponents, and a null modulus. Each
  // gives a signer whose verify answers false.
  const java_math_BigInteger__ref bad[][2] = {
      {Big::ZERO, Big::valueOf(65537)},
      {Big::valueOf(-1000000007), Big::valueOf(3)},
      {Big::valueOf(1000000007), Big::ZERO},
      {Big::valueOf(1000000007), Big::valueOf(-3)},
      {nullptr, Big::valueOf(3)},
  };
  for (const auto& key : bad) {
    ovix_RSASigner__ref s =
        make<ovix_RSASigner>(make<ovix_SHA256Digest>(), make<ovix_RSAPublicKey>(key[0], key[1]));
    EXPECT_FALSE(verify(s, text("m"), Bytes(4, 0x01)));
  }
}

TEST_F(RSASignerTest, SigningAndTheBlockEncoding) {
  ovix_RSASigner__ref s = sha256Signer(key1024);
  // The signer holds only a public key, and doFinal throws IllegalStateException on it.
  EXPECT_THROW(s->doFinal(), java_lang_IllegalStateException__ref);

  const Bytes hash(32, 0xAB);
  // 62 is the smallest block for a SHA-256 DigestInfo: 3 marker bytes, the 8 FF bytes, 19 prefix
  // bytes and 32 hash bytes.
  const Bytes block = bytesOf(ovix_RSASigner::encodeBlock(s->prefix, byteArrayOf(hash), 62));
  // 00 01, eight FF and 00, then the prefix and the hash. (Made whole at once: GCC 12's
  // optimiser takes a fill inserted after two bytes for a copy past them.)
  Bytes expected(11, 0xFF);
  expected[0] = 0x00;
  expected[1] = 0x01;
  expected[10] = 0x00;
  expected.insert(expected.end(), s->prefix->data, s->prefix->data + s->prefix->length);
  expected.insert(expected.end(), hash.begin(), hash.end());
  EXPECT_EQ(toHex(expected), toHex(block));
  try {
    // One byte less would leave seven FF bytes, so encodeBlock throws IllegalArgumentException
    // with a message.
    ovix_RSASigner::encodeBlock(s->prefix, byteArrayOf(hash), 61);
    ADD_FAILURE() << "a 61-byte block was encoded";
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    EXPECT_TRUE(e->getMessage());
  }

  // The public operation always gives k bytes, with leading zeros where the value is
  // short: 2^3 mod 1000000007 is 8.
  const byte__array__ref y =
      ovix_RSASigner::modPow(byteArrayOf(Bytes{0x02}), Big::valueOf(1000000007), Big::valueOf(3));
  EXPECT_EQ((Bytes{0, 0, 0, 8}), bytesOf(y));
  // These four bytes are 1000000007 itself. An input not below the modulus throws
  // IllegalStateException here, whereas verify turns the same case into false.
  EXPECT_THROW(ovix_RSASigner::modPow(byteArrayOf(Bytes{0x3B, 0x9A, 0xCA, 0x07}),
                                      Big::valueOf(1000000007), Big::valueOf(3)),
               java_lang_IllegalStateException__ref);
}

}  // namespace
