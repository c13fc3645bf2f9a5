// The listener base of HTTP transactions: turns their events into two callbacks, 1 and
// 2 into onHttpFailed and 3 into onHttpCompleted, the source being the transaction.
// Events of other codes or from other sources are ignored. It is an event source too,
// so that a subclass can report to listeners of its own.
#pragma once

#include "engine/core/EventSource.h"
#include "engine/net/Forward.h"

struct ovix_net_HTTPListener : ovix_EventSource {
  OVIX_CLASS(ovix_net_HTTPListener, ovix_EventSource)

  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;

  // The transaction failed (event 1 or 2).
  virtual void onHttpFailed(const ovix_net_HTTPConnection__ref& transaction) = 0;
  // The transaction completed with status 200 (event 3).
  virtual void onHttpCompleted(const ovix_net_HTTPConnection__ref& transaction) = 0;

  // Event 2, never fired by the platform: a failure like event 1.
  void onHttpEvent2(const ovix_net_HTTPConnection__ref& transaction) { onHttpFailed(transaction); }
};
