/*
 * Routes every state change through setChecked, which fires an event only when the state actually
 * changes; paint draws the image for the current state at the widget's position plus its origin.
 */
#include "engine/ui/CheckBox.h"

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Rect.h"

void ovix_CheckBox::setChecked(bool on) {
  // Setting the current state again fires nothing.
  if (on == checked) return;
  checked = on;
  fireEvent(on ? 1 : 0, nullptr);
}

void ovix_CheckBox::handleEvent(jint, const java_lang_Object__ref&, const java_lang_Object__ref&) {
  setChecked(!checked);
}

void ovix_CheckBox::getPreferredSize(const ovix_Rect__ref& size, jint, jint) {
  size->x = onImage ? onImage->getWidth() : 0;
  size->y = onImage ? onImage->getHeight() : 0;
}

void ovix_CheckBox::keyPressed(jint key) {
  if (key == kKeyFire) setChecked(!checked);
}

void ovix_CheckBox::pointerReleased(jint px, jint py) {
  const bool wasPressed = pressed;
  // pressed is cleared on every release, so a later release without a new press does not toggle
  // the box.
  pressed = false;
  if (wasPressed && contains(px, py)) setChecked(!checked);
}

void ovix_CheckBox::paint() {
  ovix_Drawable__ref image = checked ? onImage : offImage;
  if (image) image->drawAnchored(0, static_cast<float>(x + originX), static_cast<float>(y + originY));
}
