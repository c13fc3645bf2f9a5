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

  // The body as text: the empty string without a body, null when the bytes are not the
  // one- to three-byte forms of UTF-8 (a four-byte form included).
  java_lang_String__ref getBodyText() const;

  jint status = 0;
  java_lang_String__ref contentType;
  byte__array__ref body;
};
