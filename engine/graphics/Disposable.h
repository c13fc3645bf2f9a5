// Holders of one native resource each. An owner attaches its holder as its aux record,
// so when the owner dies the holder waits on the deferred-disposal list and its
// resource is freed on the main thread at the next disposal run.
#pragma once

#include <cstdint>

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Disposable : java_lang_Object {
  OVIX_CLASS(ovix_Disposable, java_lang_Object)

  // Frees the resource; a second call does nothing.
  void dispose() override = 0;

  // The GL contexts started so far (ovix_GL::init counts them). A GL name belongs to the
  // context of its holder's making: it went with that context, and a later context may
  // have handed the same number to a resource of its own.
  static jint glContext;
};

// The name of a GL buffer; 0 = none. Disposed in a later context it is only forgotten.
struct ovix_GLBufferName : ovix_Disposable {
  OVIX_CLASS(ovix_GLBufferName, ovix_Disposable)

  void dispose() override;

  uint32_t name = 0;
  jint context = glContext;
};

// The name of a GL texture; 0 = none. Disposed in a later context it is only forgotten.
struct ovix_GLTextureName : ovix_Disposable {
  OVIX_CLASS(ovix_GLTextureName, ovix_Disposable)

  void dispose() override;

  uint32_t name = 0;
  jint context = glContext;
};
