/*
 * Sums the byte sizes of the eight attribute codes in order to give a format's stride and its
 * attribute offsets.
 */
#include "engine/graphics/VertexFormat.h"

jint ovix_VertexFormat::getStride(jint format) noexcept {
  if (format == kIndexFormat) return 2;
  jint stride = 0;
  for (jint i = 0; i < kAttributes; ++i) stride += codeBytes(getCode(format, i));
  return stride;
}

int__array__ref ovix_VertexFormat::getOffsets(jint format) {
  int__array__ref offsets = newIntArray(kAttributes);
  jint offset = 0;
  for (jint i = 0; i < kAttributes; ++i) {
    // Format 0x2092 gives offsets 0, 8, 12, 12, 20, 20, 20, 20.
    offsets->data[i] = offset;
    offset += codeBytes(getCode(format, i));
  }
  return offsets;
}
