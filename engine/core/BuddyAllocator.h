// Hands out aligned power-of-two ranges of an abstract unit space and takes them back,
// merging freed buddies. It owns no memory: the space is a row of equal top-level
// blocks ("pages") made one at a time, and a subclass attaches storage to each new page
// through addPage. Main thread only.
//
// A handle carries the block's order k (it covers 2^k units) in bits 24..31 and its
// offset in units in bits 0..23.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_BuddyAllocator : java_lang_Object {
  OVIX_CLASS(ovix_BuddyAllocator, java_lang_Object)

  // Block sizes are rounded up to powers of two; the page may be at most 2^24 units.
  ovix_BuddyAllocator(jint minSize, jint maxSize);

  // Page number index comes into being, before its first handle is returned.
  virtual void addPage(jint index);

  // A block of at least n units, 1 <= n <= the page size; anything else throws
  // IllegalArgumentException, and running out of offset bits IllegalStateException.
  jint allocate(jint n);
  // Returns a block from allocate, merging it with free buddies. A handle that cannot
  // be one of ours throws IllegalArgumentException.
  void free(jint handle);

  static jint orderOf(jint handle) noexcept { return static_cast<jint>(static_cast<uint32_t>(handle) >> 24); }
  static jint offsetOf(jint handle) noexcept { return handle & 0xFFFFFF; }
  static jint handleOf(jint order, jint offset) noexcept { return (order << 24) | offset; }

  jint minOrder = 0;
  jint maxOrder = 0;
  jint topBlocks = 0;
  int__array__ref freeList;
  jint freeCount = 0;

 private:
  jint takeFree(jint order);
  jint split(jint handle, jint order);
  void addFree(jint order, jint offset);
  // Index in freeList of the first handle equal to h, or -1.
  jint findFree(jint h) const noexcept;
  void removeAt(jint index) noexcept;
};
