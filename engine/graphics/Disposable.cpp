#include "engine/graphics/Disposable.h"

#include "engine/graphics/GLNatives.h"

void ovix_GLBufferName::dispose() {
  if (name == 0) return;
  nativeGlDeleteBuffer(static_cast<jint>(name));
  name = 0;
}

void ovix_GLTextureName::dispose() {
  if (name == 0) return;
  nativeGlDeleteTexture(static_cast<jint>(name));
  name = 0;
}
