// A two-state switch drawn with one of two images. It fires 1 when set and 0 when
// cleared, and toggles on a click, on the fire key, and on any event of a widget it
// listens to (its row panel). A null image measures (0, 0) and draws nothing.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_CheckBox : ovix_Widget {
  OVIX_CLASS(ovix_CheckBox, ovix_Widget)

  ovix_CheckBox() { focusable = true; }

  // Any event at all toggles the box.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The size of the checked image.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  void keyPressed(jint key) override;
  // Toggles after a press when the release lies inside.
  void pointerReleased(jint x, jint y) override;
  void paint() override;

  // Fires only when the state changes.
  void setChecked(bool on);
  bool isChecked() const noexcept { return checked; }
  void setImages(const ovix_Drawable__ref& on, const ovix_Drawable__ref& off) {
    onImage = on;
    offImage = off;
  }

  ovix_Drawable__ref onImage;
  ovix_Drawable__ref offImage;
  bool checked = false;
};
