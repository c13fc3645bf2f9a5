// Every event of a session and of the peers it hands out, in order, with the session's
// state and tick at the time; an action may run inside each event, as a screen's
// listener would (restarting the search from a peer event, for instance). It listens to
// each matched peer by itself. It holds no counted reference to the session or a peer.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/Forward.h"
#include "tests/support/Bytes.h"

namespace ovix_test {

OVIX_REF(SessionLog, ovix_EventListener);
struct SessionLog : ovix_EventListener {
  using ref = SessionLog__ref;

  struct Entry {
    bool fromPeer = false;
    jint id = 0;
    jint state = 0;      // the session's, when it fired
    jint tick = 0;       // the session's tick count, when it fired
    jint side = -1;      // session event 1: the new peer's side
    std::string text;    // session event 2: its text
    Bytes payload;       // peer event 1: the message
    bool unreadable = false;  // peer event 2: the other side sent what could not be read
  };

  // Listens to the session (and later to its peers).
  static SessionLog__ref attach(ovix_net_Session& session);

  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;

  // The entries of the session, or of its peers, with that event id.
  std::vector<Entry> sessionEvents(jint id) const;
  std::vector<Entry> peerEvents(jint id) const;
  // The side of the latest match; -1 before one.
  jint matchedSide() const;

  ovix_net_Session* session = nullptr;
  std::vector<Entry> entries;
  std::function<void(const Entry&)> action;
};

// Ends a session of a test: stopped, its peer dropped (which breaks the session-peer
// cycle) and its sockets closed by the tick that runs in the frames after it.
void shutDownSession(ovix_net_Session& session);

}  // namespace ovix_test
