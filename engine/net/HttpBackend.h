// The seam beneath the engine's HTTP transactions and the network-reachability test.
// ovix_HTTP::nativeSend does the engine's half of a send (the busy check, the cleared
// response) and hands the transaction to the back end installed here, which carries it
// over the network and reports its one outcome through the task queue. The platform
// installs its back end at start-up; the null back end starts nothing and answers that
// the network cannot be reached.
#pragma once

#include "engine/net/Forward.h"

class HttpBackend {
 public:
  virtual ~HttpBackend() = default;

  // Main thread, from nativeSend, the response already cleared. Starts the request that
  // the transaction holds: its URL and method name, a "User-Agent" header only when the
  // request has a user agent, and only when it has a body the "Content-Type" and
  // "Content-Length" headers and the bytes. True: the back end holds the transaction
  // until it posts exactly one outcome with ovix_DeferredEvent::post, 3 for a finished
  // response of status 200 and 1 for anything else, after filling the response as far
  // as it got (status, content type, body). A back end that sends logs each failure,
  // this one included, in one line naming its cause (the status, or what broke the
  // transfer off): listeners log none of their own for it. False when it cannot start:
  // nothing is held or posted, and nativeSend fires event 1 itself.
  virtual bool start(const ovix_HTTP__ref& transaction) = 0;
  // Main thread, once per frame before the posted tasks run: moves the transfers on and
  // posts the outcomes of those that ended.
  virtual void pump() {}
  // Main thread: whether the network can be reached. The first answer is kept until
  // resetReachability.
  virtual bool isNetworkReachable() { return false; }
  // Main thread, at start-up and on every pause: the next question asks again.
  virtual void resetReachability() {}
};

class NullHttpBackend final : public HttpBackend {
 public:
  bool start(const ovix_HTTP__ref&) override { return false; }
};

// The back end in use.
HttpBackend& httpBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
HttpBackend* setHttpBackend(HttpBackend* backend);

// The reachability question as the engine asks it.
bool nativeIsNetworkReachable();
