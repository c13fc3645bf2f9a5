// An integer shown as text beside an arrow image: a tap in the upper half counts up, in
// the lower half down, and holding the finger repeats the step, faster the longer it is
// held (counted in the drag events the display sends every frame). It fires the new
// value as the event id. The text is laid out lazily, as a label's. A null font or
// arrow measures (0, 0) and draws nothing.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_NumberSpinner : ovix_Widget {
  OVIX_CLASS(ovix_NumberSpinner, ovix_Widget)

  ovix_NumberSpinner();

  // The queued text layout.
  void run() override { refresh(); }
  void layout() override { refresh(); }
  // The width of the maximum's digits plus the arrow, whatever the current value.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  bool acceptsKey(jint key) override { return isKeyInMask(key, 0xE0); }
  void keyPressed(jint key) override;
  // One step by the half pressed; the spinner never becomes pressed.
  void pointerPressed(jint x, jint y) override;
  void pointerReleased(jint, jint) override {}
  // The auto-repeat: single steps at drags 9, 17, ... 49, steps of 5 from 57, of 10
  // from 113, every 8 drags.
  void pointerDragged(jint x, jint y) override;
  void paint() override;

  // Neither re-clamps the value.
  void setMinimum(jint n) noexcept { minimum = n; }
  void setMaximum(jint n) noexcept;
  // Clamped to the range; fires only on a change.
  void setValue(jint v);
  jint getValue() const noexcept { return value; }
  void setArrowImage(const ovix_Drawable__ref& d) { arrowImage = d; }
  void setFont(const ovix_Font__ref& f, jint argb);
  // Lays the text out when dirty.
  void refresh();

  jint minimum = 0;
  jint maximum = 100;
  jint value = 0;
  ovix_Drawable__ref arrowImage;
  ovix_Font__ref font;
  jint textColor = -1;
  ovix_StringBuilder__ref textBuffer;
  ovix_TextSprite__ref textSprite;
  jint maxTextWidth = -1;
  jint shownValue = -1;
  jint repeatTicks = 0;
  jint repeatStep = 0;
  bool dirty = true;
};
