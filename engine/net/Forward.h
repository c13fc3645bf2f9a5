// Reference types of the networking classes, for headers that only hold or pass
// references.
#pragma once

#include "engine/core/Forward.h"

// The message buffer.
OVIX_REF(ovix_PacketBuffer, java_lang_Object);

// Sockets, addresses, the local interface and host look-up.
OVIX_REF(ovix_net_SocketAddress, java_lang_Object);
OVIX_REF(ovix_net_DatagramSocket, java_lang_Object);
OVIX_REF(ovix_net_NetworkInterface, java_lang_Object);
OVIX_REF(ovix_net_Resolver, ovix_Object);

// The reliable connection, sessions, peers and their queues.
OVIX_REF(ovix_net_Connection, ovix_Object);
OVIX_REF(ovix_net_Session, ovix_EventSource);
OVIX_REF(ovix_net_Peer, ovix_EventSource);
OVIX_REF(ovix_net_MessageQueue, java_lang_Object);
OVIX_REF(ovix_net_GameInfo, ovix_Object);

// JSON: the reader and its exception.
OVIX_REF(ovix_net_JSONException, java_lang_Exception);
OVIX_REF(ovix_net_JSONTokener, java_lang_Object);

// HTTP transactions, their request and response, the form encoder, the image cache and
// the signed envelope.
OVIX_REF(ovix_net_HTTPConnection, ovix_EventSource);
OVIX_REF(ovix_HTTP, ovix_net_HTTPConnection);
OVIX_REF(ovix_net_HTTPRequest, ovix_Object);
OVIX_REF(ovix_net_HTTPResponse, ovix_Object);
OVIX_REF(ovix_net_HTTPListener, ovix_EventSource);
OVIX_REF(ovix_net_ImageCache, ovix_net_HTTPListener);
