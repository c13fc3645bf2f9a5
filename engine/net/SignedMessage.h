// The envelope of signed messages: Base64url (no padding) of the data bytes, one '.',
// Base64url of the signer's signature over those bytes. Any signer serves: an HMAC
// signs and checks requests, an RSA verifier checks replies.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_net_SignedMessage : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_net_SignedMessage, java_lang_Object)

  // The envelope text of the data, signed by signer.
  static java_lang_String__ref sign(const byte__array__ref& data, const ovix_Signer__ref& signer);
  // The data bytes of an envelope whose signature the signer accepts, else null (no '.',
  // or a signature that fails). A later '.' belongs to the signature part.
  static byte__array__ref verify(const java_lang_String__ref& text, const ovix_Signer__ref& signer);
};
