/*
 * Backs the buddy allocator's pages with GL vertex buffers and turns each allocator handle into a
 * page and an offset for a slice. A handle keeps the page index in bits 12 to 23 and the vertex
 * offset in its low 12 bits, which fit one 4096-vertex page. A slice holds one handle at a time,
 * with its page and offset taken from it.
 */
#include "engine/text/VertexPagePool.h"

#include "engine/core/AuxRecords.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "runtime/Natives.h"

namespace {
constexpr jint kFirstPageSlots = 4;
}

ovix_VertexPagePool::ovix_VertexPagePool(jint vertexFormat)
    : ovix_BuddyAllocator(kSmallestRange, kPageSize) {
  pages = make<ovix_GLBuffer__array>(kFirstPageSlots);
  format = vertexFormat;
}

void ovix_VertexPagePool::addPage(jint index) {
  // When index equals the table length, the table doubles, for example from 4 slots to 8 for page
  // 4; the old buffers are copied over.
  if (index >= pages->length) {
    auto larger = make<ovix_GLBuffer__array>(pages->length * 2);
    for (jint i = 0; i < pages->length; ++i) larger->data[i] = pages->data[i];
    pages = larger;
  }
  pages->data[index] = ovix_GL::createBuffer(kPageSize, format, false);
}

ovix_GLBuffer__ref ovix_VertexPagePool::pageOf(jint handle) const {
  // For example, handle 0x2010 gives page 2, and offsetOf gives vertex 16 within that page.
  const jint index = (handle >> 12) & 0xFFF;
  // An index past the table gives null instead of reading out of bounds.
  return index < pages->length ? pages->data[index] : nullptr;
}

ovix_VertexPageSlice__ref ovix_VertexPagePool::newSlice(Object* owner) {
  auto slice = make<ovix_VertexPageSlice>();
  slice->pool = ovix_VertexPagePool__ref(this);
  nativeSetAuxRecord(owner, slice.get());
  return slice;
}

void ovix_VertexPageSlice::allocate(jint n) {
  handle = pool->allocate(n);
  // Page and offset are taken from the handle just returned, so they always describe the range the
  // slice holds.
  page = pool->pageOf(handle);
  offset = ovix_VertexPagePool::offsetOf(handle);
}

void ovix_VertexPageSlice::free() {
  // Handle 0 marks an empty slice, so a second free, or dispose after free, returns nothing twice
  // to the pool.
  if (handle == 0) return;
  pool->free(handle);
  handle = 0;
  page = nullptr;
}

void ovix_VertexPageSlice::dispose() { free(); }
