/*
 * Implements the spinner. Every value change goes through setValue, which clamps the value, fires
 * it and marks the text dirty. refresh runs from layout, queued runs, input handlers and
 * measuring. It rebuilds the text only when dirty, and measures the maximum's digits again only
 * after the font or maximum changed. paint never lays text out itself: while dirty, it posts the
 * spinner so that run refreshes it, and skips the frame.
 */
#include "engine/ui/NumberSpinner.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/core/StringBuilder.h"
#include "engine/core/System.h"
#include "engine/graphics/Rect.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "runtime/Arith.h"

ovix_NumberSpinner::ovix_NumberSpinner() : textBuffer(make<ovix_StringBuilder>(16)) {
  focusable = true;
}

void ovix_NumberSpinner::setMaximum(jint n) noexcept {
  maximum = n;
  maxTextWidth = -1;
  // Without this the forgotten width is measured again only after some other change,
  // and until then the preferred width counts the digits as -1.
  dirty = true;
}

void ovix_NumberSpinner::setValue(jint v) {
  // Example: with range 0..100, v = 105 stores 100; a second v = 100 then fires nothing.
  v = ovix_MathUtil::clamp(v, minimum, maximum);
  if (v == value) return;
  dirty = true;
  value = v;
  // The new value itself is the event id.
  fireEvent(v, nullptr);
}

void ovix_NumberSpinner::setFont(const ovix_Font__ref& f, jint argb) {
  font = f;
  textColor = argb;
  textSprite = nullptr;
  maxTextWidth = -1;
  dirty = true;
}

void ovix_NumberSpinner::refresh() {
  if (!dirty) return;
  dirty = false;
  if (!font) return;
  // A new sprite is empty, whatever value the old one showed.
  const bool fresh = !textSprite;
  // Only a fresh sprite is created here; otherwise the old sprite is reused and recoloured.
  if (fresh) textSprite = font->createTextSprite();
  textSprite->setColor(textColor);
  if (maxTextWidth == -1) {
    textBuffer->clear();
    textBuffer->appendInt(maximum);
    maxTextWidth = font->charBufferWidth(textBuffer);
  }
  // The characters are rewritten only for a fresh sprite or a changed value, so a colour-only
  // refresh keeps the laid-out text.
  if (fresh || value != shownValue) {
    shownValue = value;
    textBuffer->clear();
    textBuffer->appendInt(value);
    textSprite->setCharsFromBuffer(textBuffer, 0);
  }
}

void ovix_NumberSpinner::getPreferredSize(const ovix_Rect__ref& size, jint, jint) {
  refresh();
  if (!font || !arrowImage) {
    size->x = size->y = 0;
    return;
  }
  // The 8 pixels are the gap paint leaves: the text ends 4 left of the centre and the arrow starts
  // 4 right of it.
  size->x = maxTextWidth + arrowImage->getWidth() + 8;
  size->y = std::max(font->getLineHeight(), arrowImage->getHeight());
}

void ovix_NumberSpinner::keyPressed(jint key) {
  if (key == 5) {
    setValue(value - 1);
  } else if (key == 6 || key == 7) {
    setValue(value + 1);
  }
  refresh();
}

void ovix_NumberSpinner::pointerPressed(jint, jint py) {
  // py - y is the press's offset within the widget: with height 40, an offset of 10 counts up and
  // an offset of 25 counts down.
  const jint d = py - y < arith::div(height, 2) ? 1 : -1;
  setValue(value + d);
  refresh();
  repeatTicks = 0;
  repeatStep = d;
}

void ovix_NumberSpinner::pointerDragged(jint, jint) {
  const jint t = repeatTicks;
  repeatTicks = t + 1;
  // Example: drags 0 to 8 do nothing; t = 9 steps since (9 - 1) % 8 = 0; t = 10 to 16 wait; t = 17
  // steps again.
  if (t < 9 || arith::rem(t - 1, 8) != 0) return;
  // Example: t = 49 steps 1, t = 57 steps 5, t = 113 steps 10, each multiplied by the direction of
  // the first press.
  const jint step = t >= 110 ? 10 : t >= 50 ? 5 : 1;
  setValue(value + step * repeatStep);
  refresh();
}

void ovix_NumberSpinner::paint() {
  if (dirty) {
    ovix_System::post(ovix_Object__ref(this));
    return;
  }
  if (!font || !arrowImage || !textSprite) return;
  // The centre in absolute coordinates, with the origin offset added.
  const float cx = static_cast<float>(x + originX + arith::div(width, 2));
  const float cy = static_cast<float>(y + originY + arith::div(height, 2));
  textSprite->drawAnchored(ovix_Drawable::kRight | ovix_Drawable::kVCenter, cx - 4, cy);
  // Anchor 0x21: bit 0 places nothing, so the left edge is at the point.
  arrowImage->drawAnchored(0x21, cx + 4, cy);
}
