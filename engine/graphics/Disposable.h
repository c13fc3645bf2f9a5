// Holders of one native resource each. An owner attaches its holder as its aux record,
// so when the owner dies the holder waits on the deferred-disposal list and its
// resource is freed on the main thread at the next disposal run.
#pragma once

#include <cstdint>

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Disposable : java_lang_Object {
  OVIX_CLASS(ovix_Disposable, java_lang_Object)

  // slot 2: frees the resource; a second call does nothing.
  void dispose() override = 0;
};

// The name of a GL buffer; 0 = none.
struct ovix_GLBufferName : ovix_Disposable {
  OVIX_CLASS(ovix_GLBufferName, ovix_Disposable)

  void dispose() override;

  uint32_t name = 0;
};

// The name of a GL texture; 0 = none.
struct ovix_GLTextureName : ovix_Disposable {
  OVIX_CLASS(ovix_GLTextureName, ovix_Disposable)

  void dispose() override;

  uint32_t name = 0;
};
