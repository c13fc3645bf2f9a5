// The engine's hash functions, SHA-1 and SHA-256 (FIPS 180-4), behind one incremental
// interface: absorb bytes any number of times, then finish, which writes the digest and
// starts the next message.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_MessageDigest : java_lang_Object {
  OVIX_CLASS(ovix_MessageDigest, java_lang_Object)

  virtual java_lang_String__ref getAlgorithmName() = 0;
  virtual jint getBlockLength() = 0;                     // 64 for both
  virtual jint getDigestSize() = 0;                      // 20 or 32
  virtual void reset() = 0;
  // Absorbs buffer[offset .. offset+length); a range outside the array throws
  // IndexOutOfBoundsException.
  virtual void update(const byte__array__ref& buffer, jint offset, jint length) = 0;
  // Writes getDigestSize() bytes at offset, then resets.
  virtual void doFinal(const byte__array__ref& out, jint offset) = 0;

  void update(const byte__array__ref& bytes) { update(bytes, 0, bytes ? bytes->length : 0); }
  // The digest of everything absorbed, in a new array.
  byte__array__ref digest();
};

// The block buffering and length padding that SHA-1 and SHA-256 share; each supplies
// its chaining values, its compression function and its output length.
struct ShaDigestBase : ovix_MessageDigest {
  jint getBlockLength() override { return 64; }
  void update(const byte__array__ref& buffer, jint offset, jint length) override;
  void doFinal(const byte__array__ref& out, jint offset) override;
  using ovix_MessageDigest::update;

 protected:
  ShaDigestBase();
  ~ShaDigestBase() override;
  virtual void processBlock(const jbyte* block) = 0;
  // Whole blocks straight from the caller's array; one processBlock each unless the
  // digest has a faster way.
  virtual void processBlocks(const jbyte* blocks, jint count);
  virtual void writeDigest(jbyte* out) = 0;

 public:
  // Bytes absorbed since the last reset. 64-bit, so that messages of 256 MiB and more
  // get the true bit length in their padding.
  jlong count = 0;
  // The unfinished block; room for two because the padding may need a second.
  byte__array__ref buffer;
};

struct ovix_SHA1Digest : ShaDigestBase {
  OVIX_CLASS(ovix_SHA1Digest, ovix_MessageDigest)

  ovix_SHA1Digest();
  ~ovix_SHA1Digest() override;

  java_lang_String__ref getAlgorithmName() override;
  jint getDigestSize() override { return 20; }
  void reset() override;
  // Takes over the other digest's state (chaining values, count, unfinished block); the
  // two continue independently.
  void copyFrom(const ovix_SHA1Digest__ref& other);

  jint H[5] = {};
  int__array__ref W;  // message schedule, scratch of the compression

 protected:
  void processBlock(const jbyte* block) override;
  void writeDigest(jbyte* out) override;
};

struct ovix_SHA256Digest : ShaDigestBase {
  OVIX_CLASS(ovix_SHA256Digest, ovix_MessageDigest)

  ovix_SHA256Digest();
  ~ovix_SHA256Digest() override;

  static void clinit();  // builds the round constants
  static StaticRef<int__array__ref> K;

  java_lang_String__ref getAlgorithmName() override;
  jint getDigestSize() override { return 32; }
  void reset() override;

  // Whether this CPU has the SHA extensions that the compression uses when allowed.
  static bool hardwareAvailable() noexcept;
  // Allows (the default) or forbids the SHA extensions, so that the portable
  // compression can be chosen on any machine; returns the previous setting.
  static bool allowHardware(bool allow) noexcept;

  jint H[8] = {};
  int__array__ref W;

 protected:
  void processBlock(const jbyte* block) override;
  void processBlocks(const jbyte* blocks, jint count) override;
  void writeDigest(jbyte* out) override;

 private:
  static bool useHardware() noexcept;
};
