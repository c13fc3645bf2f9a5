#include "engine/ui/WidgetRoot.h"

ovix_WidgetRoot::ovix_WidgetRoot() { focusable = true; }

ovix_Widget__ref ovix_WidgetRoot::getFocus() {
  return focus ? focus : ovix_Widget__ref(this);
}

void ovix_WidgetRoot::setFocus(const ovix_Widget__ref& widget) {
  if (widget.get() == this) {
    focus = nullptr;
  } else {
    focus = widget;
  }
}

// Each routed call holds the focus it calls: the handler may move or drop the focus.

void ovix_WidgetRoot::keyPressed(jint key) {
  if (ovix_Widget__ref f = focus) f->keyPressed(key);
}

void ovix_WidgetRoot::keyReleased(jint key) {
  if (ovix_Widget__ref f = focus) f->keyReleased(key);
}

void ovix_WidgetRoot::keyTyped(jint character) {
  if (ovix_Widget__ref f = focus) f->keyTyped(character);
}

void ovix_WidgetRoot::pointerPressed(jint px, jint py) {
  setFocus(focusableAt(px, py));
  if (ovix_Widget__ref f = focus) f->pointerPressed(px, py);
}

void ovix_WidgetRoot::pointerReleased(jint px, jint py) {
  if (ovix_Widget__ref f = focus) f->pointerReleased(px, py);
}

void ovix_WidgetRoot::pointerDragged(jint px, jint py) {
  if (!focus) setFocus(focusableAt(px, py));
  if (ovix_Widget__ref f = focus) f->pointerDragged(px, py);
}

ovix_Widget__ref ovix_WidgetRoot::focusableAt(jint px, jint py) {
  ovix_Widget__ref w = widgetAt(px, py);
  if (!w) return ovix_Widget__ref(this);
  ovix_Widget* found = w.get();
  while (found && !found->focusable) found = found->parent;
  // A widget detached from this tree while it was hit ends the walk without a
  // focusable ancestor: nothing is addressed.
  return ovix_Widget__ref(found ? found : this);
}

void ovix_WidgetRoot::validateFocus(const ovix_Widget__ref& widget) {
  ovix_Widget* top = widget->getRoot();
  if (!isInstanceOf<ovix_WidgetRoot>(java_lang_Object__ref(top))) return;
  auto* root = static_cast<ovix_WidgetRoot*>(top);
  if (!root->focus) return;
  if (!isInstanceOf<ovix_WidgetRoot>(java_lang_Object__ref(root->focus->getRoot()))) {
    root->focus = nullptr;
  }
}
