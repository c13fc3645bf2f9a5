/*
 * Implements the base widget's default behaviour. Bounds are stored as 16-bit values and trigger a
 * relayout when set, and hit tests use those bounds. Pointer and fire-key input fire the widget's
 * id to its listeners. A press records the game time, which the shared press-highlight painter
 * reads. Drawing helpers shift every coordinate by the static origin, so a scroll view can move
 * its children by changing originY.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Display.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Rect.h"
#include "engine/ui/PressHighlight.h"
#include "engine/ui/Style.h"
#include "engine/ui/WidgetRoot.h"

StaticRef<ovix_Rect__ref> ovix_Widget::sharedRect;
StaticRef<ovix_PressHighlight__ref> ovix_Widget::pressHighlight;
jint ovix_Widget::originX = 0;
jint ovix_Widget::originY = 0;

void ovix_Widget::clinit() {
  sharedRect = make<ovix_Rect>();
  pressHighlight = make<ovix_PressHighlight>();
  originX = 0;
  originY = 0;
}

ovix_Widget::ovix_Widget() : style(ovix_Style::DEFAULT.ref()) {}

ovix_Widget::~ovix_Widget() = default;

// Each value keeps only its low 16 bits, so 40000 reads back as -25536. Layout runs after all four
// are stored, so containers place their children within the new bounds.
void ovix_Widget::setBounds(jint nx, jint ny, jint nw, jint nh) {
  x = static_cast<int16_t>(nx);
  y = static_cast<int16_t>(ny);
  width = static_cast<int16_t>(nw);
  height = static_cast<int16_t>(nh);
  layout();
}

ovix_Widget__ref ovix_Widget::widgetAt(jint, jint) { return ovix_Widget__ref(this); }

void ovix_Widget::keyPressed(jint key) {
  if (key == kKeyFire) fireEvent(id, nullptr);
}

void ovix_Widget::pointerPressed(jint, jint) {
  // A widget that is not focusable never becomes pressed, so its later release fires nothing.
  pressed = focusable;
  if (focusable) pressTime = ovix_Display::gameTime;
}

void ovix_Widget::pointerReleased(jint px, jint py) {
  if (!pressed) return;
  pressed = false;
  // A press inside followed by a release outside clears the press without firing.
  if (contains(px, py)) fireEvent(id, nullptr);
}

ovix_Widget* ovix_Widget::getRoot() noexcept {
  ovix_Widget* w = this;
  while (w->parent) w = w->parent;
  return w;
}

// Every call overwrites the same rectangle, so callers must copy it before calling getBounds
// again.
ovix_Rect__ref ovix_Widget::getBounds() {
  sharedRect->set(x, y, width, height);
  return sharedRect;
}

bool ovix_Widget::contains(jint px, jint py) const noexcept {
  // 64-bit edges: a bound near the 16-bit limit plus its size must not wrap.
  return x <= px && static_cast<int64_t>(px) < static_cast<int64_t>(x) + width && y <= py &&
         static_cast<int64_t>(py) < static_cast<int64_t>(y) + height;
}

bool ovix_Widget::isAttached() {
  return isInstanceOf<ovix_WidgetRoot>(java_lang_Object__ref(getRoot()));
}

void ovix_Widget::requestFocus() {
  ovix_Widget* top = getRoot();
  if (!isInstanceOf<ovix_WidgetRoot>(java_lang_Object__ref(top))) return;
  static_cast<ovix_WidgetRoot*>(top)->setFocus(ovix_Widget__ref(this));
}

bool ovix_Widget::isKeyInMask(jint key, jint mask) noexcept {
  // The range check keeps the shift below 31; key 3 with mask 8 matches, and key 31 never does.
  return key >= 0 && key < 31 && ((mask >> key) & 1) != 0;
}

void ovix_Widget::drawPressHighlight(ovix_Widget& widget) {
  pressHighlight->draw(widget, widget.pressTime);
}

void ovix_Widget::fillRect(jint argb, jint fx, jint fy, jint fw, jint fh) {
  ovix_Graphics2D::fillRect(argb, static_cast<float>(fx + originX),
                            static_cast<float>(fy + originY), static_cast<float>(fw),
                            static_cast<float>(fh));
}

void ovix_Widget::drawLine(jint argb, jint x1, jint y1, jint x2, jint y2) {
  ovix_Graphics2D::drawLine(argb, static_cast<float>(x1 + originX),
                            static_cast<float>(y1 + originY), static_cast<float>(x2 + originX),
                            static_cast<float>(y2 + originY));
}
