#include "engine/core/AuxRecords.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/System.h"

void auxReleaseHook(Object* holder) {
  Object__ref adopted = Object__ref::adopt(holder);
  if (!ovix_System::isMainThread()) {
    // Counts are not atomic and the disposal list is the main thread's.
    std::fprintf(stderr, "assertion failed %s\n", "auxReleaseHook on the main thread");
    std::abort();
  }
  // Holders are engine objects; anything else has no native resource to dispose.
  if (auto* object = dynamic_cast<java_lang_Object*>(holder)) {
    ovix_System::enqueueDisposal(java_lang_Object__ref(object));
  }
}

void noAuxReleaseHook(Object* holder) { ovix_rt::release(holder); }

void installAuxReleaseHook() { auxReleaseCallback = &auxReleaseHook; }

void disableAuxReleaseHook() { auxReleaseCallback = &noAuxReleaseHook; }

void nativeSetAuxRecord(Object* object, Object* record) {
  if (!object || object->aux == record) return;
  ovix_rt::retain(record);
  Object* previous = object->aux;
  object->aux = record;
  if (!previous) return;
  if (auxReleaseCallback) {
    auxReleaseCallback(previous);
  } else {
    ovix_rt::release(previous);
  }
}
