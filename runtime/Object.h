// The root class of every runtime, engine and game class, and the class objects that
// carry each class's name and base for instance tests.
#pragma once

#include "runtime/Array.h"
#include "runtime/ClassRegistry.h"

// Supplies the identity defaults of getClass, hashCode, equals and toString.
struct java_lang_Object : Object {
  using ref = java_lang_Object__ref;

  friend java_lang_Class*& ovix_classSlotOf(java_lang_Object*) noexcept;
  static java_lang_Class*& classSlot() noexcept {
    return ovix_classSlotOf(static_cast<java_lang_Object*>(nullptr));
  }
  static java_lang_Class* classObject() noexcept { return classSlot(); }

  virtual java_lang_Class__ref getClass();
  virtual jint hashCode();                                  // identity hash
  virtual bool equals(const java_lang_Object__ref& other);  // identity
  virtual java_lang_String__ref toString();                 // name@hash

  // The class object without a counted reference, so class tests may run off the main
  // thread (counts are not atomic). Every class body overrides it through OVIX_CLASS.
  virtual java_lang_Class* classOfInstance() const noexcept { return classObject(); }
};

// One instance per class of the system, made by the class registry.
struct java_lang_Class : java_lang_Object {
  OVIX_CLASS(java_lang_Class, java_lang_Object)

  explicit java_lang_Class(const java_lang_String__ref& name);
  ~java_lang_Class() override;

  java_lang_String__ref getName() const;
  java_lang_String__ref toString() override;  // the bare name

  // True when this class is `other` or one of its superclasses.
  bool isAssignableFrom(const java_lang_Class* other) const noexcept;
  bool isInstance(const java_lang_Object__ref& obj) const;

  java_lang_String__ref name;
  java_lang_Class__ref superclass;
};

// Instance test by class: `isInstanceOf<java_lang_String>(obj)`.
template <class T>
bool isInstanceOf(const java_lang_Object__ref& obj) {
  return T::classObject()->isInstance(obj);
}
