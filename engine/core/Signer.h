// Message authentication behind one interface: the keyed-hash MAC (HMAC) and the RSA
// signature check. Absorb a message, then finish it (MAC) or verify it.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_Signer : java_lang_Object {
  OVIX_CLASS(ovix_Signer, java_lang_Object)

  virtual jint getSize() = 0;  // bytes written by doFinal
  // Absorbs buffer[offset .. offset+length); a range outside the array throws
  // IndexOutOfBoundsException.
  virtual void update(const byte__array__ref& buffer, jint offset, jint length) = 0;
  // Writes the MAC or signature of the message absorbed.
  virtual void doFinal(const byte__array__ref& out, jint offset) = 0;
  // Finishes the message and tells whether expected matches it.
  virtual bool verify(const byte__array__ref& expected) = 0;

  void update(const byte__array__ref& bytes) { update(bytes, 0, bytes ? bytes->length : 0); }
  byte__array__ref doFinal();
};
