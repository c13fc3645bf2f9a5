/*
 * Provides the identity defaults of the root class and the class-object queries. toString joins
 * the class name, a separator and the hex identity hash. Instance tests walk superclass links from
 * the object's own class.
 */
#include "runtime/Object.h"

#include "runtime/Boxed.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "runtime/System.h"

java_lang_Class__ref java_lang_Object::getClass() {
  return java_lang_Class__ref(classOfInstance());
}

jint java_lang_Object::hashCode() { return java_lang_System::identityHashCode(this); }

bool java_lang_Object::equals(const java_lang_Object__ref& other) { return other.object == this; }

java_lang_String__ref java_lang_Object::toString() {
  // The identity hash, not the virtual hashCode: an override does not change the text.
  java_lang_String__ref text = getClass()->getName()->concat(strings::hashSeparator);
  return text->concat(java_lang_Integer::toHexString(java_lang_System::identityHashCode(this)));
}

java_lang_Class::java_lang_Class(const java_lang_String__ref& n) : name(n) {}
java_lang_Class::~java_lang_Class() = default;

java_lang_String__ref java_lang_Class::getName() const { return name; }
java_lang_String__ref java_lang_Class::toString() { return name; }

bool java_lang_Class::isAssignableFrom(const java_lang_Class* other) const noexcept {
  // Follows superclass links from other up to the root, where the link is null and the loop ends
  // false.
  for (const java_lang_Class* c = other; c; c = c->superclass.get()) {
    if (c == this) return true;
  }
  return false;
}

bool java_lang_Class::isInstance(const java_lang_Object__ref& obj) const {
  // A null reference is an instance of no class.
  if (!obj) return false;
  return isAssignableFrom(obj->classOfInstance());
}
