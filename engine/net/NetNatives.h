// The natives under the engine's UDP sessions: they move values between the engine's
// socket, address, interface and buffer objects and the back end of NetBackend.h. Main
// thread, except nativeResolveHost, which runs on a resolver's thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/HostNames.h"
#include "engine/net/Forward.h"
#include "engine/net/NetBackend.h"

// The networking code's start-up hook.
void nativeNetInit();
// Fills the record's address and broadcast address from getLocalIPv4.
void nativeGetLocalAddress(ovix_net_NetworkInterface& record);
// The first IPv4 address of the list other than 127.0.0.1, with its broadcast address
// when its interface has the broadcast flag; 0 for none.
uint32_t getLocalIPv4(const std::vector<ovix_net::InterfaceAddress>& list, uint32_t* broadcast);

// Opens and binds the socket; on success stores the descriptor and the bound address
// (with the system's port when 0 was asked for).
bool nativeUdpOpen(ovix_net_DatagramSocket& socket, const ovix_net_SocketAddress& address,
                   bool allowBroadcast, bool reuseAddress);
// Closes the descriptor when it is not -1 and sets -1.
void nativeUdpClose(ovix_net_DatagramSocket& socket);
// Sends [position, limit) of the buffer as one datagram; the count sent or -1. The
// buffer is not changed.
jint nativeUdpSend(ovix_net_DatagramSocket& socket, const ovix_PacketBuffer& buffer,
                   const ovix_net_SocketAddress& to);
// Takes one waiting datagram into [position, limit) and advances the position by its
// length; returns the socket's sender address filled with the sender, or null when
// nothing waits (or on an error). A datagram longer than the room is dropped.
ovix_net_SocketAddress__ref nativeUdpReceive(ovix_net_DatagramSocket& socket,
                                             ovix_PacketBuffer& buffer);

// Main thread: the bytes of a host name to look up, one per character; none for a name
// that cannot be one (null, empty, a NUL, a unit above 0xFF, more than 253 bytes).
std::optional<std::string> hostNameBytes(const java_lang_String__ref& name);
// Any thread: the IPv4 address of the checked name, 0 when it has none.
jint nativeResolveHost(const std::string& name);

// Main thread: `count` unpredictable bytes for ids that must differ from search to search,
// from the random-bytes slot; without one (or when it fails), the clock mixed with a
// counter, so that two draws in one millisecond still differ.
void nativeRandomBytes(jbyte* out, jint count);
