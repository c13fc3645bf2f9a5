// The loopback guard: while it is on, any datagram to, or host-name look-up of, an
// address outside 127.0.0.0/8 ends the process at once. Every test program turns it on,
// so that no test can reach another machine. A tiny library of its own, so that the
// shared test main links nothing else for it.
#pragma once

#include <cstdint>

struct sockaddr;

namespace ovix_platform {

// Main thread, before any socket is used.
void setLoopbackOnly(bool on);
bool loopbackOnly();
// For a test process whose look-ups a resolver of its own answers, one that asks no name
// server and answers with loopback addresses only: any name may then be looked up (what
// it answers is still checked). Main thread, before the first look-up.
void setLookUpsAnsweredLocally(bool on);

// Any thread. Abort with "assertion failed ..." when the guard is on and the address
// (host order) is outside 127.0.0.0/8, or the name is not one that resolves there: a
// dotted 127.x.y.z address or "localhost" (any name when look-ups are answered locally).
void checkDestination(uint32_t address);
void checkHostName(const char* name);
// The same for a connection's address of any family: an IPv4 one as checkDestination,
// any other (IPv6 included) refused while the guard is on.
void checkSocketAddress(const sockaddr* address);

}  // namespace ovix_platform
