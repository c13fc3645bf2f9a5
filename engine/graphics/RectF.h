// A float rectangle given by its edges; a mutable scratch value (mesh bounds).
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_RectF : java_lang_Object {
  OVIX_CLASS(ovix_RectF, java_lang_Object)

  java_lang_String__ref toString() override;

  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// The text of a rectangle's four edges, shared by the float and 16.16 rectangles.
java_lang_String__ref rectEdgesText(float left, float top, float right, float bottom);
