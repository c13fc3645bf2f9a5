#include "engine/net/HTTPResponse.h"

#include "engine/core/StringUtil.h"
#include "engine/core/Strings.h"

java_lang_String__ref ovix_net_HTTPResponse::getBodyText() const {
  if (!body) return strings::emptyString;
  return ovix_StringUtil::fromUTF8(body, 0, body->length);
}
