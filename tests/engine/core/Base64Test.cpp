// Base64 against RFC 4648's vectors, OpenSSL's encoder, and the tolerant decoder's cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "engine/core/Base64.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/core/CryptoTestUtil.h"

namespace {

using namespace crypto_test;

// Keeps the low eight bits of each UTF-16 unit, so the encoder's output can be compared against
// plain std::string expectations.
std::string narrow(const java_lang_String__ref& s) {
  std::string out;
  for (char16_t c : s->view()) out.push_back(static_cast<char>(c));
  return out;
}

// Encodes the whole vector through a fresh byte array, from offset 0.
std::string encodeUrl(const Bytes& b) {
  return narrow(ovix_Base64::encodeUrl(byteArrayOf(b), 0, static_cast<jint>(b.size())));
}

Bytes decode(std::u16string_view text) { return bytesOf(ovix_Base64::decode(jstr(text))); }

TEST(Base64Test, Rfc4648Vectors) {
  const std::pair<const char*, const char16_t*> vectors[] = {
      {"", u""},
      {"f", u"Zg=="},
      {"fo", u"Zm8="},
      {"foo", u"Zm9v"},
      {"foob", u"Zm9vYg=="},
      {"fooba", u"Zm9vYmE="},
      {"foobar", u"Zm9vYmFy"},
  };
  for (auto [plain, encoded] : vectors) {
    SCOPED_TRACE(plain);
    const Bytes bytes(plain, plain + std::strlen(plain));
    // bare is the text up to the first '=': the URL encoder writes no padding, and the decoder
    // must accept both forms, so for "f" both "Zg==" and "Zg" must decode.
    std::u16string padded = encoded, bare = padded.substr(0, padded.find(u'='));
    EXPECT_EQ(std::string(bare.begin(), bare.end()), encodeUrl(bytes));
    EXPECT_EQ(bytes, decode(padded));
    EXPECT_EQ(bytes, decode(bare));
  }
}

TEST(Base64Test, UrlSafeAndStandardCharactersForTheLastTwoValues) {
  EXPECT_EQ("-_8", encodeUrl({0xFB, 0xFF}));
  EXPECT_EQ((Bytes{0xFB, 0xFF}), decode(u"-_8"));
  EXPECT_EQ((Bytes{0xFB, 0xFF}), decode(u"+/8="));
  EXPECT_EQ((Bytes{0xFB, 0xFF}), decode(u"+_8"));  // mixed alphabets
  // Padding beyond what the length needs is accepted as well.
  EXPECT_EQ((Bytes{0xFB, 0xFF}), decode(u"-/8==="));
}

TEST(Base64Test, EncodesRangesLikeOpenSSL) {
  std::mt19937_64 rng(0xB64);
  for (int i = 0; i < 200; ++i) {
    Bytes data(rng() % 100);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    // EVP_EncodeBlock writes four characters per three bytes, rounded up, plus a terminating NUL,
    // and returns the count without the NUL, which trims the string; 10 bytes give 17 slots and 16
    // kept characters.
    std::string standard(4 * ((data.size() + 2) / 3) + 1, '\0');
    standard.resize(
        static_cast<size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(standard.data()),
                                            data.data(), static_cast<int>(data.size()))));
    std::string url = standard.substr(0, standard.find('='));
    // Turns OpenSSL's padded standard-alphabet text into the unpadded URL-safe form the encoder
    // must match.
    for (char& c : url) c = c == '+' ? '-' : c == '/' ? '_' : c;
    // From an offset inside a larger array.
    Bytes framed(3 + data.size(), 0xA5);
    // The data follows three filler bytes, so the encoder has to honour the offset and length
    // rather than read the whole array.
    std::copy(data.begin(), data.end(), framed.begin() + 3);
    const java_lang_String__ref ours =
        ovix_Base64::encodeUrl(byteArrayOf(framed), 3, static_cast<jint>(data.size()));
    ASSERT_EQ(url, narrow(ours));
    std::u16string wide(standard.begin(), standard.end());
    // Both the padded standard text and the unpadded URL text must decode to the original data.
    ASSERT_EQ(data, decode(wide));
    ASSERT_EQ(data, bytesOf(ovix_Base64::decode(ours)));
  }
}

TEST(Base64Test, TolerantDecoderNeverRejects) {
  // Five characters carry 30 bits, of which only 24 fill whole bytes, so the trailing Y adds
  // nothing.
  EXPECT_EQ(3u, decode(u"Zm9vY").size());  // the fifth significant character is ignored
  EXPECT_EQ((Bytes{'f', 'o', 'o'}), decode(u"Zm9vY"));
  // Trailing '=' adds nothing to the length, so padding alone decodes to nothing.
  EXPECT_TRUE(decode(u"====").empty());
  EXPECT_TRUE(decode(u"").empty());
  EXPECT_TRUE(bytesOf(ovix_Base64::decode(nullptr)).empty());
  // Characters of neither alphabet, white space and units above 255 still decode to
  // the length the text's size gives.
  EXPECT_EQ(6u, decode(u"Zm9v*$\u00e9\u4e00").size());
  // The space and newline count: five units, 30 bits, three whole bytes.
  EXPECT_EQ(3u, decode(u"Zm 9\n").size());
  // Six units, 36 bits, four whole bytes.
  EXPECT_EQ(4u, decode(u"ab=cde").size());  // a '=' inside is an ordinary character
  // A unit above 255 reads like the unit with its low eight bits.
  EXPECT_EQ(decode(u"Zm9v"), decode(u"\u015am9v"));
}

TEST(Base64Test, EncodeRangesOutsideTheArrayThrow) {
  byte__array__ref a = newByteArray(4);
  // An empty range at the very end of a four-byte array is allowed and gives the empty string.
  EXPECT_EQ("", narrow(ovix_Base64::encodeUrl(a, 4, 0)));
  EXPECT_THROW(ovix_Base64::encodeUrl(a, 2, 3), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(ovix_Base64::encodeUrl(a, -1, 1), java_lang_IndexOutOfBoundsException__ref);
  // A null array fails the same range check.
  EXPECT_THROW(ovix_Base64::encodeUrl(nullptr, 0, 0), java_lang_IndexOutOfBoundsException__ref);
}

}  // namespace
