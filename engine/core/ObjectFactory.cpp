#include "engine/core/ObjectFactory.h"

#include "engine/core/Loadable.h"
#include "runtime/Exceptions.h"

namespace {
ovix_ObjectFactory::Creator g_creator = nullptr;
}

ovix_ObjectFactory::Creator ovix_ObjectFactory::setCreator(Creator creator) {
  Creator previous = g_creator;
  g_creator = creator;
  return previous;
}

ovix_Loadable__ref ovix_ObjectFactory::create(jint typeId) {
  if (!g_creator) throwNew<java_lang_IllegalStateException>();
  ovix_Loadable__ref object = g_creator(typeId);
  // A missing object would only fail later, at its read, far from the cause.
  if (!object) throwNew<java_lang_IllegalStateException>();
  return object;
}
