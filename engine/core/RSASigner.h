// RSA public keys and the RSASSA-PKCS1-v1_5 signature check (RFC 8017). The system holds
// no private key: the signer only verifies.
#pragma once

#include "engine/core/Signer.h"

struct ovix_RSAPublicKey : java_lang_Object {
  OVIX_CLASS(ovix_RSAPublicKey, java_lang_Object)

  ovix_RSAPublicKey(const java_math_BigInteger__ref& modulus,
                    const java_math_BigInteger__ref& exponent);
  ~ovix_RSAPublicKey() override;

  const java_math_BigInteger__ref& getModulus() const { return modulus; }
  const java_math_BigInteger__ref& getExponent() const { return exponent; }

  java_math_BigInteger__ref modulus;
  java_math_BigInteger__ref exponent;
};

struct ovix_RSASigner : ovix_Signer {
  OVIX_CLASS(ovix_RSASigner, ovix_Signer)

  // Takes the digest over and chooses the DigestInfo prefix by the digest's algorithm
  // name; a null digest or a name without a prefix throws IllegalArgumentException. The
  // key may be null: every verification then fails.
  ovix_RSASigner(const ovix_MessageDigest__ref& digest, const ovix_RSAPublicKey__ref& key);
  ~ovix_RSASigner() override;

  static void clinit();  // builds the prefix table

  // k, the length of a signature in bytes; 0 without a key.
  jint getSize() override;
  jint getBlockSize() { return getSize(); }
  void update(const byte__array__ref& buffer, jint offset, jint length) override;
  // Signing needs a private key: always throws IllegalStateException.
  void doFinal(const byte__array__ref& out, jint offset) override;
  // True when signature is a valid signature of the message absorbed. The digest is
  // finished and reset whatever the outcome; a missing or unusable key, a signature of
  // the wrong length, one not below the modulus and a key too short for the digest all
  // give false.
  bool verify(const byte__array__ref& signature) override;
  using ovix_Signer::doFinal;
  using ovix_Signer::update;

  // The DigestInfo prefix of the algorithm name; IllegalArgumentException when none.
  static byte__array__ref prefixFor(const ovix_MessageDigest__ref& digest);
  // 0x00 0x01, 0xFF padding, 0x00, prefix, hash in k bytes; IllegalArgumentException
  // when k is too short for prefix, hash and 11 bytes.
  static byte__array__ref encodeBlock(const byte__array__ref& prefix, const byte__array__ref& hash,
                                      jint k);
  static byte__array__ref publicOp(const byte__array__ref& signature,
                                   const ovix_RSAPublicKey__ref& key);
  // bytes^exponent mod modulus as exactly (bit length of modulus + 7) / 8 bytes; throws
  // IllegalStateException when the bytes as a number are not below the modulus.
  static byte__array__ref modPow(const byte__array__ref& bytes,
                                 const java_math_BigInteger__ref& modulus,
                                 const java_math_BigInteger__ref& exponent);

  // RFC 8017's DigestInfo prefixes.
  static StaticRef<byte__array__ref> prefixMD2, prefixMD5, prefixSHA1, prefixSHA256, prefixSHA384,
      prefixSHA512;

  ovix_MessageDigest__ref digest;
  byte__array__ref prefix;
  ovix_RSAPublicKey__ref key;

 private:
  void init(const ovix_MessageDigest__ref& digest, const ovix_RSAPublicKey__ref& key);
};
