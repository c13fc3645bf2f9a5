// HTTP transactions: one request carried to the platform and its response filled there,
// the outcome fired as an event (source the transaction, argument null): 1 failed (no
// connection, a network failure, a time-out or a status other than 200), 3 completed
// (status 200); 2 is never fired and listeners take it as 1. A transaction is sent once;
// a sent one always ends with exactly one event, and until then the platform holds it.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/net/Forward.h"

// The transaction base: a tag free for the creator, the request and its response.
struct ovix_net_HTTPConnection : ovix_EventSource {
  OVIX_CLASS(ovix_net_HTTPConnection, ovix_EventSource)

  static constexpr jint kFailed = 1;
  static constexpr jint kFailed2 = 2;
  static constexpr jint kCompleted = 3;

  ovix_net_HTTPConnection(const ovix_net_HTTPRequest__ref& request,
                          const ovix_net_HTTPResponse__ref& response)
      : request(request), response(response) {}

  jint getTag() const { return tag; }
  void setTag(jint t) { tag = t; }
  ovix_net_HTTPRequest__ref getRequest() const { return request; }
  ovix_net_HTTPResponse__ref getResponse() const { return response; }

  jint tag = 0;
  ovix_net_HTTPRequest__ref request;
  ovix_net_HTTPResponse__ref response;
};

// The transaction the system makes (through ovix_System::newHTTP).
struct ovix_HTTP : ovix_net_HTTPConnection {
  OVIX_CLASS(ovix_HTTP, ovix_net_HTTPConnection)

  ovix_HTTP(const ovix_net_HTTPRequest__ref& request, const ovix_net_HTTPResponse__ref& response)
      : ovix_net_HTTPConnection(request, response) {}

  // Clears the response and hands the transaction to the HTTP back end; returns
  // at once. When it cannot start, event 1 fires before the call returns. A second send
  // ends the program ("illegal state"): callers make a new transaction per request.
  virtual void nativeSend();

  jbyte busy = 0;  // set by the send, never cleared
};
