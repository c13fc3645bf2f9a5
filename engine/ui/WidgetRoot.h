// The container at the top of a screen's widget tree. It owns the focus, the one widget
// that takes keys and characters and the rest of a pointer gesture after the press, and
// routes the screen's input to it.
#pragma once

#include "engine/ui/Container.h"

struct ovix_WidgetRoot : ovix_Container {
  OVIX_CLASS(ovix_WidgetRoot, ovix_Container)

  // Focusable, so that walking up from any widget of the tree ends at a focusable
  // widget at the latest here.
  ovix_WidgetRoot();

  // Keys and characters go to the focus; with no focus they are dropped.
  void keyPressed(jint key) override;
  void keyReleased(jint key) override;
  void keyTyped(jint character) override;
  // A press moves the focus to the focusable widget under the pointer (none on empty
  // space) and hands it the press.
  void pointerPressed(jint x, jint y) override;
  // The focus gets the release wherever the pointer is; it decides whether it counts.
  void pointerReleased(jint x, jint y) override;
  // With no focus, a drag captures the focusable widget it crosses first.
  void pointerDragged(jint x, jint y) override;

  // The focused widget, the root itself when none.
  ovix_Widget__ref getFocus();
  bool hasFocus() const noexcept { return focus.object != nullptr; }
  // Null (or the root itself) clears the focus; nothing else is checked or fired.
  void setFocus(const ovix_Widget__ref& widget);
  // The widget under the point, walked up to its first focusable ancestor; the root
  // when nothing is hit.
  ovix_Widget__ref focusableAt(jint x, jint y);
  // When the tree of `widget` hangs under a root whose focus no longer does, the focus
  // is cleared. Containers call it after losing their children.
  static void validateFocus(const ovix_Widget__ref& widget);

  // The focused widget, null for none. Holding the root itself would count the root
  // from inside its own tree and keep it alive for ever.
  ovix_Widget__ref focus;
};
