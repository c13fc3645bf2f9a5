// The web service's envelope for the online service: a request's parameters (all texts)
// as a JSON object with a fresh nonce, encoded as modified UTF-8, scrambled with a
// multiply-with-carry keystream and signed with HMAC-SHA256 under a key from the device
// identifier, travel as the single parameter of an HTTP request; a reply that carries
// session data comes back scrambled the same way and signed with RSA (PKCS #1 v1.5,
// SHA-256), and must echo the nonce. The signers, the nonce generator and the pair
// handed to the request are shared by every request. Main thread only.
#pragma once

#include "engine/net/Forward.h"
#include "engine/online/Forward.h"
#include "engine/online/ServiceSettings.h"
#include "runtime/Object.h"

struct ovix_ServiceCodec : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_ServiceCodec, java_lang_Object)

  static constexpr jint kScramblerSeed = static_cast<jint>(kServiceScramblerSeed);

  // The parameter name, the built-in key text and the pair array.
  static void clinit();
  // (Re)makes the nonce generator, the request signer and the reply verifier: the key
  // text is the settings' or the built-in one. A text that does not parse leaves the
  // verifier without a key, so that every reply fails; nothing throws.
  static void init();
  // The key of "Base64 modulus '.' Base64 exponent", each big-endian two's complement.
  // Throws (RuntimeException, NumberFormatException) when the text has no '.' or a part
  // decodes to nothing.
  static ovix_RSAPublicKey__ref parsePublicKey(const java_lang_String__ref& text);
  // XORs the keystream of seed into bytes[offset .. offset+length); twice restores them.
  static void scramble(jint seed, const byte__array__ref& bytes, jint offset, jint length);
  // Adds a fresh nonce to params and returns the request that carries their envelope: a
  // form POST when post is set, else a GET with it in the query.
  static ovix_net_HTTPRequest__ref encode(bool post, const java_lang_String__ref& url,
                                          const ovix_ObjectMap__ref& params);
  // The reply's object when the text (blanks around it ignored) is an envelope that the
  // verifier accepts, unscrambles to the UTF-8 of a JSON object (read as reply bodies
  // are, modified UTF-8's forms too, an ill-formed part as U+FFFD) and carries the nonce
  // that params holds; else null (also when params hold none), and `why`, when given,
  // says which check failed.
  static ovix_ObjectMap__ref decode(const ovix_ObjectMap__ref& params,
                                    const java_lang_String__ref& text,
                                    java_lang_String__ref* why = nullptr);

  static StaticRef<java_lang_String__ref> paramName;
  static StaticRef<java_lang_String__ref> publicKeyText;
  static StaticRef<java_lang_String__array__ref> payloadPair;
  static StaticRef<ovix_HMac__ref> requestSigner;
  static StaticRef<ovix_RSASigner__ref> replyVerifier;
  static StaticRef<ovix_DigestRandom__ref> nonceRandom;
};
