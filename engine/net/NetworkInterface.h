// The device's own IPv4 address, its broadcast address and the link rate the reliable
// connection paces itself by: one shared record, refreshed by every getLocal.
#pragma once

#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_net_NetworkInterface : java_lang_Object {
  OVIX_CLASS(ovix_net_NetworkInterface, java_lang_Object)

  static constexpr jint kLinkRate = 64;

  // The shared record: the first call runs the networking start-up hook; every call
  // refreshes the address and the broadcast address from the platform. Main thread.
  static ovix_net_NetworkInterface__ref getLocal();

  jint address = 0;    // 0 when the device has none
  jint broadcast = 0;  // 0 when the interface cannot broadcast
  jint linkRate = kLinkRate;

  static StaticRef<ovix_net_NetworkInterface__ref> local;
};
