// Reference types of the classes above the foundation that the system facade hands out,
// so that its services are typed while the foundation knows no more of them: the HTTP
// transaction with its request and response, the two sessions (networking) and Game
// Center (online services). Those libraries define the classes, and their forward
// headers include this one.
#pragma once

#include "engine/core/Forward.h"

OVIX_REF(ovix_net_HTTPConnection, ovix_EventSource);
OVIX_REF(ovix_HTTP, ovix_net_HTTPConnection);
OVIX_REF(ovix_net_HTTPRequest, ovix_Object);
OVIX_REF(ovix_net_HTTPResponse, ovix_Object);
OVIX_REF(ovix_net_Session, ovix_EventSource);
OVIX_REF(ovix_net_LANSession, ovix_net_Session);
OVIX_REF(ovix_net_OnlineSession, ovix_net_Session);
OVIX_REF(ovix_GameCenterService, ovix_EventSource);
OVIX_REF(ovix_GameCenter, ovix_GameCenterService);
