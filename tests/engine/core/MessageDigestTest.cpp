// SHA-1 and SHA-256 against the published examples and against OpenSSL over the block
// boundaries, fed whole, byte by byte and in pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>

#include "engine/core/MessageDigest.h"
#include "engine/core/Strings.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/core/CryptoTestUtil.h"

namespace {

using namespace crypto_test;

// 56 bytes long. Padding adds a 0x80 byte and an 8-byte length, so it needs 65 bytes and the
// message takes two 64-byte blocks.
const char kTwoBlockMessage[] = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

// Pairs the name OpenSSL knows each digest by with a factory for our own, so one check can run
// over both.
struct Algorithm {
  const char* opensslName;
  ovix_MessageDigest__ref (*make)();
};
const Algorithm kAlgorithms[] = {
    {"SHA1", [] { return ovix_MessageDigest__ref(make<ovix_SHA1Digest>()); }},
    {"SHA256", [] { return ovix_MessageDigest__ref(make<ovix_SHA256Digest>()); }},
};

Bytes digestWhole(const ovix_MessageDigest__ref& d, const Bytes& data) {
  d->update(byteArrayOf(data));
  // digest finishes and resets d, so the same object can be fed again.
  return bytesOf(d->digest());
}

// Feeds one byte per call, which runs the partial-block buffer on every byte.
Bytes digestByteByByte(const ovix_MessageDigest__ref& d, const Bytes& data) {
  byte__array__ref a = byteArrayOf(data);
  for (jint i = 0; i < a->length; ++i) d->update(a, i, 1);
  return bytesOf(d->digest());
}

TEST(MessageDigestTest, PublishedExamples) {
  struct Case {
    const char* message;
    const char* sha1;
    const char* sha256;
  };
  const Case cases[] = {
      {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {kTwoBlockMessage, "84983e441c3bd26ebaae4aa1f95129e5e54670f1",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // strlen stops before the terminator, so the empty case hashes zero bytes.
    const Bytes m(c.message, c.message + std::strlen(c.message));
    EXPECT_EQ(c.sha1, toHex(digestWhole(make<ovix_SHA1Digest>(), m)));
    EXPECT_EQ(c.sha1, toHex(digestByteByByte(make<ovix_SHA1Digest>(), m)));
    EXPECT_EQ(c.sha256, toHex(digestWhole(make<ovix_SHA256Digest>(), m)));
    EXPECT_EQ(c.sha256, toHex(digestByteByByte(make<ovix_SHA256Digest>(), m)));
  }
}

// Every length around the block boundaries, fed whole, byte by byte and in random
// pieces from offsets inside a larger array.
void expectBoundaryLengthsMatchOpenSSL(const Algorithm& alg) {
  // A fixed seed, so every run hashes the same data.
  std::mt19937_64 rng(0xD16E57);
  ovix_MessageDigest__ref d = alg.make();  // one object, reset by every finish
  // 55 is the longest message whose padding fits in its last block (55 + 1 + 8 = 64), while 56 and
  // 57 spill into another block. 119 and 120 are the same edge one block later, and 63, 64, 65,
  // 127, 128 and 129 sit on the block borders.
  for (size_t n : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 200, 1000}) {
    Bytes data(n);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    SCOPED_TRACE(testing::Message() << alg.opensslName << " length " << n);
    const std::string expected = toHex(opensslDigest(alg.opensslName, data));
    EXPECT_EQ(expected, toHex(digestWhole(d, data)));
    EXPECT_EQ(expected, toHex(digestByteByByte(d, data)));
    // Random pieces, each from an offset inside a larger array.
    byte__array__ref a = byteArrayOf(data);
    for (size_t at = 0; at < n;) {
      // rng() % 150 can be 0, so zero-length updates are fed as well; the min keeps the last piece
      // inside the data.
      const size_t piece = std::min<size_t>(n - at, rng() % 150);
      d->update(a, static_cast<jint>(at), static_cast<jint>(piece));
      at += piece;
    }
    EXPECT_EQ(expected, toHex(bytesOf(d->digest())));
  }
}

TEST(MessageDigestTest, LengthsAroundTheBlockBoundariesMatchOpenSSL) {
  for (const Algorithm& alg : kAlgorithms) expectBoundaryLengthsMatchOpenSSL(alg);
}

// Chooses the SHA-256 compression for one scope.
class HardwareScope {
 public:
  // allowHardware returns the earlier setting, and the destructor restores it even when a failed
  // assertion leaves the scope early.
  explicit HardwareScope(bool allow) : previous_(ovix_SHA256Digest::allowHardware(allow)) {}
  ~HardwareScope() { ovix_SHA256Digest::allowHardware(previous_); }

 private:
  bool previous_;
};

TEST(MessageDigestTest, PortableAndHardwareSha256BothMatchOpenSSL) {
  if (!ovix_SHA256Digest::hardwareAvailable()) {
    std::cout << "this CPU has no SHA extensions: only the portable compression runs\n";
  }
  // Each pass runs under its own setting, and the scope ends before the next pass begins.
  for (bool hardware : {false, true}) {
    SCOPED_TRACE(hardware ? "hardware allowed" : "portable");
    HardwareScope scope(hardware);
    expectBoundaryLengthsMatchOpenSSL(kAlgorithms[1]);
    // Many blocks in one call, from an odd offset.
    Bytes data(64 * 97 + 13);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 167 + (i >> 7));
    ovix_SHA256Digest__ref d = make<ovix_SHA256Digest>();
    // From offset 3 the call takes 6218 bytes: 97 whole blocks in one call, plus 10 bytes left
    // buffered for digest.
    d->update(byteArrayOf(data), 3, static_cast<jint>(data.size() - 3));
    EXPECT_EQ(toHex(opensslDigest("SHA256", Bytes(data.begin() + 3, data.end()))),
              toHex(bytesOf(d->digest())));
  }
  // The two keep the chaining values alike, so a message may change path between blocks.
  Bytes data(64 * 9 + 5);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i ^ (i >> 3));
  byte__array__ref a = byteArrayOf(data);
  ovix_SHA256Digest__ref d = make<ovix_SHA256Digest>();
  for (jint at = 0, piece = 0; at < a->length; at += piece) {
    // Hardware is allowed only for pieces that start at a multiple of 128, and every piece but the
    // last is one 64-byte block, so the path alternates block by block. The scope is left at the
    // end of each piece.
    HardwareScope scope(at % 128 == 0);
    piece = std::min<jint>(64, a->length - at);
    d->update(a, at, piece);
  }
  EXPECT_EQ(toHex(opensslDigest("SHA256", data)), toHex(bytesOf(d->digest())));
}

TEST(MessageDigestTest, FinishingResetsAndDigestGivesNewArrays) {
  for (const Algorithm& alg : kAlgorithms) {
    ovix_MessageDigest__ref d = alg.make();
    d->update(byteArrayOfText("abc"));
    byte__array__ref first = d->digest();
    // The first digest reset d, so the second is the digest of no input, and it comes in a new
    // array.
    byte__array__ref second = d->digest();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(d->getDigestSize(), first->length);
    EXPECT_EQ(toHex(opensslDigest(alg.opensslName, {})), toHex(bytesOf(second)));
    // doFinal writes at an offset and nowhere else.
    byte__array__ref out = byteArrayOf(Bytes(d->getDigestSize() + 4, 0xEE));
    // d is fresh again, so doFinal writes the empty-input digest into out[2 .. size + 1]. Since
    // out holds size + 4 bytes, index 1 and index size + 2 must keep their 0xEE.
    d->doFinal(out, 2);
    EXPECT_EQ(0xEE, static_cast<uint8_t>(out->data[1]));
    EXPECT_EQ(0xEE, static_cast<uint8_t>(out->data[out->length - 2]));
    EXPECT_EQ(bytesOf(second), bytesOf(out, 2, d->getDigestSize()));
    EXPECT_EQ(64, d->getBlockLength());
  }
  EXPECT_EQ(20, make<ovix_SHA1Digest>()->getDigestSize());
  EXPECT_EQ(32, make<ovix_SHA256Digest>()->getDigestSize());
  // The names are shared constants and are compared by identity.
  EXPECT_EQ(strings::algorithmSha1.get(), make<ovix_SHA1Digest>()->getAlgorithmName().get());
  EXPECT_EQ(strings::algorithmSha256.get(), make<ovix_SHA256Digest>()->getAlgorithmName().get());
}

TEST(MessageDigestTest, CopyFromTakesTheUnfinishedStateAndLeavesTheSourceAlone) {
  Bytes data(150);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7 + 1);
  byte__array__ref a = byteArrayOf(data);
  ovix_SHA1Digest__ref source = make<ovix_SHA1Digest>();
  source->update(a, 0, 100);  // one block and 36 bytes of the next
  ovix_SHA1Digest__ref copy = make<ovix_SHA1Digest>();
  copy->update(a, 0, 77);  // state that the copy must replace
  // copyFrom takes over the source's unfinished state and discards the 77 bytes the copy had taken
  // in.
  copy->copyFrom(source);
  EXPECT_EQ(toHex(opensslDigest("SHA1", Bytes(data.begin(), data.begin() + 100))),
            toHex(bytesOf(copy->digest())));
  // The source carries on to 150 bytes, untouched by the copy or by the copy's digest.
  source->update(a, 100, 50);
  EXPECT_EQ(toHex(opensslDigest("SHA1", data)), toHex(bytesOf(source->digest())));
  // The copy was reset by its digest, so copying from itself keeps an empty state and gives the
  // empty-input digest.
  copy->copyFrom(copy);
  EXPECT_EQ(toHex(opensslDigest("SHA1", {})), toHex(bytesOf(copy->digest())));
}

TEST(MessageDigestTest, MessagesOf256MiBAndMoreGetTheirTrueLength) {
  // A 32-bit byte count times 8 wraps at 2^29 bytes and a 32-bit bit length at 2^28:
  // 2^28 + 3 bytes would get the wrong length field with either.
  const jint chunk = 1 << 20;
  byte__array__ref a = newByteArray(chunk);
  for (jint i = 0; i < chunk; ++i) a->data[i] = static_cast<jbyte>(i * 31 + (i >> 9));
  ovix_SHA256Digest__ref ours = make<ovix_SHA256Digest>();
  EVP_MD_CTX* theirs = EVP_MD_CTX_new();
  EVP_DigestInit_ex(theirs, EVP_sha256(), nullptr);
  // 256 chunks of 2^20 bytes make 2^28 bytes, fed alike to both digests.
  for (int i = 0; i < 256; ++i) {
    ours->update(a, 0, chunk);
    EVP_DigestUpdate(theirs, a->data, static_cast<size_t>(chunk));
  }
  // Three more bytes from offset 5 make the length 2^28 + 3.
  ours->update(a, 5, 3);
  EVP_DigestUpdate(theirs, a->data + 5, 3);
  Bytes expected(32);
  EVP_DigestFinal_ex(theirs, expected.data(), nullptr);
  EVP_MD_CTX_free(theirs);
  EXPECT_EQ(toHex(expected), toHex(bytesOf(ours->digest())));
}

TEST(MessageDigestTest, RangesOutsideTheArraysThrow) {
  ovix_SHA256Digest__ref d = make<ovix_SHA256Digest>();
  byte__array__ref a = newByteArray(10);
  // 5 + 6 runs past the 10-byte end; negative offsets and lengths are refused too.
  EXPECT_THROW(d->update(a, 5, 6), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(d->update(a, -1, 2), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(d->update(a, 0, -1), java_lang_IndexOutOfBoundsException__ref);
  // A null array throws the same index exception.
  EXPECT_THROW(d->update(nullptr), java_lang_IndexOutOfBoundsException__ref);
  // 9 plus 32 digest bytes need 41 bytes, one more than the 40 given.
  EXPECT_THROW(d->doFinal(newByteArray(40), 9), java_lang_IndexOutOfBoundsException__ref);
  // Nothing was absorbed or finished by the failed calls.
  EXPECT_EQ(toHex(opensslDigest("SHA256", {})), toHex(bytesOf(d->digest())));
}

}  // namespace
