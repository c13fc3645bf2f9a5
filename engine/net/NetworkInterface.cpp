/*
 * Keeps one shared interface record, made once with the start-up hook, whose addresses every
 * getLocal overwrites.
 */
#include "engine/net/NetworkInterface.h"

#include "engine/net/NetNatives.h"

StaticRef<ovix_net_NetworkInterface__ref> ovix_net_NetworkInterface::local;

ovix_net_NetworkInterface__ref ovix_net_NetworkInterface::getLocal() {
  if (!local) {
    nativeNetInit();
    local = make<ovix_net_NetworkInterface>();
  }
  nativeGetLocalAddress(*local.get());
  return local;
}
