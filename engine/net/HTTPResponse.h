// What an HTTP transaction received: the status (0 until the transaction ends), the
// "Content-Type" header's value and the body bytes. The platform fills it at the end.
#pragma once

#include "engine/core/Object.h"
#include "engine/net/Forward.h"

struct ovix_net_HTTPResponse : ovix_Object {
  OVIX_CLASS(ovix_net_HTTPResponse, ovix_Object)

  jint getStatus() const { return status; }
  void setStatus(jint s) { status = s; }
  java_lang_String__ref getContentType() const { return contentType; }
  void setContentType(const java_lang_String__ref& type) { contentType = type; }
  byte__array__ref getBody() const { return body; }
  void setBody(const byte__array__ref& b) { body = b; }

  // The body as text: standard UTF-8 as web services send it (modified UTF-8 reads too),
  // each ill-formed part as U+FFFD; the empty string without a body. Never null.
  java_lang_String__ref getBodyText() const;

  jint status = 0;
  java_lang_String__ref contentType;
  byte__array__ref body;
};
