/*
 * Deletes a holder's GL name only in the context that made it; either way the name is zeroed, so
 * later calls return early.
 */
#include "engine/graphics/Disposable.h"

#include "engine/graphics/GLNatives.h"

constinit jint ovix_Disposable::glContext = 0;

void ovix_GLBufferName::dispose() {
  if (name == 0) return;
  if (context == glContext) nativeGlDeleteBuffer(static_cast<jint>(name));
  name = 0;
}

void ovix_GLTextureName::dispose() {
  if (name == 0) return;
  if (context == glContext) nativeGlDeleteTexture(static_cast<jint>(name));
  name = 0;
}
