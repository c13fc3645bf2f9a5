// Vertex formats: a 32-bit word of eight 4-bit attribute codes (attribute i in bits 4i to
// 4i + 3); the word 0 is the format of 16-bit index data. The tables here turn a format
// into byte sizes, component counts, strides and attribute offsets.
#pragma once

#include "engine/graphics/Forward.h"
#include "runtime/Object.h"

struct ovix_VertexFormat : java_lang_Object {
  OVIX_CLASS(ovix_VertexFormat, java_lang_Object)

  static constexpr jint kAttributes = 8;
  static constexpr jint kIndexFormat = 0;
  static constexpr jint kPosition = 0x0002;          // 2 floats, stride 8
  static constexpr jint kPositionUV = 0x2002;        // + 2 floats, stride 16
  static constexpr jint kPositionColourUV = 0x2092;  // + 4 bytes, stride 20

  // Byte size and component count of an attribute code. Codes 12 to 15 have no entry
  // and count as absent (0 bytes, 0 components).
  static jint codeBytes(jint code) noexcept { return kCodeBytes[code & 0xF]; }
  static jint codeComponents(jint code) noexcept { return kCodeComponents[code & 0xF]; }

  // The code of attribute i (i taken modulo 8).
  static jint getCode(jint format, jint i) noexcept {
    return static_cast<jint>((static_cast<uint32_t>(format) >> (4 * (i & 7))) & 0xF);
  }
  static jint getComponents(jint format, jint i) noexcept {
    return codeComponents(getCode(format, i));
  }
  // 2 for index data; otherwise the sum of the eight attribute sizes.
  static jint getStride(jint format) noexcept;
  // A new array of the eight attribute byte offsets.
  static int__array__ref getOffsets(jint format);

 private:
  static constexpr jint kCodeBytes[16] = {0, 4, 8, 12, 16, 2, 4, 6, 8, 4, 64, 0, 0, 0, 0, 0};
  static constexpr jint kCodeComponents[16] = {0, 1, 2, 3, 4, 1, 2, 3, 4, 4, 16, 0, 0, 0, 0, 0};
};
