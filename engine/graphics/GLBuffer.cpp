/*
 * Creates a GL buffer object and sizes its storage from the element count times the vertex
 * format's stride. Ranges of a vertex array are then copied into it. The buffer is bound before
 * each GL call. After init and after each upload, ovix_GL is notified so a set index buffer can be
 * marked for rebinding.
 */
#include "engine/graphics/GLBuffer.h"

#include "engine/core/AuxRecords.h"
#include "engine/graphics/Disposable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/GLNatives.h"

ovix_GLBuffer::ovix_GLBuffer() {
  holder = make<ovix_GLBufferName>();
  nativeSetAuxRecord(this, holder.get());
}

void ovix_GLBuffer::init(jint elementCount, jint vertexFormat, bool dynamic) {
  count = elementCount;
  format = vertexFormat;
  stride = getStride(vertexFormat);
  hasColor = getComponents(vertexFormat, 1) > 0;
  // Index-format buffers use the element-array target; every other format uses the array target.
  target = vertexFormat == kIndexFormat ? kElementArrayBuffer : kArrayBuffer;
  name = static_cast<uint32_t>(nativeGlGenBuffer());
  holder->name = name;
  nativeGlBindBuffer(target, static_cast<jint>(name));
  int64_t bytes = static_cast<int64_t>(count) * stride;
  // Storage is reserved without data, and a byte size outside 1 to INT32_MAX reserves 0 bytes.
  // Example: 16 elements of stride 8 reserve 128 bytes.
  nativeGlBufferData(target, bytes > 0 && bytes <= INT32_MAX ? static_cast<jint>(bytes) : 0,
                     dynamic ? kDynamicDraw : kStaticDraw);
  ovix_GL::bufferDataChanged(ovix_GLBuffer__ref(this));
}

void ovix_GLBuffer::upload(const ovix_VertexArray__ref& array, jint source, jint destination,
                           jint elements) {
  nativeGlBindBuffer(target, static_cast<jint>(name));
  // Byte offsets in 64 bits: the array side is checked by the native, the buffer side
  // against the count here.
  int64_t from = static_cast<int64_t>(source) * stride;
  int64_t to = static_cast<int64_t>(destination) * stride;
  int64_t size = static_cast<int64_t>(elements) * stride;
  // With count 16, destination 12 and 4 elements pass (12 + 4 = 16). Five elements fail and
  // nothing is copied, but the buffer stays bound and the notice below still goes out.
  if (source >= 0 && destination >= 0 && elements >= 0 &&
      static_cast<int64_t>(destination) + elements <= count && from <= INT32_MAX &&
      to + size <= INT32_MAX) {
    nativeGlBufferSubData(target, static_cast<jint>(to), static_cast<jint>(size), array,
                          static_cast<jint>(from));
  }
  ovix_GL::bufferDataChanged(ovix_GLBuffer__ref(this));
}

void ovix_GLBuffer::dispose() {
  // The name is cleared first, so hashCode and getName report 0 after disposal.
  name = 0;
  holder->dispose();
}

jint ovix_GLBuffer::hashCode() { return static_cast<jint>(name); }
