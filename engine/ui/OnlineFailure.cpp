#include "engine/ui/OnlineFailure.h"

#include "engine/core/Object.h"
#include "engine/online/ServiceSettings.h"
#include "engine/ui/Strings.h"
#include "runtime/String.h"

java_lang_String__ref onlineFailureText() {
  const bool serviceSet = !serviceSettings().baseUrl.empty();
  return ovix_Object::translate(serviceSet ? strings::onlineConnectionError.ref()
                                           : strings::onlineServiceNotSet.ref());
}
