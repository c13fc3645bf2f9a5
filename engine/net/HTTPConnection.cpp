/*
 * Does the engine's half of a send: it refuses a second send, clears the response and passes the
 * transaction to the installed back end.
 */
#include "engine/net/HTTPConnection.h"

#include <cstdio>
#include <cstdlib>

#include "engine/net/HTTPRequest.h"
#include "engine/net/HTTPResponse.h"
#include "engine/net/HttpBackend.h"

void ovix_HTTP::nativeSend() {
  if (busy) {
    std::fprintf(stderr, "assertion failed %s\n", "illegal state");
    std::abort();
  }
  busy = 1;
  response->setStatus(0);
  response->setBody(nullptr);
  response->setContentType(nullptr);
  // The back end posts nothing when it cannot start, so the failure event fires here.
  if (!httpBackend().start(ovix_HTTP__ref(this))) fireEvent(kFailed, nullptr);
}
