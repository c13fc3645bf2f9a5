// What a session searches for: filled by the screens and sent by the session kinds in
// their announcements and join requests.
#pragma once

#include "engine/core/Object.h"
#include "engine/net/Forward.h"

struct ovix_net_GameInfo : ovix_Object {
  OVIX_CLASS(ovix_net_GameInfo, ovix_Object)

  jint param1 = 0;  // sent as a byte, second of the pair
  jint param2 = 0;  // sent as a byte, first of the pair
  jint gameId = 0;  // players on the local network match only with equal values
  jint rating = 0;  // sent to the rendezvous server only
  jint param3 = 0;
};
