/*
 * Builds and reads the online service's envelopes. clinit sets the parameter name, the built-in
 * key text and the shared pair array, and init must run after it to make the nonce generator, the
 * request signer and the reply verifier. encode writes a fresh nonce into the caller's parameter
 * map, then turns the map into JSON bytes, scrambles them and signs them. decode needs that same
 * map to check the nonce echoed in the reply. scramble is its own inverse, so both directions use
 * it with the same seed.
 */
#include "engine/online/ServiceCodec.h"

#include "engine/core/Base64.h"
#include "engine/core/CryptoBytes.h"
#include "engine/core/DigestRandom.h"
#include "engine/core/HMac.h"
#include "engine/core/MessageDigest.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/RSASigner.h"
#include "engine/core/StandardUtf8.h"
#include "engine/core/StringUtil.h"
#include "engine/core/System.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/JSONUtil.h"
#include "engine/net/NetNatives.h"
#include "engine/net/SignedMessage.h"
#include "engine/online/Strings.h"
#include "runtime/BigInteger.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/System.h"

StaticRef<java_lang_String__ref> ovix_ServiceCodec::paramName;
StaticRef<java_lang_String__ref> ovix_ServiceCodec::publicKeyText;
StaticRef<java_lang_String__array__ref> ovix_ServiceCodec::payloadPair;
StaticRef<ovix_HMac__ref> ovix_ServiceCodec::requestSigner;
StaticRef<ovix_RSASigner__ref> ovix_ServiceCodec::replyVerifier;
StaticRef<ovix_DigestRandom__ref> ovix_ServiceCodec::nonceRandom;

namespace {

// Bytes mixed into the nonce generator after the clock's seed: the clock alone is
// guessable, and a guessed nonce lets an old signed reply pass for a new one.
constexpr jint kNonceSeedBytes = 32;

// Turns a key text into a key, or null when parsing throws, so init never throws. The header says
// a null key makes every reply fail.
ovix_RSAPublicKey__ref keyOrNone(const java_lang_String__ref& text) {
  try {
    return ovix_ServiceCodec::parsePublicKey(text);
  } catch (const java_lang_Exception__ref&) {
    return nullptr;
  }
}

}  // namespace

void ovix_ServiceCodec::clinit() {
  paramName = strings::serviceParamName.ref();
  publicKeyText = strings::servicePublicKeyText.ref();
  payloadPair = newStringArray(4);
}

void ovix_ServiceCodec::init() {
  ovix_DigestRandom__ref random = make<ovix_DigestRandom>(java_lang_System::currentTimeMillis());
  byte__array__ref seed = newByteArray(kNonceSeedBytes);
  nativeRandomBytes(seed->data, kNonceSeedBytes);
  random->addSeed(seed);
  nonceRandom = random;

  java_lang_String__ref device = ovix_System::getDeviceId();
  // With no device identifier the HMAC is still made, with an empty key.
  byte__array__ref key = device ? ovix_StringUtil::toLatin1(device) : newByteArray(0);
  requestSigner = make<ovix_HMac>(make<ovix_SHA256Digest>(), key);

  const std::string& configured = serviceSettings().publicKeyText;
  java_lang_String__ref text = configured.empty() ? publicKeyText.ref() : jstrLatin1(configured);
  replyVerifier = make<ovix_RSASigner>(make<ovix_SHA256Digest>(), keyOrNone(text));
}

ovix_RSAPublicKey__ref ovix_ServiceCodec::parsePublicKey(const java_lang_String__ref& text) {
  // With no '.', dot is -1 and substring(0, -1) throws; keyOrNone turns that into a null key.
  const jint dot = text->indexOf(u'.');
  java_math_BigInteger__ref modulus =
      java_math_BigInteger::fromBytes(ovix_Base64::decode(text->substring(0, dot)));
  java_math_BigInteger__ref exponent =
      java_math_BigInteger::fromBytes(ovix_Base64::decode(text->substringFrom(dot + 1)));
  return make<ovix_RSAPublicKey>(modulus, exponent);
}

void ovix_ServiceCodec::scramble(jint seed, const byte__array__ref& bytes, jint offset,
                                 jint length) {
  checkByteRange(bytes, offset, length);
  // The 32-bit seed splits into two 16-bit halves, z (high) and w (low). These are the states of
  // two multiply-with-carry steps, and each state keeps its carry in its upper 16 bits.
  const auto s = static_cast<uint32_t>(seed);
  uint32_t z = s >> 16;
  uint32_t w = s & 0xFFFF;
  jbyte* b = bytes->data + offset;
  jint i = 0;
  // Each whole 4-byte block is XORed with k = (z << 16) + w, least significant byte first, and
  // then both states advance. Example: a length of 6 uses one key for bytes 0 to 3 and the low two
  // bytes of the next key for bytes 4 and 5.
  for (; length - i >= 4; i += 4) {
    const uint32_t k = (z << 16) + w;
    for (jint j = 0; j < 4; ++j) b[i + j] = static_cast<jbyte>(b[i + j] ^ (k >> (8 * j)));
    z = 36969 * (z & 0xFFFF) + (z >> 16);
    w = 18000 * (w & 0xFFFF) + (w >> 16);
  }
  // The 0 to 3 tail bytes take the next key without advancing. Because this is an XOR with a fixed
  // stream, a second call with the same seed restores the bytes.
  const uint32_t k = (z << 16) + w;
  for (jint j = 0; i + j < length; ++j) b[i + j] = static_cast<jbyte>(b[i + j] ^ (k >> (8 * j)));
}

ovix_net_HTTPRequest__ref ovix_ServiceCodec::encode(bool post, const java_lang_String__ref& url,
                                                    const ovix_ObjectMap__ref& params) {
  // The nonce is written into the caller's map, and that map must be passed to decode when the
  // reply arrives.
  params->put(strings::serviceNonceKey, java_lang_Long::toHexString(nonceRandom->nextLong()));
  byte__array__ref bytes = ovix_StringUtil::toUTF8(ovix_net_JSONUtil::toString(params));
  // Scrambled before signing, so the signature covers the scrambled bytes.
  scramble(kScramblerSeed, bytes, 0, bytes->length);
  // Every request reuses this one pair array: slot 0 holds the parameter name and slot 1 the
  // signed envelope. The count of 1 passes just that pair.
  java_lang_String__array__ref pair = payloadPair;
  pair->data[0] = paramName.ref();
  pair->data[1] = ovix_net_SignedMessage::sign(bytes, requestSigner.ref());
  return ovix_net_HTTPRequest::create(post, url, pair, 1);
}

ovix_ObjectMap__ref ovix_ServiceCodec::decode(const ovix_ObjectMap__ref& params,
                                              const java_lang_String__ref& text,
                                              java_lang_String__ref* why) {
  auto refuse = [why](const StaticRef<java_lang_String__ref>& reason) -> ovix_ObjectMap__ref {
    if (why) *why = reason.ref();
    return nullptr;
  };
  if (!text) return refuse(strings::serviceReplyMissing);
  // The signature is checked on the trimmed text before anything is unscrambled or parsed.
  byte__array__ref data = ovix_net_SignedMessage::verify(text->trim(), replyVerifier.ref());
  if (!data) return refuse(strings::serviceReplyUnsigned);
  scramble(kScramblerSeed, data, 0, data->length);
  // Read as the bodies are: the UTF-8 a web service writes, an ill-formed part spoiling
  // one character rather than the reply.
  java_lang_String__ref json = standard_utf8::decode(data->data, data->length);
  ovix_ObjectMap__ref reply = ovix_net_JSONUtil::parseObject(json);
  if (!reply) return refuse(strings::serviceReplyNotAnObject);
  java_lang_String__ref nonce = ovix_net_JSONUtil::getString(reply, strings::serviceNonceKey);
  java_lang_Object__ref expected = params->get(strings::serviceNonceKey);
  // Both missing would otherwise match: a reply without a nonce proves nothing fresh.
  if (!nonce || !expected || !ovix_System::equals(nonce, expected)) {
    return refuse(strings::serviceReplyStale);
  }
  return reply;
}
