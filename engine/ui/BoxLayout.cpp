/*
 * Lays out children in equal cells along one axis. preferredSize offers each child an equal share
 * of the space, measures it into the shared measureSize rectangle, and sizes every cell to the
 * largest child. doLayout divides the padded area into n equal cells with spacing between them,
 * whatever each child prefers.
 */
#include "engine/ui/BoxLayout.h"

#include <algorithm>

#include "engine/graphics/Rect.h"
#include "engine/ui/Container.h"
#include "runtime/Arith.h"

StaticRef<ovix_BoxLayout__ref> ovix_BoxLayout::HORIZONTAL;
StaticRef<ovix_BoxLayout__ref> ovix_BoxLayout::VERTICAL;
StaticRef<ovix_Rect__ref> ovix_BoxLayout::measureSize;

void ovix_BoxLayout::clinit() {
  HORIZONTAL = make<ovix_BoxLayout>(0, kHorizontal);
  VERTICAL = make<ovix_BoxLayout>(0, kVertical);
  measureSize = make<ovix_Rect>();
}

void ovix_BoxLayout::preferredSize(const ovix_Container__ref& container,
                                   const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) {
  const jint n = container->childCount;
  if (n == 0) {
    setSize(size, 0, 0);
    return;
  }
  const bool horizontal = orientation == kHorizontal;
  // Along the layout axis each child is offered an equal share: a maxWidth of 300 with 3 children
  // offers 100 to each.
  const jint offerW = horizontal ? arith::div(maxWidth, n) : maxWidth;
  const jint offerH = horizontal ? maxHeight : arith::div(maxHeight, n);
  jint w = 0, h = 0;
  for (jint i = 0; i < n; ++i) {
    measureChild(container->getChild(i), measureSize, offerW, offerH);
    w = std::max(w, measureSize->x);
    h = std::max(h, measureSize->y);
  }
  const jint gaps = (n - 1) * spacing;
  if (horizontal) {
    // For example, 3 children whose widest is 80, with spacing 8, give 3*80 + 2*8 = 256.
    setSize(size, n * w + gaps, h);
  } else {
    setSize(size, w, n * h + gaps);
  }
}

void ovix_BoxLayout::doLayout(const ovix_Container__ref& container) {
  const jint n = container->childCount;
  if (n == 0) return;
  const Area a = paddedArea(*container.get());
  const jint gaps = (n - 1) * spacing;
  if (orientation == kHorizontal) {
    // A width of 256 with 3 cells and spacing 8 gives cells of 80 at x 0, 88 and 176. Any
    // remainder of the division is left empty, so a width of 100 with 3 cells and no spacing
    // leaves 1 pixel unused.
    const jint cw = arith::div(a.width - gaps, n);
    for (jint i = 0; i < n; ++i) {
      placeChild(container->getChild(i), a.x + i * (cw + spacing), a.y, cw, a.height);
    }
  } else {
    const jint ch = arith::div(a.height - gaps, n);
    for (jint i = 0; i < n; ++i) {
      placeChild(container->getChild(i), a.x, a.y + i * (ch + spacing), a.width, ch);
    }
  }
}
