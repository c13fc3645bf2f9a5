/*
 * Holds the text in a gap buffer, with `length` and `cursor` as the field's own counts, and
 * rebuilds what is shown lazily. Edits only set `dirty`; refresh copies the buffer into the shared
 * builder, lays it into the sprite and measures the cursor. Layout, measuring, painting and every
 * key call refresh. Cursor moves leave the text alone and only measure the cursor again. One
 * builder serves every field, so its contents hold only within a single call.
 */
#include "engine/ui/TextField.h"

#include "engine/core/StringBuilder.h"
#include "engine/graphics/Rect.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/GapBuffer.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "runtime/String.h"

StaticRef<ovix_StringBuilder__ref> ovix_TextField::sharedBuilder;

void ovix_TextField::clinit() { sharedBuilder = make<ovix_StringBuilder>(16); }

ovix_TextField::ovix_TextField() : buffer(make<ovix_GapBuffer>(kGapGrowth)) {
  focusable = true;
  style = ovix_Style::FILL.ref();
}

void ovix_TextField::setFont(const ovix_Font__ref& f) {
  // The sprite is the font's own creation, so a new font drops it and refresh makes another.
  if (f == font) return;
  font = f;
  textSprite = nullptr;
  dirty = true;
}

void ovix_TextField::setText(const java_lang_String__ref& text) {
  buffer->setText(text);
  // The buffer's own length becomes the field's, which puts the cursor at the end.
  length = cursor = buffer->length();
  dirty = true;
}

java_lang_String__ref ovix_TextField::getText() const { return buffer->substring(0, length); }

bool ovix_TextField::isAllowedChar(jint c) {
  // ASCII digits and letters pass directly; anything else must appear in the extra-characters
  // string.
  if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
  return strings::textFieldExtraChars->indexOf(c) >= 0;
}

void ovix_TextField::measureCursor() {
  if (!font) return;
  const ovix_StringBuilder__ref& b = sharedBuilder.ref();
  b->clear();
  buffer->appendTo(b, 0, length);
  // cursorX is the pixel width of the first `cursor` characters, where the cursor bar is drawn.
  cursorX = font->charBufferRangeWidth(b, 0, cursor);
}

void ovix_TextField::refresh() {
  // Without a font the field stays dirty, so the first refresh after setFont lays the text out.
  if (!dirty || !font) return;
  dirty = false;
  if (!textSprite) textSprite = font->createTextSprite();
  const ovix_StringBuilder__ref& b = sharedBuilder.ref();
  b->clear();
  buffer->appendTo(b, 0, length);
  textSprite->setCharsFromBuffer(b, 0);
  // The cursor is measured against the text just laid out.
  measureCursor();
}

void ovix_TextField::getPreferredSize(const ovix_Rect__ref& size, jint, jint) {
  refresh();
  // No font, or no sprite yet, means nothing to measure.
  if (!font || !textSprite) {
    size->x = size->y = 0;
    return;
  }
  size->x = textSprite->getWidth();
  size->y = font->getLineHeight();
}

void ovix_TextField::keyPressed(jint key) {
  switch (key) {
    case 3:
      // Moves at least one step back and stops on the first line feed found. For "ab\ncd" with the
      // cursor at 5, it visits 4 and 3 and stops at 2; with no line feed it ends at 0.
      while (cursor > 0) {
        --cursor;
        if (buffer->charAt(cursor) == ovix_Font::kLineFeed) break;
      }
      measureCursor();
      break;
    case 4:
      while (cursor < length && buffer->charAt(cursor) != ovix_Font::kLineFeed) ++cursor;
      measureCursor();
      break;
    case 5:
      if (cursor > 0) --cursor;
      measureCursor();
      break;
    case 6:
      if (cursor < length) ++cursor;
      measureCursor();
      break;
    case kKeyFire:
      fireEvent(kConfirmed, nullptr);
      break;
    case kBackspace:
      if (cursor > 0) {
        // Backspace removes the character before the cursor; delete removes the one at it and
        // leaves the cursor in place.
        --cursor;
        buffer->remove(cursor);
        --length;
        dirty = true;
      }
      break;
    case kDelete:
      if (cursor < length) {
        buffer->remove(cursor);
        --length;
        dirty = true;
      }
      break;
    default:
      break;
  }
  // Only edits set dirty, so this relays the text after backspace or delete and does nothing after
  // a cursor move.
  refresh();
}

void ovix_TextField::keyTyped(jint character) {
  // Return confirms like the fire key; every other control code below 32, line feed included, is
  // dropped, which keeps typed text on one line.
  if (character == 13) {
    fireEvent(kConfirmed, nullptr);
    return;
  }
  if (character < 32) return;
  insertChar(character);
}

void ovix_TextField::insertChar(jint c) {
  // Checked whole, so that a code beyond 16 bits cannot pass as an allowed unit.
  if (length >= maxLength || !isAllowedChar(c)) return;
  buffer->insert(cursor, static_cast<jchar>(c));
  ++cursor;
  ++length;
  dirty = true;
  refresh();
}

void ovix_TextField::paint() {
  refresh();
  if (!font || !textSprite) return;
  const jint px = x + originX;
  textSprite->setColor(color);
  // The text is drawn from the widget's position plus its origin offsets, anchored at its
  // top-left.
  textSprite->drawAnchored(0, static_cast<float>(px), static_cast<float>(y + originY));
  ++blinkCounter;
  // Bit 4 of the counter is set for counts 16 to 31 of every 32, so the bar shows for half of each
  // cycle, 2 pixels wide and as tall as the widget.
  if ((blinkCounter & 16) != 0) fillRect(color, x + cursorX, y, 2, height);
}
