// The engine's root classes: the listener base and the engine object, which can act as a
// comparator of two objects and as a task or thread body.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

// Receives numbered events from event sources.
struct ovix_EventListener : java_lang_Object {
  OVIX_CLASS(ovix_EventListener, java_lang_Object)

  // Does nothing unless a subclass listens.
  virtual void handleEvent(jint id, const java_lang_Object__ref& source,
                           const java_lang_Object__ref& arg);
};

// The root of every engine and game class.
struct ovix_Object : ovix_EventListener {
  OVIX_CLASS(ovix_Object, ovix_EventListener)

  void dispose() override {}
  // False for null; otherwise true when compare(this, other) gives 0.
  bool equals(const java_lang_Object__ref& other) override;
  // Orders two objects; the receiver takes no part. The default orders by
  // identity hash and tells distinct objects with the same hash apart by address.
  virtual jint compare(const java_lang_Object__ref& a, const java_lang_Object__ref& b);
  // The body of a posted task or a thread target; does nothing here.
  virtual void run() {}

  // What the rest of the code calls to translate: forwards to the localisation service.
  static java_lang_String__ref translate(const java_lang_String__ref& key);
  static java_lang_String__array__ref translateAll(const java_lang_String__array__ref& texts);
};
