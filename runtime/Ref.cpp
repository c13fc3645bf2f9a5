#include "runtime/Ref.h"

AuxReleaseCallbackFn auxReleaseCallback = nullptr;

namespace ovix_rt {

void destroyObject(Object* o) {
  // The holder's count passes to the callback; nothing here releases it.
  if (o->aux && auxReleaseCallback) auxReleaseCallback(o->aux);
  delete o;
}

}  // namespace ovix_rt
