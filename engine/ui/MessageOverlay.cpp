/*
 * Implements the overlay. setMessage wraps the text to 80% of the virtual width and lays it into a
 * text sprite made on first use. setClosingLine lays its text out the same way, without wrapping.
 * paint draws the background, a veil over the whole virtual screen, the message centred, then the
 * closing line under it. Each press sets an armed flag; the matching release consumes the flag and
 * fires the dismissal event once.
 */
#include "engine/ui/MessageOverlay.h"

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/Drawable.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "runtime/Arith.h"

ovix_MessageOverlay::ovix_MessageOverlay(const ovix_Font__ref& f) : font(f) {}

void ovix_MessageOverlay::setBounds(jint bx, jint by, jint bw, jint bh) {
  if (ovix_Widget__ref b = background) b->setBounds(bx, by, bw, bh);
  ovix_WidgetRoot::setBounds(bx, by, bw, bh);
}

void ovix_MessageOverlay::keyPressed(jint) { keyArmed = true; }

void ovix_MessageOverlay::keyReleased(jint) {
  if (!keyArmed) return;
  keyArmed = false;
  // The flag is cleared first, so a second release without a new press fires nothing.
  fireEvent(kDismissed, nullptr);
}

void ovix_MessageOverlay::pointerPressed(jint, jint) { pointerArmed = true; }

void ovix_MessageOverlay::pointerReleased(jint, jint) {
  if (!pointerArmed) return;
  pointerArmed = false;
  fireEvent(kDismissed, nullptr);
}

void ovix_MessageOverlay::setMessage(const java_lang_String__ref& text) {
  // The comparison is against the stored wrapped text, so the same text passed again is only
  // skipped when wrapping left it unchanged.
  if (ovix_System::equals(text, message)) return;
  // Without a font, or with null text, the text is stored as given and no sprite is touched; paint
  // skips the message when either it or the sprite is null.
  if (!font || !text) {
    message = text;
    return;
  }
  // Example: a virtual width of 480 wraps at 480 * 80 / 100 = 384.
  message = ovix_Font::wrapText(font, arith::div(ovix_Display::virtualWidth * 80, 100), text);
  if (!textSprite) textSprite = font->createTextSprite();
  textSprite->setCharsFromString(message, ovix_Drawable::kHCenter);
}

void ovix_MessageOverlay::setClosingLine(const java_lang_String__ref& text) {
  closingLine = text;
  if (!font || !text) return;
  if (!closingSprite) closingSprite = font->createTextSprite();
  closingSprite->setCharsFromString(text, ovix_Drawable::kHCenter);
}

void ovix_MessageOverlay::paint() {
  if (ovix_Widget__ref b = background) b->paint();
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  fillRect(kVeilColor, 0, 0, w, h);
  if (message && textSprite) {
    textSprite->drawAnchored(ovix_Drawable::kHCenter | ovix_Drawable::kVCenter,
                             static_cast<float>(arith::div(w, 2)),
                             static_cast<float>(arith::div(h, 2)));
  }
  // Without a drawn message, the line goes as if under a zero-height message: kClosingGap below
  // the screen's middle.
  if (closingLine) paintClosingLine(closingSprite, message && textSprite ? textSprite->getHeight() : 0);
}

jint ovix_MessageOverlay::closingLineTop(jint messageHeight) {
  // Example: a virtual height of 320 and a 40-high message give 160 + 20 + 12 = 192.
  return arith::div(ovix_Display::virtualHeight, 2) + arith::div(messageHeight, 2) + kClosingGap;
}

void ovix_MessageOverlay::paintClosingLine(const ovix_TextSprite__ref& line, jint messageHeight) {
  if (!line) return;
  line->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(arith::div(ovix_Display::virtualWidth, 2)),
                     static_cast<float>(closingLineTop(messageHeight)));
}
