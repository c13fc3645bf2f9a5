// HMAC (RFC 2104) over any message digest, keyed once and reused message after message.
#pragma once

#include "engine/core/Signer.h"

struct ovix_HMac : ovix_Signer {
  OVIX_CLASS(ovix_HMac, ovix_Signer)

  // Takes the digest over; any key length works (a key longer than the digest's block is
  // hashed first). The key array is not kept. A null digest or key throws
  // IllegalArgumentException.
  ovix_HMac(const ovix_MessageDigest__ref& digest, const byte__array__ref& key);
  ~ovix_HMac() override;

  jint getSize() override;  // the MAC size: the digest size
  jint getMacSize() { return getSize(); }
  void update(const byte__array__ref& buffer, jint offset, jint length) override;
  // Writes the MAC and arms the object for the next message under the same key.
  void doFinal(const byte__array__ref& out, jint offset) override;
  // Compares in time independent of where the bytes differ; null or a wrong length is
  // false.
  bool verify(const byte__array__ref& expected) override;
  using ovix_Signer::doFinal;
  using ovix_Signer::update;

  ovix_MessageDigest__ref digest;
  byte__array__ref innerKeyBlock;  // key XOR 0x36
  byte__array__ref outerKeyBlock;  // key XOR 0x5C
  byte__array__ref scratch;        // the inner hash, then the MAC

 private:
  void init(const ovix_MessageDigest__ref& digest, const byte__array__ref& key);
  void resetInner();
};
