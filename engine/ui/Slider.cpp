/*
 * Every input goes through setValue, which clamps and fires only on a change. moveTo maps the
 * pointer across the track between the paddings, and paint crops the fill to the same share.
 */
#include "engine/ui/Slider.h"

#include "engine/core/MathUtil.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Rect.h"
#include "runtime/Arith.h"

void ovix_Slider::setImages(const ovix_Drawable__ref& trackImage, const ovix_Image__ref& fillImage) {
  track = trackImage;
  fill = fillImage;
}

void ovix_Slider::setValue(jint v) {
  v = ovix_MathUtil::clamp(v, minimum, maximum);
  if (v == value) return;
  value = v;
  fireEvent(v, nullptr);
}

void ovix_Slider::getPreferredSize(const ovix_Rect__ref& size, jint, jint) {
  if (!track || !fill) {
    size->x = size->y = 0;
    return;
  }
  size->x = track->getWidth() + 2 * paddingX;
  size->y = track->getHeight() + 2 * paddingY;
}

void ovix_Slider::keyPressed(jint key) {
  // A range of 100 steps by 10; a range under 10 gives a step of 0, so the keys do nothing.
  const jint step = arith::div(maximum - minimum, 10);
  if (key == 6) {
    setValue(value + step);
  } else if (key == 5) {
    setValue(value - step);
  }
}

void ovix_Slider::moveTo(jint px) {
  const jint rel = px - x - paddingX;
  // A track of no length gives the quotient 0, so a press right of the padding still
  // steps off the minimum.
  const jint trackLength = width - 2 * paddingX;
  // Width 220 and padding 10 give a 200-pixel track; a press 110 pixels in gives rel 100 and the
  // value 0 + 1 + 50 = 51.
  setValue(minimum + (rel > 0 ? 1 : 0) + arith::div((maximum - minimum) * rel, trackLength));
}

void ovix_Slider::paint() {
  if (!track || !fill) return;
  const float tx = static_cast<float>(x + paddingX + originX);
  const float ty = static_cast<float>(y + paddingY + originY);
  track->drawAnchored(0, tx, ty);
  // The maximum branch comes first, so a range of zero never reaches the division below.
  if (value == maximum) {
    fill->drawAnchored(0, tx, ty);
  } else if (value > minimum) {
    // A 200-pixel track at 25 out of 100 shows 50 pixels of fill.
    const jint shown = arith::div((width - 2 * paddingX) * (value - minimum), maximum - minimum);
    fill->drawRegion(0, 0, shown, fill->getHeight(), static_cast<jint>(tx), static_cast<jint>(ty));
  }
}
