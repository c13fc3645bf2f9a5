/*
 * Checks a "HOST:PORT" text and, only when every check passes, stores it in the one process-wide
 * setting.
 */
#include "engine/net/RendezvousServer.h"

namespace ovix_net {

std::string RendezvousServer::read(const std::string& text) {
  // The last colon splits, so "a:b:80" gives host "a:b" and port 80.
  const size_t colon = text.rfind(':');
  if (colon == std::string::npos) return "not of the form HOST:PORT";
  const std::string name = text.substr(0, colon);
  const std::string digits = text.substr(colon + 1);
  if (name.empty()) return "an empty host";
  if (name.size() > kMaxHostBytes) return "a host name over 253 bytes";
  if (name.find('\0') != std::string::npos) return "a NUL in the host name";
  long number = 0;
  for (char c : digits) {
    // Checked before multiplying, so number stays below 655360; "70000" passes the loop at 70000
    // and fails below.
    if (c < '0' || c > '9' || number > 65535) return "a port outside 1-65535";
    number = number * 10 + (c - '0');
  }
  if (digits.empty() || number < 1 || number > 65535) return "a port outside 1-65535";
  // Assigned only after every check, so a refused text leaves host and port unchanged.
  host = name;
  port = static_cast<int>(number);
  return {};
}

RendezvousServer& rendezvousServer() {
  static RendezvousServer setting;
  return setting;
}

}  // namespace ovix_net
