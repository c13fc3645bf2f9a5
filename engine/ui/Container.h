// A widget holding an ordered list of children: it paints them first to last, hit-tests
// them last to first, updates them once per frame and lets a layout manager size and
// place them. Bounds stay absolute: a container does not move its children's origin.
#pragma once

#include "engine/ui/Widget.h"
#include "runtime/Array.h"

OVIX_REF_ARRAY(ovix_Widget);

struct ovix_Container : ovix_Widget {
  OVIX_CLASS(ovix_Container, ovix_Widget)

  // The shared empty child array of new containers.
  static void clinit();

  ovix_Container();
  // Children that still name this container as their parent lose the link, so none
  // is left pointing at a dead container.
  ~ovix_Container() override;

  void pack() override;
  // The layout manager places the children; nothing without children.
  void layout() override;
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  // The last visible child containing the point answers; else this container.
  ovix_Widget__ref widgetAt(jint x, jint y) override;
  void paint() override;
  // Safe against changes of the tree during the pass: children removed by it are
  // skipped, children added by it are updated from the next frame on.
  void update() override;

  bool isEmpty() const noexcept { return childCount == 0; }
  jint getChildCount() const noexcept { return childCount; }
  // index in 0 .. childCount - 1. A copy, so that a caller keeps the child even when
  // what it calls empties the container.
  ovix_Widget__ref getChild(jint index) const { return children->data[index]; }
  // Appends without any check for a child already present or parented elsewhere.
  void add(const ovix_Widget__ref& child);
  // Drops every child (the capacity stays), then lets the tree's root drop a focus
  // that is no longer in its tree.
  void removeAll();
  const ovix_Layout__ref& getLayout() const noexcept { return layoutManager; }
  void setLayout(const ovix_Layout__ref& layout) { layoutManager = layout; }
  jint getCapacity() const noexcept { return children->length; }

  // Paints each visible child first to last; with an area, only children overlapping
  // it (touching edges do not count).
  void paintChildren(ovix_Rect* area);

  jint childCount = 0;
  ovix_Widget__array__ref children;
  ovix_Layout__ref layoutManager;

  static StaticRef<ovix_Widget__array__ref> emptyChildren;
};
