#include "engine/ui/EventRelay.h"

void ovix_EventRelay::handleEvent(jint id, const java_lang_Object__ref& source,
                                  const java_lang_Object__ref& arg) {
  if (!target) return;
  // The handler may drop the last reference to the target; keep it for the call.
  ovix_EventListener__ref held(target);
  held->handleEvent(id, source, arg);
}
