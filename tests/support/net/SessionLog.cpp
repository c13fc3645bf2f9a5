/*
 * Records every event of a session and of its matched peers as Entry values, tagged with the
 * session's state and tick count. On a match event, the log subscribes itself to the new peer, so
 * later peer events reach the same handleEvent and land in the same list.
 */
#include "tests/support/net/SessionLog.h"

#include "engine/net/PacketBuffer.h"
#include "engine/net/Peer.h"
#include "engine/net/Session.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/net/NetTestSupport.h"

namespace ovix_test {

SessionLog__ref SessionLog::attach(ovix_net_Session& session) {
  SessionLog__ref log = make<SessionLog>();
  log->session = &session;
  session.addListener(log);
  return log;
}

void SessionLog::handleEvent(jint id, const java_lang_Object__ref& source,
                             const java_lang_Object__ref& arg) {
  Entry e;
  // Events whose source is not the session are treated as peer events.
  e.fromPeer = source.get() != session;
  e.id = id;
  e.state = session->state;
  e.tick = session->tickCount;
  if (!e.fromPeer && id == ovix_net_Session::kEventMatched && arg) {
    auto* peer = static_cast<ovix_net_Peer*>(arg.get());
    e.side = peer->getSide();
    // The log is handed to the peer as a counted reference, so the peer's listener list keeps it
    // alive.
    peer->addListener(SessionLog__ref(this));
  } else if (!e.fromPeer && id == ovix_net_Session::kEventError && arg) {
    e.text = javaStringToPlatformString(java_lang_String__ref(
        static_cast<java_lang_String*>(arg.get())));
  } else if (e.fromPeer && id == ovix_net_Peer::kEventMessage && arg) {
    e.payload = remainingBytes(*static_cast<ovix_PacketBuffer*>(arg.get()));
  } else if (e.fromPeer && id == ovix_net_Peer::kEventLost) {
    e.unreadable = ovix_net_Peer::isUnreadable(arg);
  }
  entries.push_back(e);
  // The action sees the entry already stored, as entries.back().
  if (action) action(entries.back());
}

std::vector<SessionLog::Entry> SessionLog::sessionEvents(jint id) const {
  std::vector<Entry> found;
  for (const Entry& e : entries) {
    if (!e.fromPeer && e.id == id) found.push_back(e);
  }
  return found;
}

std::vector<SessionLog::Entry> SessionLog::peerEvents(jint id) const {
  std::vector<Entry> found;
  for (const Entry& e : entries) {
    if (e.fromPeer && e.id == id) found.push_back(e);
  }
  return found;
}

jint SessionLog::matchedSide() const {
  const std::vector<Entry> matched = sessionEvents(ovix_net_Session::kEventMatched);
  return matched.empty() ? -1 : matched.back().side;
}

void shutDownSession(ovix_net_Session& session) {
  // Dropping the peer before the frame runs leaves that tick to close the sockets.
  session.stop();
  session.peer = nullptr;
  runFrame();
}

}  // namespace ovix_test
