/*
 * Gives the listener base its empty handler and defines the default identity ordering, which
 * equals is built on. Translation calls go straight to the localisation service.
 */
#include "engine/core/Object.h"

#include <functional>

#include "engine/core/Localization.h"
#include "runtime/System.h"

void ovix_EventListener::handleEvent(jint, const java_lang_Object__ref&,
                                     const java_lang_Object__ref&) {}

bool ovix_Object::equals(const java_lang_Object__ref& other) {
  if (!other) return false;
  return compare(java_lang_Object__ref(this), other) == 0;
}

jint ovix_Object::compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b) {
  uint32_t ha = static_cast<uint32_t>(java_lang_System::identityHashCode(a.object));
  uint32_t hb = static_cast<uint32_t>(java_lang_System::identityHashCode(b.object));
  // The unsigned difference is read as signed: hashes 5 and 2 give 3, and 2 and 5 give -3.
  jint d = static_cast<jint>(ha - hb);
  // Addresses that differ only above bit 31 share a hash; without this step equals would
  // call two distinct objects equal.
  if (d == 0 && a.object != b.object) return std::less<Object*>()(a.object, b.object) ? -1 : 1;
  return d;
}

java_lang_String__ref ovix_Object::translate(const java_lang_String__ref& key) {
  return ovix_Localization::translate(key);
}

java_lang_String__array__ref ovix_Object::translateAll(const java_lang_String__array__ref& texts) {
  return ovix_Localization::translateAll(texts);
}
