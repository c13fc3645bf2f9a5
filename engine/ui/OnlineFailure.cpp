#include "engine/ui/OnlineFailure.h"

#include "engine/core/Object.h"
#include "engine/online/ServiceSettings.h"
#include "engine/ui/Strings.h"
#include "runtime/String.h"

java_lang_String__ref onlineFailureText() {
  return ovix_Object::translate(serviceSettings().hasOwnService()
                                    ? strings::onlineConnectionError.ref()
                                    : strings::onlineServiceNotSet.ref());
}
