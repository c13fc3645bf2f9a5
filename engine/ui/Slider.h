// An integer from 0 to a maximum, set with the finger (the value jumps to the pointer)
// or the left and right keys, drawn as a track with a fill image shown up to the
// value's share. It fires the new value as the event id. A null track or fill measures
// (0, 0) and draws nothing.
#pragma once

#include "engine/ui/Widget.h"

struct ovix_Slider : ovix_Widget {
  OVIX_CLASS(ovix_Slider, ovix_Widget)

  ovix_Slider() { focusable = true; }

  // The track plus the padding on both sides, whatever the offer.
  void getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) override;
  // Left and right only; the fire key is not taken.
  bool acceptsKey(jint key) override { return isKeyInMask(key, 0x60); }
  // A tenth of the range per key.
  void keyPressed(jint key) override;
  // Both jump to the pointer; the slider never becomes pressed.
  void pointerPressed(jint x, jint) override { moveTo(x); }
  void pointerReleased(jint, jint) override {}
  void pointerDragged(jint x, jint) override { moveTo(x); }
  void paint() override;

  // Vertical first, then horizontal.
  void setPadding(jint vertical, jint horizontal) noexcept {
    paddingY = vertical;
    paddingX = horizontal;
  }
  void setMaximum(jint n) noexcept { maximum = n; }
  // Clamped to the range; fires only on a change.
  void setValue(jint v);
  jint getValue() const noexcept { return value; }
  void setImages(const ovix_Drawable__ref& trackImage, const ovix_Image__ref& fillImage);

  jint paddingX = 0;
  jint paddingY = 0;
  jint minimum = 0;
  jint maximum = 100;
  jint value = 0;
  ovix_Drawable__ref track;
  ovix_Image__ref fill;

 private:
  void moveTo(jint px);
};
