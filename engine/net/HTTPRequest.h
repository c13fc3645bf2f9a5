// What an HTTP transaction sends: a URL, a method, an optional user agent and an optional
// body with its content type. Three factories build the two kinds the system sends: a
// query-string request (parameters form-encoded into the URL) and a form request
// (parameters form-encoded into the body). A parameter table is a string array of pairs,
// key at 2i and value at 2i+1; keys go in as they are, values encoded, a null value
// leaving its key alone without "=".
#pragma once

#include "engine/core/Object.h"
#include "engine/net/Forward.h"

struct ovix_net_HTTPRequest : ovix_Object {
  OVIX_CLASS(ovix_net_HTTPRequest, ovix_Object)

  static constexpr jint kQueryMethod = 0;
  static constexpr jint kFormMethod = 2;

  // Makes the shared empty body of a form request without parameters.
  static void clinit();
  static StaticRef<byte__array__ref> emptyBody;

  // createPost when post is set, else createGet.
  static ovix_net_HTTPRequest__ref create(bool post, const java_lang_String__ref& url,
                                          const java_lang_String__array__ref& table, jint pairs);
  // Method 0, the URL with the pairs as its query string, no content type, no body.
  static ovix_net_HTTPRequest__ref createGet(const java_lang_String__ref& url,
                                             const java_lang_String__array__ref& table,
                                             jint pairs);
  // Method 2, the URL unchanged, the form content type and the pairs as the body.
  static ovix_net_HTTPRequest__ref createPost(const java_lang_String__ref& url,
                                              const java_lang_String__array__ref& table,
                                              jint pairs);

  // The URL itself when there are no pairs (0, a null or an empty table); otherwise the
  // URL, "?" (even after one already there) and the pair text.
  static java_lang_String__ref buildQueryURL(const java_lang_String__ref& url,
                                             const java_lang_String__array__ref& table,
                                             jint pairs);
  // The pair text as modified UTF-8 (plain ASCII once encoded); the shared empty body
  // when there are no pairs.
  static byte__array__ref buildFormBody(const java_lang_String__array__ref& table, jint pairs);
  // The name of a method index: three of them, and a default for every other index.
  static java_lang_String__ref methodNameOf(jint method);

  java_lang_String__ref getURL() const { return url; }
  void setURL(const java_lang_String__ref& u) { url = u; }
  java_lang_String__ref getMethodName() const { return methodNameOf(method); }
  java_lang_String__ref getUserAgent() const { return userAgent; }
  java_lang_String__ref getContentType() const { return contentType; }
  void setContentType(const java_lang_String__ref& type) { contentType = type; }
  byte__array__ref getBody() const { return body; }
  void setBody(const byte__array__ref& b) { body = b; }

  java_lang_String__ref url;
  jint method = kQueryMethod;
  java_lang_String__ref userAgent;  // no request of the system sets one
  java_lang_String__ref contentType;
  byte__array__ref body;

 private:
  static bool hasPairs(const java_lang_String__array__ref& table, jint pairs);
  // Appends "k=v&" for every pair and drops the last "&".
  static void appendPairs(const ovix_StringBuilder__ref& out,
                          const java_lang_String__array__ref& table, jint pairs);
};
