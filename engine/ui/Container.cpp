/*
 * Keeps a container's children in a growable array with a separate count, so slots past childCount
 * are spare capacity. add sets each child's parent pointer; removeAll and the destructor clear it.
 * update and paintChildren check parent pointers or null slots, so changes a child makes mid-pass
 * do not break the walk. Layout and preferred size go to the layout manager, while pack sizes the
 * container to the union of its packed children.
 */
#include "engine/ui/Container.h"

#include <algorithm>

#include "engine/graphics/Rect.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/WidgetRoot.h"
#include "runtime/Natives.h"

// Shared by new containers until their first add replaces it with an array of their own, so clinit
// must run before any container is built.
StaticRef<ovix_Widget__array__ref> ovix_Container::emptyChildren;

void ovix_Container::clinit() { emptyChildren = make<ovix_Widget__array>(0); }

ovix_Container::ovix_Container()
    : children(emptyChildren.ref()), layoutManager(ovix_BoxLayout::HORIZONTAL.ref()) {}

ovix_Container::~ovix_Container() {
  for (jint i = 0; i < childCount; ++i) {
    ovix_Widget* child = children->data[i].get();
    if (child && child->parent == this) child->parent = nullptr;
  }
}

void ovix_Container::add(const ovix_Widget__ref& child) {
  const jint needed = childCount + 1;
  const jint length = children->length;
  if (length < needed) {
    // Grows by about a quarter plus the needed slot, rounded up to a multiple of 4: length 0 goes
    // to 4, 4 to 8, 8 to 12, 16 to 24.
    const jint capacity = (needed + length / 4 + 3) & ~3;
    ovix_Widget__array__ref grown = make<ovix_Widget__array>(capacity);
    java_lang_System::arraycopy(children, 0, grown, 0, length);
    children = grown;
  }
  children->data[childCount] = child;
  ++childCount;
  child->parent = this;
}

void ovix_Container::removeAll() {
  for (jint i = 0; i < childCount; ++i) {
    ovix_Widget__ref& slot = children->data[i];
    if (slot) slot->parent = nullptr;
    // Nulling the slot releases the child; otherwise the spare capacity would keep removed
    // children alive.
    slot = nullptr;
  }
  childCount = 0;
  ovix_WidgetRoot::validateFocus(ovix_Widget__ref(this));
}

void ovix_Container::layout() {
  if (childCount > 0) layoutManager->doLayout(ovix_Container__ref(this));
}

void ovix_Container::getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) {
  layoutManager->preferredSize(ovix_Container__ref(this), size, maxWidth, maxHeight);
}

void ovix_Container::pack() {
  if (childCount == 0) return;
  // Starting from the extremes lets the first child set every edge. Example: children at (10,10)
  // sized 20x5 and at (0,30) sized 5x5 give left 0, top 10, right 30, bottom 35, so bounds (0,10)
  // sized 30x25.
  jint left = 0x7FFFFFFF, top = 0x7FFFFFFF;
  jint right = INT32_MIN, bottom = INT32_MIN;
  for (jint i = 0; i < childCount; ++i) {
    ovix_Widget__ref child = children->data[i];
    child->pack();
    left = std::min<jint>(left, child->x);
    top = std::min<jint>(top, child->y);
    right = std::max<jint>(right, child->x + child->width);
    bottom = std::max<jint>(bottom, child->y + child->height);
  }
  setBounds(left, top, right - left, bottom - top);
}

ovix_Widget__ref ovix_Container::widgetAt(jint px, jint py) {
  // Last to first, so the child painted last, on top, takes the hit.
  for (jint i = childCount - 1; i >= 0; --i) {
    ovix_Widget* child = children->data[i].get();
    if (child->visible && child->contains(px, py)) return child->widgetAt(px, py);
  }
  return ovix_Widget__ref(this);
}

void ovix_Container::paint() { paintChildren(nullptr); }

void ovix_Container::paintChildren(ovix_Rect* area) {
  // A child's paint may change the tree: hold the array and each child while it draws.
  ovix_Widget__array__ref held = children;
  // childCount is read once; slots that removeAll nulls during the pass are skipped by the check
  // below.
  const jint n = std::min(childCount, held->length);
  for (jint i = 0; i < n; ++i) {
    ovix_Widget__ref child = held->data[i];
    if (!child || !child->visible) continue;
    if (area && !area->intersects(child->getBounds())) continue;
    child->paint();
  }
}

void ovix_Container::update() {
  if (childCount == 0) return;
  ovix_Widget__ref next;
  // Built backwards so the chain starts at child 0 and runs first to last, a snapshot of the
  // children at this moment.
  for (jint i = childCount - 1; i >= 0; --i) {
    const ovix_Widget__ref& child = children->data[i];
    child->updateLink = next;
    next = child;
  }
  // Each link is taken out as the pass moves on, so no link outlives the pass: links
  // left behind would keep removed siblings alive and could close a cycle between two
  // containers sharing children.
  while (next) {
    ovix_Widget__ref child = std::move(next);
    next = std::move(child->updateLink);
    // removeAll clears a removed child's parent, which is how it is recognised here.
    if (child->parent) child->update();
  }
}
