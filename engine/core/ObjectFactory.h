// The engine's type-id factory: the only way the data reader makes objects. It asks the
// application's factory (the display's createObject), which it reaches through one
// creator function: the display installs it, and tests install their own.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_ObjectFactory : java_lang_Object {
  OVIX_STATIC_CLASS(ovix_ObjectFactory, java_lang_Object)

  // Returns a new object with one count for the type id, or throws (an unknown id is
  // the creator's error to raise).
  using Creator = ovix_Loadable__ref (*)(jint typeId);

  // Installs the creator and returns the one it replaces (null: none).
  static Creator setCreator(Creator creator);

  // The creator's object for the type id. IllegalStateException when no creator is
  // installed or it gives no object; the creator's own errors pass through.
  static ovix_Loadable__ref create(jint typeId);
};
