// A float 4-vector (a constant colour of the standard render state); a mutable value.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_Vec4f : java_lang_Object {
  OVIX_CLASS(ovix_Vec4f, java_lang_Object)

  // XOR of the raw bits: +0 and -0, equal by equals, may hash apart.
  jint hashCode() override;
  // Same class and four components comparing equal as floats.
  bool equals(const java_lang_Object__ref& other) override;
  java_lang_String__ref toString() override;

  void set(float nx, float ny, float nz, float nw) noexcept {
    x = nx;
    y = ny;
    z = nz;
    w = nw;
  }

  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;
};
