// The argument of the browser's load-request event: the address about to load and the
// allow flag, which the browser sets before firing and a listener clears to refuse.
#pragma once

#include "engine/online/Forward.h"
#include "runtime/Object.h"

struct ovix_WebKitBrowserRequest : java_lang_Object {
  OVIX_CLASS(ovix_WebKitBrowserRequest, java_lang_Object)

  explicit ovix_WebKitBrowserRequest(const java_lang_String__ref& url) : address(url) {}

  java_lang_String__ref address;
  jbyte allow = 0;
};
