// CAST-128 (RFC 2144): 64-bit blocks, keys of 5 to 16 bytes, applied block by block
// (electronic codebook) with the last partial block padded with zero bytes. The caller
// keeps the true length of the data; deciphering returns the padding as it stands.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_CAST128 : java_lang_Object {
  OVIX_CLASS(ovix_CAST128, java_lang_Object)

  // Runs the key schedule; a null key or one outside 5..16 bytes throws
  // IllegalArgumentException. The key array is only read.
  explicit ovix_CAST128(const byte__array__ref& key);
  ~ovix_CAST128() override;

  static void clinit();  // builds the S-boxes

  // The length rounded up to whole blocks.
  static jint getOutputSize(jint length) { return (length + 7) & ~7; }
  // Enciphers length bytes of in into getOutputSize(length) bytes of out; in and out may
  // be the same range. A range outside its array throws IndexOutOfBoundsException.
  void encrypt(const byte__array__ref& in, jint inOffset, jint length, const byte__array__ref& out,
               jint outOffset);
  // Deciphers the length / 8 whole blocks of the range; trailing bytes are ignored.
  void decrypt(const byte__array__ref& in, jint inOffset, jint length, const byte__array__ref& out,
               jint outOffset);

  void reset();
  void setKey(const byte__array__ref& key);
  void encryptBlock(const jbyte* in, jbyte* out) const;
  void decryptBlock(const jbyte* in, jbyte* out) const;
  static jint f1(jint d, jint km, jint kr);
  static jint f2(jint d, jint km, jint kr);
  static jint f3(jint d, jint km, jint kr);

  // S1 to S4 serve the rounds, S5 to S8 the key schedule.
  static StaticRef<int__array__ref> S1, S2, S3, S4, S5, S6, S7, S8;

  jint rounds = 0;         // 12 for keys of up to 80 bits, else 16
  jint Km[16] = {};        // masking subkeys
  jint Kr[16] = {};        // rotation subkeys, 0..31
  byte__array__ref block;  // the padded last block of a range
};
