// The web service's envelope: the keystream byte for byte, the HMAC against OpenSSL's,
// replies signed by OpenSSL that verify, every reply that must not, the nonce's form and
// its unpredictability, and a key text that does not parse.
#include "engine/online/ServiceCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/HMac.h"
#include "engine/core/MessageDigest.h"
#include "engine/core/ObjectMap.h"
#include "engine/core/RSASigner.h"
#include "engine/core/System.h"
#include "engine/net/HTTPRequest.h"
#include "engine/net/JSONUtil.h"
#include "engine/net/SignedMessage.h"
#include "engine/online/ServiceSettings.h"
#include "runtime/BigInteger.h"
#include "runtime/String.h"
#include "runtime/System.h"
#include "tests/support/Bytes.h"
#include "tests/support/net/TestKeys.h"
#include "tests/support/net/WebServiceStandIn.h"

namespace {

using ovix_test::Bytes;
using ovix_test::byteArrayOf;
using ovix_test::bytesOf;
namespace codings = ovix_test::service_codings;

// Each UTF-16 unit is narrowed to one char, so only characters below 256 survive intact; a null
// string prints as "<null>" so a failed expectation still shows something readable.
std::string codecText(const java_lang_String__ref& s) {
  return s ? std::string(s->view().begin(), s->view().end()) : "<null>";
}

// Starts the codec with the test key, as the service's constructor does.
struct ServiceCodecTest : testing::Test {
  // Copied when the fixture is built, before SetUp changes anything, so TearDown can put back
  // every setting a test altered, including the key texts tried in the last test.
  ServiceSettings saved = serviceSettings();
  void SetUp() override {
    serviceSettings().publicKeyText = ovix_test::sharedTestKey().publicText();
    // The non-ASCII character matters: the request test expects this id, cut to one byte per
    // character, to be the HMAC key.
    ovix_System::deviceId = jstr(u"device-\u00e9-42");
    // Runs after the key text is set, because init reads it; the last test shows a changed key
    // text taking effect only through init.
    ovix_ServiceCodec::init();
  }
  void TearDown() override {
    serviceSettings() = saved;
    // Undoes the fixed clock installed by the nonce test so later tests see real time.
    java_lang_System::setClock(nullptr);
  }

  // A reply envelope as the service makes it: the JSON text's modified UTF-8, scrambled
  // and signed.
  static std::string envelope(const std::string& json, const ovix_test::TestRsaKey& key = ovix_test::sharedTestKey()) {
    // The text's bytes go in unchanged, so a caller writes exactly the bytes it wants on the wire,
    // already in modified UTF-8 or deliberately broken.
    std::vector<uint8_t> bytes(json.begin(), json.end());
    codings::scramble(kServiceScramblerSeed, bytes);
    // The signature covers the scrambled bytes, not the plain JSON; both parts are base64url and
    // joined by one dot.
    return codings::base64Url(bytes) + "." + codings::base64Url(key.sign(bytes));
  }
  static ovix_ObjectMap__ref paramsWithNonce(const char16_t* nonce) {
    ovix_ObjectMap__ref params = make<ovix_ObjectMap>();
    params->put(jstr(u"nonce"), jstr(nonce));
    return params;
  }
  static ovix_ObjectMap__ref decode(const ovix_ObjectMap__ref& params, const std::string& reply) {
    // jstrLatin1 widens each byte to one character, the reverse of codecText for these ASCII
    // envelopes.
    return ovix_ServiceCodec::decode(params, jstrLatin1(reply));
  }
};

TEST_F(ServiceCodecTest, TheKeystreamXorsEachGroupOfFourWithTheNextWord) {
  byte__array__ref zeros = newByteArray(9);
  // Scrambling zeros leaves the keystream itself: the first four bytes are the seed, low byte
  // first, then a second word, then one byte of a third group.
  ovix_ServiceCodec::scramble(0x12345678, zeros, 0, 9);
  EXPECT_EQ(bytesOf(zeros), (Bytes{0x78, 0x56, 0x34, 0x12, 0x80, 0xd5, 0x13, 0xcf, 0xbf}));
  // Fewer than four bytes take the low bytes of the seed itself.
  byte__array__ref three = newByteArray(3);
  ovix_ServiceCodec::scramble(0x12345678, three, 0, 3);
  EXPECT_EQ(bytesOf(three), (Bytes{0x78, 0x56, 0x34}));
  // Only the range given changes.
  byte__array__ref inside = byteArrayOf({1, 2, 0, 0, 0, 0, 0, 9});
  // Offset 2, length 5: bytes 2 to 6 take the first five keystream bytes, so the keystream starts
  // at the range, and bytes 0, 1 and 7 stay as they were.
  ovix_ServiceCodec::scramble(0x12345678, inside, 2, 5);
  EXPECT_EQ(bytesOf(inside), (Bytes{1, 2, 0x78, 0x56, 0x34, 0x12, 0x80, 9}));
}

TEST_F(ServiceCodecTest, ScramblingTwiceRestoresEveryLength) {
  // Lengths 0 to 9 cover empty input, a partial first group, one full group, and two groups plus a
  // remainder.
  for (jint length = 0; length <= 9; ++length) {
    Bytes original;
    for (jint i = 0; i < length; ++i) original.push_back(static_cast<uint8_t>(37 * i + 11));
    byte__array__ref bytes = byteArrayOf(original);
    ovix_ServiceCodec::scramble(ovix_ServiceCodec::kScramblerSeed, bytes, 0, length);
    if (length > 0) {
      // With length 0 nothing can change, so the inequality is only required for the others.
      EXPECT_NE(bytesOf(bytes), original) << length;
    }
    ovix_ServiceCodec::scramble(ovix_ServiceCodec::kScramblerSeed, bytes, 0, length);
    EXPECT_EQ(bytesOf(bytes), original) << length;
    // The stand-in's keystream, written apart from the client's, agrees.
    std::vector<uint8_t> theirs = original;
    codings::scramble(kServiceScramblerSeed, theirs);
    // A third pass over the restored bytes yields the scrambled form again, which must equal what
    // the independent implementation produced.
    ovix_ServiceCodec::scramble(ovix_ServiceCodec::kScramblerSeed, bytes, 0, length);
    EXPECT_EQ(bytesOf(bytes), theirs) << length;
  }
}

TEST_F(ServiceCodecTest, TheHmacIsOpenSslsAndTheEnvelopeChecksEveryByte) {
  // Empty, one byte, exactly 64 bytes (SHA-256's block size) and longer than a block, where HMAC
  // hashes the key first.
  const Bytes keys[] = {{}, {'k'}, Bytes(64, 0x5a), Bytes(200, 0x33)};
  // The NUL and 0xff bytes check that nothing treats the message as text.
  const Bytes message = {'s', 'i', 'g', 'n', ' ', 'm', 'e', 0, 0xff};
  for (const Bytes& key : keys) {
    auto mac = make<ovix_HMac>(make<ovix_SHA256Digest>(), byteArrayOf(key));
    mac->update(byteArrayOf(message));
    EXPECT_EQ(bytesOf(mac->doFinal()), ovix_test::hmacSha256(key, message)) << key.size();
  }

  auto signer = make<ovix_HMac>(make<ovix_SHA256Digest>(), byteArrayOf({'k', 'e', 'y'}));
  java_lang_String__ref signedText = ovix_net_SignedMessage::sign(byteArrayOf(message), signer);
  // Verifying what sign produced must return the original message bytes.
  EXPECT_EQ(bytesOf(ovix_net_SignedMessage::verify(signedText, signer)), message);
  // Any character of either part changed (one that decodes to other bits) fails.
  const std::string original = codecText(signedText);
  for (size_t i = 0; i < original.size(); ++i) {
    if (original[i] == '.') continue;
    std::string changed = original;
    // 'A' and 'B' differ only in the lowest bit of their six-bit value, the smallest possible
    // change.
    changed[i] = changed[i] == 'A' ? 'B' : 'A';
    // The last character of a part can carry padding bits the decoder drops, so changing it may
    // leave the bytes the same; those positions are skipped.
    if (i + 1 == original.size() || original[i + 1] == '.') continue;  // spare low bits
    EXPECT_FALSE(ovix_net_SignedMessage::verify(jstrLatin1(changed), signer)) << i;
  }
}

TEST_F(ServiceCodecTest, ARequestCarriesItsParametersSignedUnderTheDeviceKey) {
  ovix_ObjectMap__ref params = make<ovix_ObjectMap>();
  params->put(jstr(u"name"), jstr(u"Zo\u00eb \U0001F600"));
  params->put(jstr(u"empty"), jstr(u""));
  // false asks for a GET, so the envelope travels in the query as m= and there is no body.
  ovix_net_HTTPRequest__ref get = ovix_ServiceCodec::encode(false, jstr(u"http://127.0.0.1/p"), params);
  const std::string url = codecText(get->getURL());
  // rfind with position 0 is a prefix test.
  ASSERT_EQ(url.rfind("http://127.0.0.1/p?m=", 0), 0u) << url;
  EXPECT_FALSE(get->getBody());

  const std::string envelopeText = url.substr(url.find('=') + 1);
  const size_t dot = envelopeText.find('.');
  auto scrambled = codings::fromBase64Url(envelopeText.substr(0, dot));
  auto mac = codings::fromBase64Url(envelopeText.substr(dot + 1));
  ASSERT_TRUE(scrambled && mac);
  // é narrowed to 0xe9: the MAC key is the device id with each character cut to its low byte.
  const std::string device = "device-\xe9-42";  // the low byte of each character
  EXPECT_EQ(*mac, ovix_test::hmacSha256({device.begin(), device.end()}, *scrambled));
  std::vector<uint8_t> plain = *scrambled;
  // Scrambling with the same seed undoes it, since the keystream is XORed.
  codings::scramble(kServiceScramblerSeed, plain);
  auto json = codings::fromModifiedUtf8(std::string(plain.begin(), plain.end()));
  ASSERT_TRUE(json);
  nlohmann::json object = nlohmann::json::parse(*json);
  EXPECT_EQ(object["name"], "Zo\u00eb \U0001F600");
  EXPECT_EQ(object["empty"], "");
  // encode writes its nonce back into the caller's map, which is how the request knows what nonce
  // a reply must carry.
  EXPECT_EQ(object["nonce"], codecText(ref_cast<java_lang_String__ref>(params->get(jstr(u"nonce")))));

  ovix_net_HTTPRequest__ref post = ovix_ServiceCodec::encode(true, jstr(u"http://127.0.0.1/p"), params);
  EXPECT_EQ(codecText(post->getURL()), "http://127.0.0.1/p");
  const Bytes body = bytesOf(post->getBody());
  // For a POST the URL stays bare and the body begins with the same m= field.
  EXPECT_EQ(std::string(body.begin(), body.begin() + 2), "m=");
}

TEST_F(ServiceCodecTest, NoncesHaveNoLeadingZerosAndAtMostSixteenDigits) {
  // "0", or 1 to 16 lower-case hex digits without a leading zero.
  auto wellFormed = [](const std::string& n) {
    if (n == "0") return true;
    if (n.empty() || n.size() > 16 || n[0] == '0') return false;
    return n.find_first_not_of("0123456789abcdef") == std::string::npos;
  };
  std::set<std::string> seen;
  ovix_ObjectMap__ref params = make<ovix_ObjectMap>();
  // The same map is reused, so each encode overwrites the previous nonce.
  for (int i = 0; i < 2000; ++i) {
    ovix_ServiceCodec::encode(false, jstr(u"http://127.0.0.1/"), params);
    const std::string nonce = codecText(ref_cast<java_lang_String__ref>(params->get(jstr(u"nonce"))));
    EXPECT_TRUE(wellFormed(nonce)) << nonce;
    seen.insert(nonce);
  }
  // 2000 encodes must give 2000 different nonces.
  EXPECT_EQ(seen.size(), 2000u);
  // Zero-padded nonces would always have 16 digits; some shorter ones show leading zeros are
  // dropped.
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](const std::string& n) { return n.size() < 16; }), 0);
}

// A constant millisecond time, so every init sees the same clock.
jlong codecFixedClock() { return 1'700'000'000'000; }

TEST_F(ServiceCodecTest, TheNonceIsNotTheClocksAlone) {
  // Two starts within the same millisecond: the clock's seed alone would repeat the
  // nonces, and a reply recorded once would pass again.
  java_lang_System::setClock(&codecFixedClock);
  std::set<std::string> first;
  for (int start = 0; start < 2; ++start) {
    // Re-initialising stands for a fresh start; with the clock fixed, distinct nonces must come
    // from something other than time.
    ovix_ServiceCodec::init();
    ovix_ObjectMap__ref params = make<ovix_ObjectMap>();
    ovix_ServiceCodec::encode(false, jstr(u"http://127.0.0.1/"), params);
    first.insert(codecText(ref_cast<java_lang_String__ref>(params->get(jstr(u"nonce")))));
  }
  EXPECT_EQ(first.size(), 2u);
}

TEST_F(ServiceCodecTest, AReplySignedByTheKeyDecodesWithBlanksAroundIt) {
  // The reply's nonce "1f" matches the one paramsWithNonce puts in the request map.
  const std::string reply = envelope(R"({"token":"t1","nonce":"1f","name":"Zo\u00c3\u00ab"})");
  // Leading and trailing spaces, tabs, CR and LF around the envelope are ignored.
  for (const std::string& wrapped : {reply, " \t" + reply + "\r\n", "\n" + reply + "\n"}) {
    ovix_ObjectMap__ref object = decode(paramsWithNonce(u"1f"), wrapped);
    ASSERT_TRUE(object);
    EXPECT_EQ(codecText(ovix_net_JSONUtil::getString(object, jstr(u"token"))), "t1");
  }
}

// The payload reads as reply bodies do: standard UTF-8, modified UTF-8's forms too, and an
// ill-formed part as U+FFFD, which spoils one character rather than the reply.
TEST_F(ServiceCodecTest, APayloadReadsAsUtf8AndABadSequenceSpoilsOneCharacter) {
  // The second case is a surrogate pair with each half in three bytes; in the third, 0xc3 expects
  // a continuation byte, 0x28 is not one, so only 0xc3 becomes U+FFFD and '(' survives.
  const struct {
    const char* what;
    std::string bytes;
    std::u16string read;
  } cases[] = {
      {"a four-byte form", "\xf0\x9f\x98\x80", u"\U0001F600"},
      {"a pair in three bytes each", "\xed\xa0\xbd\xed\xb8\x80", u"\U0001F600"},
      {"a malformed sequence", "a\xc3\x28" "b", u"a\uFFFD(b"},
  };
  for (const auto& c : cases) {
    ovix_ObjectMap__ref object =
        decode(paramsWithNonce(u"1f"), envelope("{\"nonce\":\"1f\",\"x\":\"" + c.bytes + "\"}"));
    ASSERT_TRUE(object) << c.what;
    EXPECT_EQ(std::u16string(ovix_net_JSONUtil::getString(object, jstr(u"x"))->view()), c.read) << c.what;
  }
}

TEST_F(ServiceCodecTest, EveryBrokenReplyDecodesToNull) {
  const std::string good = envelope(R"({"nonce":"1f"})");
  const std::string data = good.substr(0, good.find('.'));
  const std::string signature = good.substr(good.find('.') + 1);
  std::string flipped = signature;
  // Index 5 is well inside the signature, so the spare-bit case at its end cannot hide the change.
  flipped[5] = flipped[5] == 'A' ? 'B' : 'A';
  // A freshly made key, so its signatures cannot verify under the shared one.
  const ovix_test::TestRsaKey other;
  struct Case {
    const char* what;
    std::string reply;
  };
  const Case cases[] = {
      {"no dot", data + signature},
      {"two dots", data + "." + signature.substr(0, 100) + "." + signature.substr(100)},
      {"empty signature", data + "."},
      {"nothing before the dot", "." + signature},
      {"a signature changed", data + "." + flipped},
      {"another key", envelope(R"({"nonce":"1f"})", other)},
      {"an array", envelope(R"([{"nonce":"1f"}])")},
      {"not JSON", envelope("nonce=1f")},
      {"another nonce", envelope(R"({"nonce":"1e"})")},
      {"no nonce", envelope(R"({"token":"t"})")},
      {"empty", ""},
  };
  // The unbroken reply must decode first, so each failure below comes from its own change.
  ASSERT_TRUE(decode(paramsWithNonce(u"1f"), good));
  for (const Case& c : cases) {
    EXPECT_FALSE(decode(paramsWithNonce(u"1f"), c.reply)) << c.what;
  }
  // A null reply yields null rather than throwing.
  EXPECT_FALSE(ovix_ServiceCodec::decode(paramsWithNonce(u"1f"), nullptr));
}

TEST_F(ServiceCodecTest, OnlyTheNonceTheRequestSentIsTaken) {
  // A request map without a nonce takes no reply, not even one without a nonce.
  struct Case {
    const char16_t* sent;  // null: the map has none
    const char* replyNonce;  // null: the reply has none
    bool taken;
  };
  const Case cases[] = {
      {u"1f", R"("1f")", true},
      {u"1f", R"("1e")", false},
      {u"1f", R"("1F")", false},
      {u"1f", R"("")", false},
      {u"1f", "31", false},  // 0x1f, but not the text
      {u"1f", "null", false},
      {u"1f", nullptr, false},
      {nullptr, R"("1f")", false},
      {nullptr, nullptr, false},
      {nullptr, "null", false},
      {nullptr, R"("")", false},
  };
  for (const Case& c : cases) {
    // The nonce value goes in as raw JSON, so 31 is a number and null is JSON null, not text.
    const std::string json = c.replyNonce ? std::string(R"({"t":1,"nonce":)") + c.replyNonce + "}" : R"({"t":1})";
    SCOPED_TRACE(json + (c.sent ? " for nonce 1f" : " for a request without a nonce"));
    ovix_ObjectMap__ref params = c.sent ? paramsWithNonce(c.sent) : make<ovix_ObjectMap>();
    // Only an exact string match with the nonce the request map holds lets the reply through.
    EXPECT_EQ(static_cast<bool>(decode(params, envelope(json))), c.taken);
  }
}

TEST_F(ServiceCodecTest, AKeyTextThatDoesNotParseFailsEveryReplyWithoutThrowing) {
  // No dot, both parts empty, an empty second part, and characters outside base64url.
  for (const char* keyText : {"no dot here", ".", "AQAB.", "not base64 at all . ?"}) {
    serviceSettings().publicKeyText = keyText;
    EXPECT_NO_THROW(ovix_ServiceCodec::init()) << keyText;
    // A key text that does not parse leaves no key that can verify, so even a correctly signed
    // reply is refused.
    EXPECT_FALSE(decode(paramsWithNonce(u"1f"), envelope(R"({"nonce":"1f"})"))) << keyText;
  }
  // The built-in key when the settings name none.
  serviceSettings().publicKeyText.clear();
  ovix_ServiceCodec::init();
  ASSERT_TRUE(ovix_ServiceCodec::replyVerifier->key);
  EXPECT_EQ(ovix_ServiceCodec::replyVerifier->key->getModulus()->bitLength(), 2048);
}

}  // namespace
