// A stream of pseudo-random bytes from chained SHA-1 digests over a 64-bit seed, read
// as 64-bit numbers. It makes request nonces; it is not the game's random source.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_DigestRandom : java_lang_Object {
  OVIX_CLASS(ovix_DigestRandom, java_lang_Object)

  // Only the seed's low 48 bits matter.
  explicit ovix_DigestRandom(jlong seed);
  ~ovix_DigestRandom() override;

  // The next 8 bytes of the stream, big-endian.
  jlong nextLong();

  void init();
  void addSeed(const byte__array__ref& bytes);
  // Copies the next length bytes of the stream into out[offset ..]; a range outside out
  // throws IndexOutOfBoundsException.
  void nextBytes(const byte__array__ref& out, jint offset, jint length);
  void nextBlock();

  ovix_SHA1Digest__ref seedDigest;  // absorbs the seed and every block; never finished
  ovix_SHA1Digest__ref workDigest;  // finishes a copy of the seed digest into a block
  byte__array__ref number;          // the 8 bytes of the number being read
  jint position = 0;                // next unread byte of block; 20 when used up
  byte__array__ref block;           // the current block
};
