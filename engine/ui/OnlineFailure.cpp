/*
 * Picks one of three translated messages for a failed request; the check for a configured service
 * of the game's own comes before the failure argument is looked at.
 */
#include "engine/ui/OnlineFailure.h"

#include "engine/core/Object.h"
#include "engine/online/OnlineService.h"
#include "engine/online/ServiceSettings.h"
#include "engine/ui/Strings.h"
#include "runtime/String.h"

java_lang_String__ref onlineFailureText(const java_lang_Object__ref& failure) {
  if (!serviceSettings().hasOwnService()) {
    return ovix_Object::translate(strings::onlineServiceNotSet.ref());
  }
  return ovix_Object::translate(ovix_OnlineService::isUnreadable(failure)
                                    ? strings::onlineReplyUnreadable.ref()
                                    : strings::onlineConnectionError.ref());
}
