/*
 * Builds the requests the system sends from a URL and a key/value table. Both factories share the
 * pair text that appendPairs writes. For method 0 it follows "?" in the URL; for method 2 it
 * becomes the body bytes under the form content type.
 */
#include "engine/net/HTTPRequest.h"

#include "engine/core/StringBuilder.h"
#include "engine/net/Strings.h"
#include "engine/net/URLEncoder.h"
#include "runtime/String.h"

StaticRef<byte__array__ref> ovix_net_HTTPRequest::emptyBody;

// A single zero-length array that every form request without pairs shares as its body.
void ovix_net_HTTPRequest::clinit() { emptyBody = newByteArray(0); }

ovix_net_HTTPRequest__ref ovix_net_HTTPRequest::create(bool post, const java_lang_String__ref& url,
                                                       const java_lang_String__array__ref& table,
                                                       jint pairs) {
  return post ? createPost(url, table, pairs) : createGet(url, table, pairs);
}

ovix_net_HTTPRequest__ref ovix_net_HTTPRequest::createGet(const java_lang_String__ref& url,
                                                          const java_lang_String__array__ref& table,
                                                          jint pairs) {
  ovix_net_HTTPRequest__ref r = make<ovix_net_HTTPRequest>();
  r->method = kQueryMethod;
  r->url = buildQueryURL(url, table, pairs);
  return r;
}

ovix_net_HTTPRequest__ref ovix_net_HTTPRequest::createPost(
    const java_lang_String__ref& url, const java_lang_String__array__ref& table, jint pairs) {
  ovix_net_HTTPRequest__ref r = make<ovix_net_HTTPRequest>();
  r->method = kFormMethod;
  r->url = url;
  r->contentType = strings::formContentType;
  r->body = buildFormBody(table, pairs);
  return r;
}

bool ovix_net_HTTPRequest::hasPairs(const java_lang_String__array__ref& table, jint pairs) {
  // For example, pairs 2 with a null table gives false, so the URL is kept or the shared empty
  // body is used.
  return pairs > 0 && table && table->length > 0;
}

void ovix_net_HTTPRequest::appendPairs(const ovix_StringBuilder__ref& out,
                                       const java_lang_String__array__ref& table, jint pairs) {
  // Pair i reads slots 2i and 2i+1, so pairs 2 reads slots 0 to 3.
  for (jint i = 0; i < pairs; ++i) {
    out->appendString(table->data[2 * i]);
    // With the table {"a", null, "b", "1"} and pairs 2, the text is "a&b=1".
    if (const java_lang_String__ref& value = table->data[2 * i + 1]) {
      out->appendChar(u'=');
      ovix_net_URLEncoder::encode(out, value);
    }
    out->appendChar(u'&');
  }
  // Every pair ends in "&", so the last one is cut off. Callers reach this only after hasPairs, so
  // at least one pair was written.
  out->setLength(out->length() - 1);
}

java_lang_String__ref ovix_net_HTTPRequest::buildQueryURL(const java_lang_String__ref& url,
                                                          const java_lang_String__array__ref& table,
                                                          jint pairs) {
  // With no pairs, the caller's URL reference is returned as it is.
  if (!hasPairs(table, pairs)) return url;
  ovix_StringBuilder__ref out = make<ovix_StringBuilder>();
  out->appendString(url);
  out->appendChar(u'?');
  appendPairs(out, table, pairs);
  return out->toString();
}

byte__array__ref ovix_net_HTTPRequest::buildFormBody(const java_lang_String__array__ref& table,
                                                     jint pairs) {
  if (!hasPairs(table, pairs)) return emptyBody;
  ovix_StringBuilder__ref out = make<ovix_StringBuilder>();
  appendPairs(out, table, pairs);
  // The body is the byte form of the built text.
  return out->toUTF8();
}

java_lang_String__ref ovix_net_HTTPRequest::methodNameOf(jint method) {
  switch (method) {
    // Only indexes 0 and 2 are set by the factories.
    case 0: return strings::httpMethodGet;
    case 1: return strings::httpMethodPut;
    case 2: return strings::httpMethodPost;
    default: return strings::httpMethodDefault;
  }
}
