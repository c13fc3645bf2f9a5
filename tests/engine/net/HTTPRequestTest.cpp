// The request factories, the query and form text they build, the form encoding of each
// kind of code unit, and the response's body as text.
#include "engine/net/HTTPRequest.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/StringBuilder.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/URLEncoder.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"

namespace {

using ovix_test::Bytes;
using ovix_test::byteArrayOf;

// Copies the string's code units into a std::u16string so they can be compared with literals.
std::u16string text(const java_lang_String__ref& s) { return std::u16string(s->view()); }

// Builds a String array of key and value entries. A null entry stays null, so a key without a
// value can be tested.
java_lang_String__array__ref table(std::initializer_list<const char16_t*> entries) {
  java_lang_String__array__ref t = newStringArray(static_cast<jint>(entries.size()));
  jint i = 0;
  for (const char16_t* e : entries) t->data[i++] = e ? jstr(e) : nullptr;
  return t;
}

TEST(URLEncoderTest, EncodesEachKindOfCodeUnit) {
  struct Case {
    std::u16string in;
    std::u16string out;
  };
  // Space becomes "+", while letters, digits and "*-._" pass through. Every other code unit
  // becomes lowercase "%xx" for each of its UTF-8 bytes; U+0000 takes the two-byte form c0 80, and
  // each surrogate is encoded alone in three bytes.
  const Case cases[] = {
      {u"x y", u"x+y"},
      {u"az AZ 09", u"az+AZ+09"},
      {u"*-._", u"*-._"},
      {u"\u00e9", u"%c3%a9"},
      {u"/", u"%2f"},
      {u"\n", u"%0a"},
      {u"+&=?%", u"%2b%26%3d%3f%25"},
      {std::u16string(1, u'\0'), u"%c0%80"},
      {u"\u07ff\u0800\uffff", u"%df%bf%e0%a0%80%ef%bf%bf"},
      // U+1F600 as its two surrogates, each on its own in three bytes.
      {u"\U0001F600", u"%ed%a0%bd%ed%b8%80"},
  };
  for (const Case& c : cases) {
    ovix_StringBuilder__ref out = make<ovix_StringBuilder>();
    ovix_net_URLEncoder::encode(out, jstr(c.in));
    // The trace message narrows each code unit to a char, which is only readable because every
    // expected text is ASCII.
    EXPECT_EQ(text(out->toString()), c.out) << std::string(c.out.begin(), c.out.end());
  }
}

TEST(HTTPRequestTest, AQueryRequestCarriesItsPairsInTheURLAndNoBody) {
  java_lang_String__ref url = jstr(u"http://127.0.0.1/a");
  ovix_net_HTTPRequest__ref none = ovix_net_HTTPRequest::createGet(url, nullptr, 0);
  // The same String object comes back: a null table, a count of 0, or an empty array with a count
  // of 3 all add nothing to the URL.
  EXPECT_EQ(none->getURL(), url);  // the same text, no "?"
  EXPECT_EQ(ovix_net_HTTPRequest::createGet(url, table({u"a", u"b"}), 0)->getURL(), url);
  EXPECT_EQ(ovix_net_HTTPRequest::createGet(url, newStringArray(0), 3)->getURL(), url);

  // A count of 2 reads only the first four entries. The null value writes its key alone with no
  // "=", and pairs are joined with "&".
  ovix_net_HTTPRequest__ref two =
      ovix_net_HTTPRequest::create(false, url, table({u"a", u"x y", u"b", nullptr, u"c", u"z"}), 2);
  EXPECT_EQ(text(two->getURL()), u"http://127.0.0.1/a?a=x+y&b");  // the third pair unread
  EXPECT_EQ(text(two->getMethodName()), u"GET");
  EXPECT_FALSE(two->getBody());
  EXPECT_FALSE(two->getContentType());
  EXPECT_FALSE(two->getUserAgent());

  ovix_net_HTTPRequest__ref again =
      ovix_net_HTTPRequest::createGet(jstr(u"http://h/p?q=1"), table({u"k", u"v"}), 1);
  // An existing query gets a second "?" rather than "&".
  EXPECT_EQ(text(again->getURL()), u"http://h/p?q=1?k=v");
}

// A form request keeps the URL unchanged and puts the encoded pairs in the body as bytes, using
// POST and the form content type.
TEST(HTTPRequestTest, AFormRequestCarriesItsPairsInTheBody) {
  java_lang_String__ref url = jstr(u"http://127.0.0.1/form");
  ovix_net_HTTPRequest__ref form =
      ovix_net_HTTPRequest::create(true, url, table({u"n", u"\u00e9 t", u"k", nullptr}), 2);
  EXPECT_EQ(form->getURL(), url);
  EXPECT_EQ(text(form->getMethodName()), u"POST");
  EXPECT_EQ(text(form->getContentType()), u"application/x-www-form-urlencoded");
  const std::string body = "n=%c3%a9+t&k";
  EXPECT_EQ(ovix_test::bytesOf(form->getBody()), Bytes(body.begin(), body.end()));

  // Without pairs: the shared empty body, still with its content type.
  ovix_net_HTTPRequest__ref empty = ovix_net_HTTPRequest::createPost(url, nullptr, 0);
  // With no pairs the body is the shared emptyBody object, not a fresh empty array.
  ASSERT_TRUE(empty->getBody());
  EXPECT_EQ(empty->getBody()->length, 0);
  EXPECT_EQ(empty->getBody(), ovix_net_HTTPRequest::emptyBody.ref());
  EXPECT_TRUE(empty->getContentType());
}

// Index 0 is GET, 1 is PUT and 2 is POST; any other index, such as 3 or -1, falls back to GET.
TEST(HTTPRequestTest, MethodNamesByIndex) {
  EXPECT_EQ(text(ovix_net_HTTPRequest::methodNameOf(0)), u"GET");
  EXPECT_EQ(text(ovix_net_HTTPRequest::methodNameOf(1)), u"PUT");
  EXPECT_EQ(text(ovix_net_HTTPRequest::methodNameOf(2)), u"POST");
  EXPECT_EQ(text(ovix_net_HTTPRequest::methodNameOf(3)), u"GET");
  EXPECT_EQ(text(ovix_net_HTTPRequest::methodNameOf(-1)), u"GET");
}

// With no body the text is empty but not null. C3 starts a two-byte sequence, but 28 cannot
// continue it, so C3 becomes U+FFFD and 28 is read as "(". The four-byte sequence decodes to one
// supplementary character, which the form encoder would split into two surrogates.
TEST(HTTPResponseTest, TheBodyAsTextIsStandardUtf8WithABadSequenceReplaced) {
  ovix_net_HTTPResponse__ref response = make<ovix_net_HTTPResponse>();
  ASSERT_TRUE(response->getBodyText());
  EXPECT_EQ(response->getBodyText()->length(), 0);  // no body: the empty text
  response->setBody(byteArrayOf({0xC3, 0x28}));
  EXPECT_EQ(text(response->getBodyText()), u"\uFFFD(");
  response->setBody(byteArrayOf({0xF0, 0x9F, 0x98, 0x80}));
  EXPECT_EQ(text(response->getBodyText()), u"\U0001F600");
  response->setBody(byteArrayOf({'h', 0xC3, 0xA9, 0xE2, 0x82, 0xAC}));
  EXPECT_EQ(text(response->getBodyText()), u"h\u00e9\u20ac");
}

}  // namespace
