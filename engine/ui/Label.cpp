/*
 * Keeps a label's text, font and flags and turns them lazily into a text sprite. Each setter that
 * changes something marks the label dirty, getPreferredSize measures the shown text, and refresh
 * builds the sprite from it. When paint finds the label dirty, it posts the label so that run lays
 * it out, and the text is drawn from a later frame. shownText alone decides what the measurement
 * and the sprite see.
 */
#include "engine/ui/Label.h"

#include "engine/core/StringUtil.h"
#include "engine/core/System.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Rect.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Style.h"
#include "runtime/Arith.h"
#include "engine/core/Strings.h"

void ovix_Label::setFont(const ovix_Font__ref& f) {
  if (f == font) return;
  font = f;
  // The sprite comes from the font, so a new font needs a new sprite; refresh creates it when it
  // is next needed.
  textSprite = nullptr;
  dirty = true;
}

void ovix_Label::setText(const java_lang_String__ref& t) {
  if (ovix_System::equals(t, text)) return;
  text = t;
  // kUnmeasured is wider than any offer, so the next getPreferredSize measures again.
  cachedWidth = kUnmeasured;
  dirty = true;
}

void ovix_Label::setWrap(bool w) {
  if (w == wrap) return;
  wrap = w;
  cachedWidth = kUnmeasured;
  dirty = true;
}

void ovix_Label::setCut(bool c) {
  if (c == cut) return;
  cut = c;
  cachedWidth = kUnmeasured;
  dirty = true;
}

java_lang_String__ref ovix_Label::shownText(jint width) {
  java_lang_String__ref t = text ? text : strings::emptyString.ref();
  if (wrap) return ovix_Font::wrapText(font, width, t);
  if (!cut || !font || font->stringWidth(t) <= width) return t;
  // The longest start that fits: widths grow with every character added.
  jint fits = 0;
  jint wider = t->length();
  // Keeps the first `fits` characters within width and the first `wider` beyond it, halving the
  // gap: for 10 characters of which 6 fit, middle 5 fits, 7 does not, 6 fits, leaving fits at 6.
  while (wider - fits > 1) {
    const jint middle = fits + (wider - fits) / 2;
    if (font->substringWidth(t, 0, middle) <= width) {
      fits = middle;
    } else {
      wider = middle;
    }
  }
  return ovix_StringUtil::cutToUnits(t, fits);
}

void ovix_Label::getPreferredSize(const ovix_Rect__ref& size, jint maxWidth, jint) {
  // An offer at least as wide as the last measured text answers the cached size: a text measured
  // 120 wide stays cached when offered 150, and is measured again, wrapped or cut, when offered
  // 100.
  if (maxWidth < cachedWidth) {
    if (font) {
      ovix_Rect__ref measured = font->measure(shownText(maxWidth));
      cachedWidth = measured->width;
      cachedHeight = measured->height;
    } else {
      cachedWidth = cachedHeight = 0;
    }
    dirty = true;
  }
  size->x = cachedWidth;
  size->y = cachedHeight;
}

void ovix_Label::refresh(jint w) {
  if (!dirty) return;
  // Cleared before the font check, so a label without a font is not posted again by every paint.
  dirty = false;
  if (!font) return;
  if (!textSprite) textSprite = font->createTextSprite();
  textSprite->setCharsFromString(shownText(w), anchor);
}

void ovix_Label::layout() {
  refresh(width);
  cachedWidth = kUnmeasured;
}

void ovix_Label::run() { refresh(width); }

void ovix_Label::dispose() {
  if (!textSprite) return;
  textSprite->dispose();
  dirty = true;
}

void ovix_Label::paint() {
  if (dirty) {
    ovix_System::post(ovix_Object__ref(this));
    return;
  }
  jint px = x + originX;
  jint py = y + originY;
  drawPressHighlight(*this);
  ovix_TextSprite__ref sprite = textSprite;
  if (!sprite || !text) return;
  const ovix_Style& s = *style.get();
  jint drawAnchor = 0;
  if (anchor & ovix_Drawable::kHCenter) {
    // Half the width: with x 10, originX 5 and width 100, a centred text is anchored at 65.
    px += arith::shr(width, 1);
    drawAnchor = ovix_Drawable::kHCenter;
  } else if (anchor & ovix_Drawable::kRight) {
    px += width - s.paddingRight;
    drawAnchor = ovix_Drawable::kRight;
  } else {
    px += s.paddingLeft;
  }
  if (anchor & ovix_Drawable::kVCenter) {
    py += arith::shr(height, 1);
    drawAnchor |= ovix_Drawable::kVCenter;
  } else if (anchor & ovix_Drawable::kBottom) {
    py += height - s.paddingBottom;
    drawAnchor |= ovix_Drawable::kBottom;
  } else {
    py += s.paddingTop;
  }
  sprite->setColor(color);
  sprite->drawAnchored(drawAnchor, static_cast<float>(px), static_cast<float>(py));
}
