/*
 * Gives every child the container's padded area and asks for whatever size it is offered.
 */
#include "engine/ui/FillLayout.h"

#include "engine/graphics/Rect.h"
#include "engine/ui/Container.h"
#include "engine/ui/Style.h"

void ovix_FillLayout::preferredSize(const ovix_Container__ref&, const ovix_Rect__ref& size,
                                    jint maxWidth, jint maxHeight) {
  setSize(size, maxWidth, maxHeight);
}

void ovix_FillLayout::doLayout(const ovix_Container__ref& container) {
  const Area a = paddedArea(*container.get());
  for (jint i = 0; i < container->childCount; ++i) {
    ovix_Widget__ref child = container->getChild(i);
    // Compared by identity: only the shared NONE object is skipped, not an equal style.
    if (child->style.get() == ovix_Style::NONE.get()) continue;
    placeChild(child, a.x, a.y, a.width, a.height);
  }
}
