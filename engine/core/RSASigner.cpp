/*
 * Checks RSA signatures. Message bytes reach the digest through update. verify finishes the
 * digest, raises the signature to the public exponent modulo the key's modulus with modPow, and
 * compares the result byte for byte with the block that encodeBlock builds from the DigestInfo
 * prefix and the hash. The prefix arrays are statics filled by clinit, and prefixFor reads them
 * when a signer is constructed, so clinit has to run first. Signing is refused.
 */
#include "engine/core/RSASigner.h"

#include <cstring>
#include <initializer_list>

#include "engine/core/ArrayUtil.h"
#include "engine/core/MessageDigest.h"
#include "runtime/BigInteger.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

// Storage for the six prefix arrays; they are empty until clinit fills them.
StaticRef<byte__array__ref> ovix_RSASigner::prefixMD2, ovix_RSASigner::prefixMD5,
    ovix_RSASigner::prefixSHA1, ovix_RSASigner::prefixSHA256, ovix_RSASigner::prefixSHA384,
    ovix_RSASigner::prefixSHA512;

namespace {

// Each int is narrowed to jbyte, so a value above 0x7F keeps its bit pattern as a negative byte:
// 0x86 becomes -122.
byte__array__ref bytesOf(std::initializer_list<int> values) {
  byte__array__ref a = newByteArray(static_cast<jint>(values.size()));
  jint i = 0;
  for (int v : values) a->data[i++] = static_cast<jbyte>(v);
  return a;
}

// A null counts as not positive, so verify rejects a key with a missing part instead of
// dereferencing it.
bool isPositive(const java_math_BigInteger__ref& v) {
  return v && v->compareTo(java_math_BigInteger::ZERO) > 0;
}

}  // namespace

ovix_RSAPublicKey::ovix_RSAPublicKey(const java_math_BigInteger__ref& n,
                                     const java_math_BigInteger__ref& e)
    : modulus(n), exponent(e) {}

ovix_RSAPublicKey::~ovix_RSAPublicKey() = default;

void ovix_RSASigner::clinit() {
  // DER of the algorithm identifier and the octet-string header before the hash.
  prefixMD2 = bytesOf({0x30, 0x20, 0x30, 0x0c, 0x06, 0x08, 0x2a, 0x86, 0x48, 0x86, 0xf7, 0x0d, 0x02,
                       0x02, 0x05, 0x00, 0x04, 0x10});
  prefixMD5 = bytesOf({0x30, 0x20, 0x30, 0x0c, 0x06, 0x08, 0x2a, 0x86, 0x48, 0x86, 0xf7, 0x0d, 0x02,
                       0x05, 0x05, 0x00, 0x04, 0x10});
  prefixSHA1 = bytesOf(
      {0x30, 0x21, 0x30, 0x09, 0x06, 0x05, 0x2b, 0x0e, 0x03, 0x02, 0x1a, 0x05, 0x00, 0x04, 0x14});
  prefixSHA256 = bytesOf({0x30, 0x31, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01, 0x65, 0x03,
                          0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20});
  prefixSHA384 = bytesOf({0x30, 0x41, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01, 0x65, 0x03,
                          0x04, 0x02, 0x02, 0x05, 0x00, 0x04, 0x30});
  prefixSHA512 = bytesOf({0x30, 0x51, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01, 0x65, 0x03,
                          0x04, 0x02, 0x03, 0x05, 0x00, 0x04, 0x40});
}

ovix_RSASigner::ovix_RSASigner(const ovix_MessageDigest__ref& d, const ovix_RSAPublicKey__ref& k) {
  init(d, k);
}

ovix_RSASigner::~ovix_RSASigner() = default;

void ovix_RSASigner::init(const ovix_MessageDigest__ref& d, const ovix_RSAPublicKey__ref& k) {
  // The prefix is looked up before any field is set, so a refused digest throws with the signer
  // unchanged.
  prefix = prefixFor(d);
  digest = d;
  key = k;
}

byte__array__ref ovix_RSASigner::prefixFor(const ovix_MessageDigest__ref& d) {
  if (!d) throwNew<java_lang_IllegalArgumentException>();
  const java_lang_String__ref name = d->getAlgorithmName();
  // The table holds pointers to the static refs and reads them at call time, so it sees the arrays
  // clinit built.
  const std::pair<const StaticRef<java_lang_String__ref>*, const StaticRef<byte__array__ref>*>
      table[] = {
          {&strings::algorithmMd2, &prefixMD2},       {&strings::algorithmMd5, &prefixMD5},
          {&strings::algorithmSha1, &prefixSHA1},     {&strings::algorithmSha256, &prefixSHA256},
          {&strings::algorithmSha384, &prefixSHA384}, {&strings::algorithmSha512, &prefixSHA512}};
  for (const auto& [algorithm, prefixBytes] : table) {
    // The first exact equals match wins; a name matching none of the six falls through to the
    // throw.
    if (algorithm->ref()->equals(name)) return prefixBytes->ref();
  }
  throwNew<java_lang_IllegalArgumentException>();
}

jint ovix_RSASigner::getSize() {
  if (!key || !key->modulus) return 0;
  // Bytes needed for the modulus, rounded up: a 2048-bit modulus gives 256 bytes and a 2049-bit
  // one 257.
  return (key->modulus->bitLength() + 7) / 8;
}

void ovix_RSASigner::update(const byte__array__ref& buffer, jint offset, jint length) {
  digest->update(buffer, offset, length);
}

void ovix_RSASigner::doFinal(const byte__array__ref&, jint) {
  throwNew<java_lang_IllegalStateException>();
}

byte__array__ref ovix_RSASigner::encodeBlock(const byte__array__ref& p,
                                             const byte__array__ref& hash, jint k) {
  // The 11 bytes are the three fixed marker bytes plus at least eight bytes of 0xFF padding; a
  // 19-byte prefix with a 32-byte hash needs k of at least 62.
  const jint tail = p->length + hash->length;
  if (k < tail + 11) throwNew<java_lang_IllegalArgumentException>(strings::rsaKeyTooShort.ref());
  // Only byte 1, the padding, the prefix and the hash are written; byte 0 and the separator at 2 +
  // pad keep the new array's initial value.
  byte__array__ref block = newByteArray(k);
  jbyte* b = block->data;
  b[1] = 0x01;
  // With k 256 and tail 51: pad is 202, so 0xFF fills 2..203, the separator is 204, the prefix
  // takes 205..223 and the hash 224..255.
  const jint pad = k - tail - 3;
  std::memset(b + 2, 0xFF, static_cast<size_t>(pad));
  std::memcpy(b + 3 + pad, p->data, static_cast<size_t>(p->length));
  std::memcpy(b + 3 + pad + p->length, hash->data, static_cast<size_t>(hash->length));
  return block;
}

byte__array__ref ovix_RSASigner::modPow(const byte__array__ref& bytes,
                                        const java_math_BigInteger__ref& modulus,
                                        const java_math_BigInteger__ref& exponent) {
  // Sign 1 reads the bytes as an unsigned big-endian magnitude, so a leading byte of 0x80 or more
  // does not make the number negative.
  const java_math_BigInteger__ref x = java_math_BigInteger::fromSignMagnitude(1, bytes);
  // A value not below the modulus is refused; verify catches this and returns false.
  if (x->compareTo(modulus) >= 0) throwNew<java_lang_IllegalStateException>();
  // toByteArray gives the minimal two's-complement form, which may be shorter than k when leading
  // zeros drop, or one byte longer.
  const byte__array__ref y = x->modPow(exponent, modulus)->toByteArray();
  const jint k = (modulus->bitLength() + 7) / 8;
  if (y->length == k) return y;
  // y is below the modulus, so its two's-complement form has at most one byte more
  // than k, and that byte is the zero sign byte.
  byte__array__ref out = newByteArray(k);
  if (y->length > k) {
    std::memcpy(out->data, y->data + (y->length - k), static_cast<size_t>(k));
  } else {
    // A short result is right-aligned, leaving the leading bytes as the new array gives them: with
    // k 256, a 255-byte y goes to 1..255.
    std::memcpy(out->data + (k - y->length), y->data, static_cast<size_t>(y->length));
  }
  return out;
}

byte__array__ref ovix_RSASigner::publicOp(const byte__array__ref& signature,
                                          const ovix_RSAPublicKey__ref& k) {
  // No null checks here; verify has checked the key's parts before calling.
  return modPow(signature, k->modulus, k->exponent);
}

bool ovix_RSASigner::verify(const byte__array__ref& signature) {
  // Finished first, whatever the outcome: a rejected reply must not leave its bytes in
  // the digest, where they would enter the next verification.
  const byte__array__ref hash = digest->digest();
  // The key is checked only after the digest is finished, so a rejected key still consumes the
  // absorbed message.
  if (!key || !isPositive(key->modulus) || !isPositive(key->exponent)) return false;
  const jint k = getSize();
  // The signature must be exactly k bytes, neither shorter nor padded.
  if (!signature || signature->length != k) return false;
  // The same bound that encodeBlock enforces, checked here so that its exception cannot leave
  // verify.
  if (k < prefix->length + hash->length + 11) return false;
  byte__array__ref m;
  try {
    m = publicOp(signature, key);
  } catch (const java_lang_IllegalStateException__ref&) {
    return false;  // a signature value not below the modulus
  }
  // The expected block is rebuilt and compared whole, so no field of the decrypted block is
  // parsed.
  return ovix_ArrayUtil::equalBytes(m, encodeBlock(prefix, hash, k));
}
