/*
 * Turns events from HTTP transactions into the listener's callbacks, chosen by event code.
 */
#include "engine/net/HTTPListener.h"

#include "engine/net/HTTPConnection.h"

void ovix_net_HTTPListener::handleEvent(jint id, const java_lang_Object__ref& source,
                                        const java_lang_Object__ref&) {
  // Sources that are not transactions return here before the cast, so every callback receives a
  // transaction.
  if (!isInstanceOf<ovix_net_HTTPConnection>(source)) return;
  const auto transaction = ref_cast<ovix_net_HTTPConnection__ref>(source);
  switch (id) {
    case ovix_net_HTTPConnection::kFailed: onHttpFailed(transaction); break;
    case ovix_net_HTTPConnection::kFailed2: onHttpEvent2(transaction); break;
    case ovix_net_HTTPConnection::kCompleted: onHttpCompleted(transaction); break;
    default: break;
  }
}
