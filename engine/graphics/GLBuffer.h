// A GL array or element buffer of a fixed element count and vertex format, filled from
// vertex arrays. Its GL name lives in a holder attached as its aux record, so the name
// is deleted exactly once: now by dispose, or at the disposal run after the buffer dies.
#pragma once

#include <cstdint>

#include "engine/graphics/VertexFormat.h"

struct ovix_GLBuffer : ovix_VertexFormat {
  OVIX_CLASS(ovix_GLBuffer, ovix_VertexFormat)

  static constexpr jint kArrayBuffer = 0x8892;
  static constexpr jint kElementArrayBuffer = 0x8893;
  static constexpr jint kStaticDraw = 0x88E4;
  static constexpr jint kDynamicDraw = 0x88E8;

  // An empty buffer whose holder is attached as its aux record.
  ovix_GLBuffer();

  // Once: a new GL name with storage for count elements of the format, no data.
  void init(jint count, jint format, bool dynamic);
  // Copies count elements of the array, from element `source` to element `destination`.
  // The array must have the buffer's format; a range outside either side uploads
  // nothing.
  void upload(const ovix_VertexArray__ref& array, jint source, jint destination, jint count);

  void dispose() override;   // deletes the GL name now
  jint hashCode() override;  // the GL name
  jint getName() const noexcept { return static_cast<jint>(name); }

  ovix_GLBufferName__ref holder;
  jint count = 0;
  jint format = 0;
  jint stride = 0;
  bool hasColor = false;
  uint32_t name = 0;
  jint target = 0;
};
