/*
 * Children are laid out over the full contentHeight found by getPreferredSize, and shifted up by
 * scrollOffset only while they are painted. Presses pick a focusable target; drags scroll once
 * past the threshold and reach the target in content coordinates. A release turns the last drag
 * step into a velocity, which update wears down frame by frame; scroll and fling set that velocity
 * directly.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Rect.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Style.h"
#include "runtime/Arith.h"

StaticRef<ovix_LinearLayout__ref> ovix_ScrollView::columnLayout;

void ovix_ScrollView::clinit() {
  columnLayout = make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical);
}

ovix_ScrollView::ovix_ScrollView() : viewRect(make<ovix_Rect>()) {
  focusable = true;
  layoutManager = columnLayout.ref();
  style = ovix_Style::FILL.ref();
}

jint ovix_ScrollView::maxOffset() const noexcept { return std::max(0, contentHeight - height); }

void ovix_ScrollView::getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint maxHeight) {
  // Laying out uses the height recorded here, so the view must be measured before it is laid out.
  ovix_Container::getPreferredSize(size, maxWidth, 0x7FFFFFFF);
  contentHeight = size->y;
  size->x = std::min(size->x, maxWidth);
  size->y = std::min(size->y, maxHeight);
}

void ovix_ScrollView::layout() {
  // The base layout fills the widget's own height, so for the call it holds contentHeight, which
  // must fit the 16-bit field.
  const int16_t viewHeight = height;
  height = static_cast<int16_t>(contentHeight);
  ovix_Container::layout();
  height = viewHeight;
  scrollbarShownAt = ovix_Display::gameTime + kBarAfterLayoutMillis;
}

void ovix_ScrollView::update() {
  const jint maxOff = maxOffset();
  // With velocity 0x30000 the offset drops by 3 and the content moves down 3 pixels; the clamp
  // keeps it within the content.
  scrollOffset = ovix_MathUtil::clamp(scrollOffset - arith::shr(velocity, 16), 0, maxOff);
  // Reaching either end ends the glide.
  if (scrollOffset == 0 || scrollOffset == maxOff) velocity = 0;
  // Friction removes at most half a pixel per frame, so 0x30000 takes six frames to reach zero.
  velocity += ovix_MathUtil::clamp(arith::neg(velocity), -0x8000, 0x8000);
}

void ovix_ScrollView::pointerPressed(jint px, jint py) {
  const bool wasGliding = velocity != 0;
  velocity = 0;
  lastY = py;
  dragVelocity = 0;
  scrolling = false;
  target = nullptr;
  // A press that stops a glide is only that.
  if (wasGliding) return;
  const jint contentY = py + scrollOffset;
  ovix_Widget__ref hit = ovix_Container::widgetAt(px, contentY);
  ovix_Widget* w = hit.get();
  while (w && w != this && !w->focusable) w = w->parent;
  if (!w || w == this) return;
  target = ovix_Widget__ref(w);
  ovix_Widget__ref t = target;
  t->pointerPressed(px, contentY);
}

void ovix_ScrollView::pointerDragged(jint px, jint py) {
  const jint maxOff = maxOffset();
  const jint delta = py - lastY;
  // Half the step in 16.16 form: an 8-pixel step becomes 0x40000, a glide of 4 pixels per frame.
  dragVelocity = arith::shl(delta, 15);
  const jint candidate = ovix_MathUtil::clamp(scrollOffset - delta, 0, maxOff);
  // lastY holds still until scrolling starts, so the distance is counted from the press. At an end
  // the clamp keeps the candidate in place and no scroll begins.
  if (!scrolling && std::abs(scrollOffset - candidate) > kThreshold) scrolling = true;
  if (scrolling) {
    scrollOffset = candidate;
    lastY = py;
  }
  // The target still gets the drag while the view scrolls.
  if (ovix_Widget__ref t = target) t->pointerDragged(px, py + scrollOffset);
}

void ovix_ScrollView::pointerReleased(jint px, jint py) {
  if (ovix_Widget__ref t = target) {
    // (-1, -1) lies outside the target (unless its bounds reach that far): no click.
    if (scrolling) {
      t->pointerReleased(-1, -1);
    } else {
      t->pointerReleased(px, py + scrollOffset);
    }
  }
  // A release without scrolling leaves the view still.
  if (scrolling) velocity = dragVelocity;
  scrolling = false;
  target = nullptr;
}

void ovix_ScrollView::scroll(jint, jint dy) {
  scrolling = true;
  // A positive dy of 4 gives velocity -0x20000, raising the offset by 2 each frame.
  velocity = arith::neg(arith::shl(dy, 15));
}

void ovix_ScrollView::fling(jint speed) {
  scrolling = true;
  velocity = arith::shl(speed, 15);
}

void ovix_ScrollView::paint() {
  // Holds the visible band in content coordinates, so paintChildren can pick the children in it.
  viewRect->set(x, y + scrollOffset, width, height);
  if (clipChildren) ovix_Graphics2D::setClip(0, y, ovix_Display::virtualWidth, height);
  const jint offset = scrollOffset;
  originY -= offset;
  paintChildren(viewRect.get());
  originY += offset;
  ovix_Graphics2D::resetClip();
  if (contentHeight <= height) return;
  const jint now = ovix_Display::gameTime;
  // The bar keeps showing while the content moves and for kBarMillis after it stops.
  if (scrolling || velocity != 0) scrollbarShownAt = now;
  if (now < scrollbarShownAt + kBarMillis) {
    // For a 200-pixel view over 800 pixels of content at offset 300, the thumb starts 75 pixels
    // down and is 50 long.
    ovix_Graphics2D::fillRect(
        kBarColor, static_cast<float>(x + width - 6),
        static_cast<float>(y + arith::div(scrollOffset * height, contentHeight)), 3.0f,
        static_cast<float>(arith::div(height * height, contentHeight)));
  }
}
