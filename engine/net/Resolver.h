// A host-name look-up whose result reaches a listener on the main thread as event 0
// with the resolver as source. A dotted name needs no look-up and reports at the next
// frame, as does a name under .invalid, unknown without one; any other name is looked
// up on a thread of its own.
//
// Counts are not atomic, so the look-up thread never counts the resolver or reads its
// objects: it reads the name's bytes, copied before it starts, and posts the address
// back as plain data. Until that report the resolver is held through its thread (whose
// target it is), so a caller may let go of it; the report drops the thread.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/net/Forward.h"

struct ovix_net_Resolver : ovix_Object {
  OVIX_CLASS(ovix_net_Resolver, ovix_Object)

  static constexpr jint kPending = -1;

  // Main thread: starts a look-up of the name for the listener.
  static ovix_net_Resolver__ref create(const java_lang_String__ref& hostName,
                                       const ovix_EventListener__ref& listener);

  // On the look-up thread (address still pending): looks the name up and posts the
  // result. From the task queue (address known): reports to the listener.
  void run() override;
  // None while pending or when the name is unknown; else a new address with that port.
  ovix_net_SocketAddress__ref getAddress(jint port) const;

  java_lang_String__ref hostName;
  jint address = kPending;
  ovix_EventListener__ref listener;
  ovix_Thread__ref thread;

 private:
  // Main thread: stores the result, drops the thread and calls the listener.
  void report(jint result);

  std::string nameBytes;  // read by the look-up thread; fixed before it starts
};
