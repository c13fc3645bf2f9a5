/*
 * Rounds each request to a power-of-two order, takes a free handle or a new page's block and
 * splits it down; freeing merges the block with each free buddy before listing it.
 */
#include "engine/core/BuddyAllocator.h"

#include "engine/core/MathUtil.h"
#include "runtime/Boxed.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"

namespace {

// Offsets have 24 bits.
constexpr jint kOffsetBits = 24;

// The trailing-zero count of the power of two nextPowerOfTwo returns, that is its exponent.
jint log2Ceil(jint n) noexcept {
  return java_lang_Integer::numberOfTrailingZeros(ovix_MathUtil::nextPowerOfTwo(n));
}

}  // namespace

ovix_BuddyAllocator::ovix_BuddyAllocator(jint minSize, jint maxSize)
    : minOrder(log2Ceil(minSize)), maxOrder(log2Ceil(maxSize)), freeList(newIntArray(32)) {
  // Sizes of 0 or less, or a page beyond the offset bits, would make handles collide.
  if (minSize < 1 || maxSize < minSize || maxSize > (1 << kOffsetBits)) {
    throwNew<java_lang_IllegalArgumentException>();
  }
}

void ovix_BuddyAllocator::addPage(jint) {}

jint ovix_BuddyAllocator::allocate(jint n) {
  // A request above the page size would silently get a smaller block.
  if (n < 1 || n > (1 << maxOrder)) throwNew<java_lang_IllegalArgumentException>();
  jint k = log2Ceil(n);
  if (k < minOrder) k = minOrder;
  jint h = takeFree(k);
  // takeFree may return a larger block, which split cuts down to order k.
  return orderOf(h) == k ? h : split(h, k);
}

jint ovix_BuddyAllocator::takeFree(jint order) {
  for (jint o = order; o <= maxOrder; ++o) {
    for (jint i = 0; i < freeCount; ++i) {
      jint h = freeList->data[i];
      if (orderOf(h) == o) {
        removeAt(i);
        return h;
      }
    }
  }
  // A page past the offset bits would wrap into the order bits.
  if (topBlocks >= (1 << (kOffsetBits - maxOrder))) throwNew<java_lang_IllegalStateException>();
  addPage(topBlocks);
  // A new page's block starts at topBlocks pages in: with maxOrder 10, page 2 starts at offset
  // 2048.
  jint h = handleOf(maxOrder, topBlocks << maxOrder);
  ++topBlocks;
  return h;
}

jint ovix_BuddyAllocator::split(jint handle, jint order) {
  jint i = orderOf(handle);
  jint o = offsetOf(handle);
  // Frees each upper half on the way down: order 10 at 0 cut to 8 frees order 9 at 512 and order 8
  // at 256.
  while (i > order) {
    --i;
    addFree(i, o + (1 << i));
  }
  return handleOf(order, o);
}

void ovix_BuddyAllocator::addFree(jint order, jint offset) {
  if (freeCount == freeList->length) {
    int__array__ref grown = newIntArray(freeCount * 2);
    arraycopyInts(freeList, 0, grown, 0, freeCount);
    freeList = grown;
  }
  freeList->data[freeCount++] = handleOf(order, offset);
}

void ovix_BuddyAllocator::free(jint handle) {
  jint k = orderOf(handle);
  jint o = offsetOf(handle);
  if (k < minOrder || k > maxOrder || (o & ((1 << k) - 1)) != 0 || o >= (topBlocks << maxOrder)) {
    throwNew<java_lang_IllegalArgumentException>();
  }
  while (k < maxOrder) {
    // The buddy differs only in bit k of the offset: order 8 at 256 has its buddy at 0, and the
    // merged order-9 block starts at 0.
    jint at = findFree(handleOf(k, o ^ (1 << k)));
    if (at < 0) break;
    removeAt(at);
    o &= ~(1 << k);
    ++k;
  }
  addFree(k, o);
}

jint ovix_BuddyAllocator::findFree(jint h) const noexcept {
  for (jint i = 0; i < freeCount; ++i) {
    if (freeList->data[i] == h) return i;
  }
  return -1;
}

void ovix_BuddyAllocator::removeAt(jint index) noexcept {
  freeList->data[index] = freeList->data[--freeCount];
}
