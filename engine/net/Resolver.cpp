#include "engine/net/Resolver.h"

#include "engine/core/System.h"
#include "engine/core/Thread.h"
#include "engine/core/ThreadNatives.h"
#include "engine/net/NetNatives.h"
#include "engine/net/SocketAddress.h"

ovix_net_Resolver__ref ovix_net_Resolver::create(const java_lang_String__ref& hostName,
                                                 const ovix_EventListener__ref& listener) {
  ovix_net_Resolver__ref r = make<ovix_net_Resolver>();
  r->hostName = hostName;
  r->listener = listener;
  r->address = kPending;
  const jint dotted = ovix_net_SocketAddress::parse(hostName);
  std::optional<std::string> bytes;
  if (dotted == 0) bytes = hostNameBytes(hostName);
  if (bytes && isUnderInvalidDomain(*bytes)) bytes.reset();
  if (!bytes) {
    // A dotted name is its own address; a name that cannot be one, or that never
    // resolves, is unknown. Either way the result comes at the next frame, without a
    // thread or a look-up.
    r->address = dotted;
    ovix_System::post(r);
    return r;
  }
  r->nameBytes = std::move(*bytes);
  r->thread = make<ovix_Thread>(r);
  if (nativeThreadStart(r->thread.get()) != 0) {
    // No thread, no look-up: the name is reported unknown at the next frame.
    r->thread = nullptr;
    r->address = 0;
    ovix_System::post(r);
  }
  return r;
}

void ovix_net_Resolver::run() {
  if (address != kPending) {
    // From the task queue, for a name that needed no look-up.
    report(address);
    return;
  }
  const jint result = nativeResolveHost(nameBytes);
  // The main thread owns every count on this object; the pointer stays valid because
  // the thread object, held until the report, holds the resolver as its target.
  ovix_net_Resolver* self = this;
  ovix_System::postAction([self, result] { self->report(result); });
}

void ovix_net_Resolver::report(jint result) {
  ovix_net_Resolver__ref keep(this);
  address = result;
  thread = nullptr;
  if (listener) listener->handleEvent(0, keep, nullptr);
}

ovix_net_SocketAddress__ref ovix_net_Resolver::getAddress(jint port) const {
  if (address == 0 || address == kPending) return nullptr;
  return make<ovix_net_SocketAddress>(address, port);
}
