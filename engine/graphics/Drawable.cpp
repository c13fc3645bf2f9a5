#include "engine/graphics/Drawable.h"

#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/VertexArray.h"
#include "runtime/Exceptions.h"

StaticRef<ovix_GLBuffer__ref> ovix_Drawable::quadIndexBuffer;
jint ovix_Drawable::quadIndexCapacity = 0;

void ovix_Drawable::clinit() {
  quadIndexBuffer = nullptr;
  quadIndexCapacity = 0;
}

ovix_GLBuffer__ref ovix_Drawable::getQuadIndexBuffer(jint quads) {
  if (quadIndexBuffer && quadIndexCapacity >= quads) return quadIndexBuffer;
  if (quads > 0x7FFFFFFF / 6) throwNew<java_lang_IllegalArgumentException>();
  jint n = quads > kMinQuads ? quads : kMinQuads;
  jint indices = n * 6;
  auto array = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(array, indices, ovix_VertexFormat::kIndexFormat);
  nativeVertexArrayFillQuadIndices(array, 0, indices);
  ovix_GLBuffer__ref buffer =
      ovix_GL::createBuffer(indices, ovix_VertexFormat::kIndexFormat, false);
  buffer->upload(array, 0, 0, indices);
  nativeVertexArrayFree(array);
  quadIndexBuffer = buffer;
  quadIndexCapacity = n;
  return buffer;
}
