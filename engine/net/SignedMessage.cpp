/*
 * Builds and checks the signed envelope text. sign feeds the data bytes to the signer, then joins
 * both Base64url texts with a dot; verify splits at the first dot, decodes both parts, feeds the
 * data and lets the signer judge the signature.
 */
#include "engine/net/SignedMessage.h"

#include "engine/core/Base64.h"
#include "engine/core/Signer.h"
#include "engine/core/StringBuilder.h"
#include "runtime/String.h"

java_lang_String__ref ovix_net_SignedMessage::sign(const byte__array__ref& data,
                                                   const ovix_Signer__ref& signer) {
  signer->update(data);
  byte__array__ref signature = signer->doFinal();
  ovix_StringBuilder__ref out = make<ovix_StringBuilder>();
  // The whole data array is encoded, offset 0 to its length.
  out->appendString(ovix_Base64::encodeUrl(data, 0, data->length));
  out->appendChar(u'.');
  out->appendString(ovix_Base64::encodeUrl(signature, 0, signature->length));
  return out->toString();
}

byte__array__ref ovix_net_SignedMessage::verify(const java_lang_String__ref& text,
                                                const ovix_Signer__ref& signer) {
  // Base64url has no '.', so the first dot ends the data part.
  const jint dot = text->indexOf(u'.');
  if (dot < 0) return nullptr;
  byte__array__ref data = ovix_Base64::decode(text->substring(0, dot));
  byte__array__ref signature = ovix_Base64::decode(text->substringFrom(dot + 1));
  signer->update(data);
  // The decoded data comes back only when the signer accepts the signature.
  return signer->verify(signature) ? data : nullptr;
}
