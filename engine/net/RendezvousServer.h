// Where the online session finds its rendezvous server: a setting of the deployment, filled
// by the program from its options and by tests directly. The default host lies under the
// reserved .invalid domain, where no name resolves: no server is deployed, so a run that
// was told of none reaches nobody, and the resolver never asks a name server about it.
#pragma once

#include <cstddef>
#include <string>

namespace ovix_net {

struct RendezvousServer {
  static constexpr const char* kDefaultHost = "rendezvous.ovix.invalid";
  static constexpr int kDefaultPort = 35499;
  // A name server accepts no longer name.
  static constexpr size_t kMaxHostBytes = 253;

  // Takes "HOST:PORT" (split at the last colon). Empty, or why the text is refused, in
  // which case nothing changes.
  std::string read(const std::string& text);
  // Whether a server of the player's own is set: the built-in host reaches none, so the
  // screens then say that none is set rather than that the connection failed.
  bool hasOwnServer() const { return host != kDefaultHost; }

  std::string host = kDefaultHost;
  int port = kDefaultPort;
};

// The process-wide setting. Main thread.
RendezvousServer& rendezvousServer();

}  // namespace ovix_net
