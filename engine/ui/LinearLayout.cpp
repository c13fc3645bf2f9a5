/*
 * Sizes and places children along one axis. computeSizes works out each child's main-axis size in
 * up to three passes. preferredSize adds the gaps and the largest cross size, and doLayout walks
 * the padded area placing each child in its cell. Per-call size arrays come from a static stack
 * indexed by nesting depth: SizesFrame pushes on construction and pops on destruction, so a nested
 * linear layout measured meanwhile gets its own array.
 */
#include "engine/ui/LinearLayout.h"

#include <algorithm>

#include "engine/graphics/Rect.h"
#include "engine/ui/Container.h"
#include "engine/ui/Style.h"
#include "runtime/Arith.h"
#include "runtime/Natives.h"

StaticRef<ovix_Rect__ref> ovix_LinearLayout::measureSize;
StaticRef<int__array__array__ref> ovix_LinearLayout::sizesStack;
jint ovix_LinearLayout::sizesDepth = 0;

void ovix_LinearLayout::clinit() {
  measureSize = make<ovix_Rect>();
  // Room for four nesting depths; a deeper call doubles it.
  sizesStack = make<int__array__array>(4);
  sizesDepth = 0;
}

ovix_LinearLayout::SizesFrame::SizesFrame() : depth_(sizesDepth) {
  int__array__array__ref stack = sizesStack.ref();
  if (depth_ >= stack->length) {
    int__array__array__ref grown = make<int__array__array>(stack->length * 2);
    java_lang_System::arraycopy(stack, 0, grown, 0, stack->length);
    sizesStack = grown;
    stack = grown;
  }
  // An empty array to start with: computeSizes replaces it with one long enough.
  if (!stack->data[depth_]) stack->data[depth_] = make<int__array>(0);
  sizes = stack->data[depth_];
  // A nested call made while this frame lives takes the next slot.
  ++sizesDepth;
}

ovix_LinearLayout::SizesFrame::~SizesFrame() {
  // Keeps the array (perhaps grown by this call) for the next call at this depth.
  sizesStack->data[depth_] = sizes;
  sizesDepth = depth_;
}

namespace {

bool isHorizontal(jint orientation) { return orientation == ovix_LinearLayout::kHorizontal; }

}  // namespace

jint ovix_LinearLayout::computeSizes(const ovix_Container__ref& container, jint availWidth,
                                     jint availHeight, int__array__ref& sizes) {
  const jint n = container->childCount;
  if (sizes->length < n) sizes = make<int__array>(n);
  if (n == 0) return 0;
  const bool horizontal = isHorizontal(orientation);
  const jint mainAvail = horizontal ? availWidth : availHeight;
  const jint crossAvail = horizontal ? availHeight : availWidth;
  jint* out = sizes->data;
  jint fixed = 0, weightSum = 0, wrapCount = 0;
  for (jint i = 0; i < n; ++i) {
    const ovix_Style& s = *container->getChild(i)->style.get();
    const jint mode = horizontal ? s.widthMode : s.heightMode;
    const jint value = horizontal ? s.width : s.height;
    // Fixed sizes are taken as given, not clamped to the space.
    if (mode == ovix_Style::kFixed) {
      out[i] = value;
      fixed += value;
    } else if (mode == ovix_Style::kPercent) {
      out[i] = arith::div(mainAvail * value, 100);
      fixed += out[i];
    } else if (mode == ovix_Style::kWrapOrWeight) {
      weightSum += value;
      // A value of 0 means wrap content; a positive value is a weight.
      if (value == 0) ++wrapCount;
    }
  }
  if (wrapCount > 0) {
    const jint share = arith::div(mainAvail - fixed, wrapCount);
    // Each wrap child is offered its own share plus what earlier wrap children left. With 300
    // along the axis, 100 fixed and two wrap children, the share is 100: the first, offered 100,
    // takes 60, and the second is offered 200 less 60, that is 140.
    jint offer = share;
    jint used = 0;
    for (jint i = 0; i < n; ++i) {
      ovix_Widget__ref child = container->getChild(i);
      const ovix_Style& s = *child->style.get();
      const jint mode = horizontal ? s.widthMode : s.heightMode;
      const jint value = horizontal ? s.width : s.height;
      if (mode != ovix_Style::kWrapOrWeight || value != 0) continue;
      if (horizontal) {
        measureChild(child, measureSize, offer - used, crossAvail);
        out[i] = measureSize->x;
      } else {
        measureChild(child, measureSize, crossAvail, offer - used);
        out[i] = measureSize->y;
      }
      offer += share;
      used += out[i];
    }
    fixed += used;
  }
  jint result = fixed;
  if (weightSum > 0) {
    // Weights share what fixed, percentage and wrap children left: a rest of 120 with weights 1
    // and 2 gives 40 and 80. Remainders of the division stay unused.
    const jint rest = mainAvail - fixed;
    for (jint i = 0; i < n; ++i) {
      const ovix_Style& s = *container->getChild(i)->style.get();
      const jint mode = horizontal ? s.widthMode : s.heightMode;
      const jint value = horizontal ? s.width : s.height;
      if (mode != ovix_Style::kWrapOrWeight || value <= 0) continue;
      out[i] = arith::div(value * rest, weightSum);
      result += out[i];
    }
  }
  return result;
}

void ovix_LinearLayout::preferredSize(const ovix_Container__ref& container,
                                      const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) {
  const jint n = container->childCount;
  if (n == 0) {
    setSize(size, 0, 0);
    return;
  }
  SizesFrame frame;
  // The gaps between children are taken off the main axis before sizing.
  const jint gaps = spacing * (n - 1);
  jint cross = 0;
  if (isHorizontal(orientation)) {
    const jint total = computeSizes(container, maxWidth - gaps, maxHeight, frame.sizes);
    for (jint i = 0; i < n && i < container->childCount; ++i) {
      // Each child, measured with its main-axis cell, gives a cross size, and the largest becomes
      // the row's height.
      measureChild(container->getChild(i), measureSize, frame.sizes->data[i], maxHeight);
      cross = std::max(cross, measureSize->y);
    }
    setSize(size, gaps + total, cross);
  } else {
    const jint total = computeSizes(container, maxWidth, maxHeight - gaps, frame.sizes);
    for (jint i = 0; i < n && i < container->childCount; ++i) {
      measureChild(container->getChild(i), measureSize, maxWidth, frame.sizes->data[i]);
      cross = std::max(cross, measureSize->x);
    }
    setSize(size, cross, gaps + total);
  }
}

void ovix_LinearLayout::doLayout(const ovix_Container__ref& container) {
  const jint n = container->childCount;
  if (n == 0) return;
  SizesFrame frame;
  const Area a = paddedArea(*container.get());
  const jint gaps = spacing * (n - 1);
  if (isHorizontal(orientation)) {
    computeSizes(container, a.width - gaps, a.height, frame.sizes);
    jint px = a.x;
    for (jint i = 0; i < n && i < container->childCount; ++i) {
      const jint cell = frame.sizes->data[i];
      placeChild(container->getChild(i), px, a.y, cell, a.height);
      // The next cell starts after this one plus one spacing.
      px += cell + spacing;
    }
  } else {
    computeSizes(container, a.width, a.height - gaps, frame.sizes);
    jint py = a.y;
    for (jint i = 0; i < n && i < container->childCount; ++i) {
      const jint cell = frame.sizes->data[i];
      placeChild(container->getChild(i), a.x, py, a.width, cell);
      py += cell + spacing;
    }
  }
}
