// The shared GPU vertex space of bitmap text sprites: buffer pages of 4096 vertices,
// handed out in power-of-two ranges by the buddy allocator so that many short texts
// share a few buffers. A range belongs to its sprite as the sprite's aux record, so it
// returns to the pool through the deferred-disposal run when the sprite dies.
#pragma once

#include "engine/core/BuddyAllocator.h"
#include "engine/graphics/Disposable.h"
#include "engine/text/Forward.h"
#include "runtime/Array.h"

OVIX_REF_ARRAY(ovix_GLBuffer);

struct ovix_VertexPagePool : ovix_BuddyAllocator {
  OVIX_CLASS(ovix_VertexPagePool, ovix_BuddyAllocator)

  // Vertices of one page, the largest range; no range crosses a page.
  static constexpr jint kPageSize = 4096;
  static constexpr jint kSmallestRange = 16;

  // Four empty page slots; pages in the vertex format `format`.
  explicit ovix_VertexPagePool(jint format);

  // Makes page `index`, doubling the page table when it is full.
  void addPage(jint index) override;

  ovix_GLBuffer__ref pageOf(jint handle) const;
  static jint offsetOf(jint handle) noexcept { return handle & 0xFFF; }

  // A new slice of this pool, attached to the owner as its aux record.
  ovix_VertexPageSlice__ref newSlice(Object* owner);

  jint format = 0;
  ovix_GLBuffer__array__ref pages;
};

// One range of a vertex page pool, or none.
struct ovix_VertexPageSlice : ovix_Disposable {
  OVIX_CLASS(ovix_VertexPageSlice, ovix_Disposable)

  // A range of at least n vertices, 1 <= n <= a page; the allocator's errors otherwise.
  void allocate(jint n);
  // Returns the range to the pool; nothing when none is held.
  void free();
  // Frees the range.
  void dispose() override;

  jint getOffset() const noexcept { return offset; }
  const ovix_GLBuffer__ref& getPage() const noexcept { return page; }

  ovix_VertexPagePool__ref pool;
  jint handle = 0;  // 0: no range
  jint offset = 0;
  ovix_GLBuffer__ref page;
};
