#include "runtime/Ref.h"

AuxReleaseCallbackFn auxReleaseCallback = nullptr;

namespace ovix_rt {

void destroyObject(Object* o) {
  // A dying object keeps a count of one while it is torn down, so a destructor that
  // takes and drops a reference to itself cannot start a second destruction.
  o->refCount = 1;
  // The holder's count passes to the callback; nothing here releases it.
  if (o->aux && auxReleaseCallback) auxReleaseCallback(o->aux);
  delete o;
}

}  // namespace ovix_rt
