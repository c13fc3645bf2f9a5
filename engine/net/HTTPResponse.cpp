/*
 * Decodes the response body into text for callers that read replies as strings.
 */
#include "engine/net/HTTPResponse.h"

#include "engine/core/StandardUtf8.h"
#include "engine/core/Strings.h"

java_lang_String__ref ovix_net_HTTPResponse::getBodyText() const {
  if (!body) return strings::emptyString;
  return standard_utf8::decode(body->data, body->length);
}
