/*
 * Computes HMAC by keeping the digest primed with the inner key block, so update feeds message
 * bytes straight into it. doFinal closes the inner hash, hashes the outer key block followed by
 * that inner hash, and primes the digest again for the next message. init builds both key blocks
 * once, so the key array is not needed afterwards. verify compares the MAC from the base class's
 * doFinal against the expected bytes.
 */
#include "engine/core/HMac.h"

#include <cstring>

#include "engine/core/CryptoBytes.h"
#include "engine/core/MessageDigest.h"
#include "runtime/Exceptions.h"

ovix_HMac::ovix_HMac(const ovix_MessageDigest__ref& d, const byte__array__ref& key) {
  init(d, key);
}

ovix_HMac::~ovix_HMac() = default;

void ovix_HMac::init(const ovix_MessageDigest__ref& d, const byte__array__ref& key) {
  if (!d || !key) throwNew<java_lang_IllegalArgumentException>();
  digest = d;
  const jint macSize = digest->getDigestSize();
  const jint blockLength = digest->getBlockLength();
  // scratch is sized to the digest output and also holds the hashed key when the key exceeds a
  // block.
  scratch = newByteArray(macSize);
  byte__array__ref k = key;
  if (k->length > blockLength) {
    digest->reset();
    digest->update(k, 0, k->length);
    digest->doFinal(scratch, 0);
    // A key longer than a block is replaced by its macSize-byte hash, which is then zero-padded
    // like any short key.
    k = scratch;
  }
  innerKeyBlock = newByteArray(blockLength);
  outerKeyBlock = newByteArray(blockLength);
  for (jint i = 0; i < blockLength; ++i) {
    // Bytes past the key's end count as zero, so a short key is padded out to the block length.
    const jbyte b = i < k->length ? k->data[i] : 0;
    innerKeyBlock->data[i] = static_cast<jbyte>(b ^ 0x36);
    outerKeyBlock->data[i] = static_cast<jbyte>(b ^ 0x5C);
  }
  resetInner();
}

void ovix_HMac::resetInner() {
  digest->reset();
  digest->update(innerKeyBlock, 0, innerKeyBlock->length);
}

jint ovix_HMac::getSize() { return digest->getDigestSize(); }

void ovix_HMac::update(const byte__array__ref& buffer, jint offset, jint length) {
  digest->update(buffer, offset, length);
}

void ovix_HMac::doFinal(const byte__array__ref& out, jint offset) {
  checkByteRange(out, offset, scratch->length);
  digest->doFinal(scratch, 0);
  digest->update(outerKeyBlock, 0, outerKeyBlock->length);
  digest->update(scratch, 0, scratch->length);
  // scratch is both input and output here: the outer hash of the inner hash overwrites it.
  digest->doFinal(scratch, 0);
  std::memcpy(out->data + offset, scratch->data, static_cast<size_t>(scratch->length));
  // Priming again with the inner key block lets the next update start a new message under the same
  // key.
  resetInner();
}

bool ovix_HMac::verify(const byte__array__ref& expected) {
  const byte__array__ref mac = ovix_Signer::doFinal();
  if (!expected || expected->length != mac->length) return false;
  // No early exit: the time taken must not tell how many leading bytes were right.
  jint diff = 0;
  for (jint i = 0; i < mac->length; ++i) diff |= mac->data[i] ^ expected->data[i];
  return diff == 0;
}
