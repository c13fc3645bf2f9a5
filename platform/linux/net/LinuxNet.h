// The Linux bodies of the network natives, over POSIX: non-blocking IPv4 UDP sockets,
// the interface list from getifaddrs (or the configured override), IPv4-only host
// look-up through getaddrinfo, and random bytes from getrandom. Every system call is checked; failures are logged with
// the "[platform]" prefix and reported as the seam says. Every datagram and look-up
// passes the loopback guard first.
#pragma once

#include <string>
#include <vector>

#include "engine/net/NetBackend.h"

namespace ovix_platform {

// Fills the engine's network slots with the Linux back ends. Main thread, at start-up.
void installLinuxNet();

// The slot bodies, for tests that put one back after replacing it.
std::vector<ovix_net::InterfaceAddress> listInterfaces();
uint32_t lookUpHost(const std::string& name);
bool randomBytes(void* out, size_t count);
ovix_net::SocketBackend& posixSockets();

}  // namespace ovix_platform
