/*
 * Holds the state that every font shares: the font table, the glyph sheet, and one char buffer and
 * one rectangle that the string helpers and measuring reuse. Measuring, fitting and wrapping are
 * written once here on top of each subclass's charsWidth and line metrics. loadFonts builds the
 * whole table before publishing it, and forgetContext drops everything tied to the GL context. Any
 * helper that returns the char buffer or measureRect overwrites the previous result.
 */
#include "engine/text/Font.h"

#include <climits>

#include "engine/core/DataReader.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/ResourceNative.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/BitmapTextSprite.h"
#include "engine/text/FontSet.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/text/Strings.h"

// These statics are reached through StaticRef so that forgetContext and loadFonts can replace them
// as a whole.
StaticRef<ovix_Font__array__ref> ovix_Font::fonts;
StaticRef<ovix_SpriteSheet__ref> ovix_Font::sheet;
StaticRef<ovix_StringBuilder__ref> ovix_Font::charBuffer;
StaticRef<ovix_Rect__ref> ovix_Font::measureRect;
ovix_DataReader__ref (*ovix_Font::resourceOpener)(const java_lang_String__ref&) =
    &nativeOpenResource;

// Ranges come from callers and from laid-out text; a bad one must fail cleanly, not
// read outside the array.
void ovix_Font::checkRange(const char__array__ref& chars, jint start, jint length) {
  // A zero length returns before any other check, so a null array or any start passes.
  if (length == 0) return;
  // Comparing start with length subtracted from the array length cannot overflow. For example, a
  // 10-char array with start 6 and length 5 gives 6 > 5, so it throws.
  if (!chars || start < 0 || length < 0 || start > chars->length - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
}

ovix_Font::ovix_Font() {
  index = 0;
  breakThreshold = kDefaultBreakThreshold;
}

void ovix_Font::clinit() {
  charBuffer = make<ovix_StringBuilder>(128);
  measureRect = make<ovix_Rect>();
}

jint ovix_Font::stringWidth(const java_lang_String__ref& s) {
  return charBufferWidth(toCharBuffer(s));
}

jint ovix_Font::substringWidth(const java_lang_String__ref& s, jint start, jint length) {
  return charBufferWidth(substringToCharBuffer(s, start, length));
}

void ovix_Font::forgetContext() {
  fonts = nullptr;
  // The glyph sheet's pages are textures of the context that goes.
  sheet = nullptr;
  // The font sets and the bitmap sprites' vertex page pool hold objects of the old context as
  // well.
  ovix_FontSetTable::current = nullptr;
  ovix_BitmapTextSprite::pool = nullptr;
}

void ovix_Font::loadFonts(bool loadImages) {
  // The sheet may be missing; then no pages load and the table is still read.
  sheet = ovix_SpriteSheet::find(strings::fontSheetName);
  if (sheet && loadImages) sheet->loadPages();

  ovix_DataReader__ref reader = resourceOpener(strings::fontTableResourceName);
  if (!reader) nativeThrowResourceUnavailable(strings::fontTableResourceName);
  ovix_Font__array__ref table;
  try {
    // Every object is made from its type id first. The bit-packed records are read only after
    // beginBits, in table order.
    jint count = reader->readCount();
    table = make<ovix_Font__array>(count);
    for (jint i = 0; i < count; ++i) {
      ovix_Loadable__ref object = ovix_ObjectFactory::create(reader->readShort());
      // A type id of some other class would make the table's records unreadable.
      if (!isInstanceOf<ovix_Font>(object)) throwNew<java_lang_IllegalArgumentException>();
      table->data[i] = ref_cast<ovix_Font__ref>(object);
    }
    reader->beginBits();
    for (jint i = 0; i < count; ++i) {
      // Each font's index is set before its read, so read can already use it.
      table->data[i]->index = i;
      table->data[i]->read(reader);
    }
  } catch (const java_lang_RuntimeException__ref& e) {
    // The error gets the reader's source added and goes on. Because fonts is assigned only after
    // both passes succeed, the previous table stays in use.
    reader->addSourceTo(e);
    throw;
  }
  reader->close();
  fonts = table;
}

ovix_Font__ref ovix_Font::get(jint n) {
  // The table is taken once into a local, so the bounds check and the lookup see the same array.
  ovix_Font__array__ref table = fonts.ref();
  if (!table || n < 0 || n >= table->length) return nullptr;
  return table->data[n];
}

ovix_SpriteSheet__ref ovix_Font::getSheet() { return sheet.ref(); }

ovix_StringBuilder__ref ovix_Font::toCharBuffer(const java_lang_String__ref& s) {
  ovix_StringBuilder__ref buffer = charBuffer.ref();
  // Clearing the shared buffer overwrites any earlier caller's contents, so each result must be
  // used before the next helper call.
  buffer->clear();
  buffer->appendString(s);
  return buffer;
}

ovix_StringBuilder__ref ovix_Font::substringToCharBuffer(const java_lang_String__ref& s,
                                                         jint start, jint length) {
  ovix_StringBuilder__ref buffer = charBuffer.ref();
  buffer->clear();
  // appendRange takes an end index, not a length.
  buffer->appendRange(s, start, start + length);
  return buffer;
}

ovix_StringBuilder__ref ovix_Font::stripColorCodes(const char__array__ref& chars, jint start,
                                                   jint length) {
  checkRange(chars, start, length);
  ovix_StringBuilder__ref buffer = charBuffer.ref();
  buffer->clear();
  buffer->ensureCapacity(length);
  const jint end = start + length;
  for (jint i = start; i < end; ++i) {
    jchar ch = chars->data[i];
    if (ch == kColorCode) {
      // When the code is the last character, i passes end and the loop simply stops.
      ++i;  // its digit; a code that ends the text has none
      continue;
    }
    buffer->appendChar(ch);
  }
  return buffer;
}

jint ovix_Font::findLineEnd(const char__array__ref& chars, jint start, jint end) noexcept {
  if (!chars) return end;
  // The scan is clamped to the array, but when no line feed is found end itself is returned, even
  // if it lies past the array.
  jint last = end < chars->length ? end : chars->length;
  for (jint i = start < 0 ? 0 : start; i < last; ++i) {
    if (chars->data[i] == kLineFeed) return i;
  }
  return end;
}

java_lang_String__ref ovix_Font::wrapText(const ovix_Font__ref& font, jint width,
                                          const java_lang_String__ref& s) {
  return font->wrapTextRange(width, s, 0, s->length());
}

jint ovix_Font::charBufferWidth(const ovix_StringBuilder__ref& buffer) {
  // Only the first count chars are used; the buffer's array may be longer.
  return charsWidth(buffer->value, 0, buffer->count);
}

jint ovix_Font::charBufferRangeWidth(const ovix_StringBuilder__ref& buffer, jint start,
                                     jint length) {
  // The range is checked against the buffer's count, not against its array.
  if (start < 0 || length < 0 || start > buffer->count - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  return charsWidth(buffer->value, start, length);
}

jint ovix_Font::charsWidthWithoutCodes(const char__array__ref& chars, jint start, jint length) {
  return charBufferWidth(stripColorCodes(chars, start, length));
}

ovix_Rect__ref ovix_Font::measure(const java_lang_String__ref& s) {
  return measureCharBuffer(toCharBuffer(s));
}

ovix_Rect__ref ovix_Font::measureCharBuffer(const ovix_StringBuilder__ref& buffer) {
  return measureChars(buffer->value, 0, buffer->count);
}

ovix_Rect__ref ovix_Font::measureChars(const char__array__ref& chars, jint start, jint length) {
  checkRange(chars, start, length);
  // Example with h 12, g 2 and e 6: "ab\n\ncd" adds 12 for "ab", 6 for the empty line and 12 - 2
  // for "cd", giving 28. A trailing line feed ends with a full h.
  const jint h = getLineHeight();
  const jint g = getLineGap();
  const jint e = getEmptyLineHeight();
  jint total = 0;
  jint widest = 0;
  jint lineStart = start;
  const jint end = start + length;
  for (jint i = start; i < end; ++i) {
    if (chars->data[i] != kLineFeed) continue;
    if (i > lineStart) {
      jint w = charsWidth(chars, lineStart, i - lineStart);
      if (w > widest) widest = w;
      total += h;
    } else {
      total += e;
    }
    lineStart = i + 1;
  }
  if (end > lineStart) {
    jint w = charsWidth(chars, lineStart, end - lineStart);
    if (w > widest) widest = w;
    total += h - g;
  }
  ovix_Rect__ref rect = measureRect.ref();
  rect->width = widest;
  rect->height = total;
  return rect;
}

bool ovix_Font::canDisplayString(const java_lang_String__ref& s) {
  return canDisplayCharBuffer(toCharBuffer(s));
}

bool ovix_Font::canDisplayCharBuffer(const ovix_StringBuilder__ref& buffer) {
  return canDisplay(buffer->value, 0, buffer->count);
}

namespace {

// True when a word ends before ch: a separator, or a character from which a line may
// start on its own (not one of those that must never begin a line).
bool endsWord(jchar ch, jint threshold) {
  // Controls and space always end a word.
  if (ch < 33) return true;
  // A character below 512 or below the font's threshold never ends a word. Above both, it ends one
  // unless it is in the no-break list.
  if (ch < ovix_Font::kDefaultBreakThreshold || ch < threshold) return false;
  return strings::fontNoBreakChars->indexOf(ch) < 0;
}

}  // namespace

java_lang_String__ref ovix_Font::wrapTextRange(jint width, const java_lang_String__ref& s,
                                               jint start, jint length) {
  // This is the same overflow-free range check as checkRange.
  if (start < 0 || length < 0 || start > s->length() - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  // Each word gains at most one character (a space or a line feed) in front of it, and
  // every word holds at least one character, so twice the input always suffices.
  char__array__ref out = newCharArray(length * 2 + 2);
  jchar* o16 = out->data;
  // The input is read straight from the string's backing array at its offset.
  const jchar* in = s->value->data + s->offset;
  const jint end = start + length;
  jint o = 0;
  jint lineStart = 0;
  jint e = start;
  // lineHasCodes says that the current output line must be measured with its codes stripped.
  // lineFull says that the last word overflowed by itself, so the next word owes a line feed.
  bool lineHasCodes = false;
  bool lineFull = false;
  for (;;) {
    bool wordHasCodes = false;
    bool sawSpace = false;
    // Leading separators are handled here. Codes and line feeds are copied; spaces are only noted;
    // tabs and other controls are dropped.
    while (e < end && in[e] <= 32) {
      jchar ch = in[e];
      if (ch == kColorCode) {
        o16[o++] = ch;
        // A code with no digit still advances e by 2, and the loop ends at the text's end.
        if (e + 1 < end) o16[o++] = in[e + 1];
        wordHasCodes = true;
        e += 2;
      } else if (ch == kLineFeed) {
        o16[o++] = ch;
        lineStart = o;
        lineFull = false;
        ++e;
      } else {
        if (ch == 32) sawSpace = true;
        ++e;
      }
    }
    // Separators at the end of the text are dropped, apart from codes and line feeds already
    // copied.
    if (e >= end) break;

    // The first character is never tested, so a breakable character starts a word.
    jint i = e + 1;
    while (i < end) {
      jchar ch = in[i];
      if (ch == kColorCode) {
        wordHasCodes = true;
        // A code's digit is skipped even when it would end a word.
        i += 2;
        continue;
      }
      if (endsWord(ch, breakThreshold)) break;
      ++i;
    }
    if (i > end) i = end;  // a colour code whose digit is missing ends the text
    const jint wordLength = i - e;

    jint wordAt;
    if (lineFull) {
      o16[o++] = kLineFeed;
      lineStart = o;
      lineFull = false;
      wordAt = o;
    } else if (sawSpace) {
      // The space is written but o is not advanced, so an overflow can later overwrite this slot
      // with a line feed.
      o16[o] = ' ';
      wordAt = o + 1;
    } else {
      wordAt = o;
    }
    for (jint k = 0; k < wordLength; ++k) o16[wordAt + k] = in[e + k];
    jint wordEnd = wordAt + wordLength;

    // The width covers the line so far plus the candidate space and word. Example with 10-pixel
    // glyphs, width 50, "aaa bbb": measuring "aaa bbb" gives 70.
    jint lineWidth = (lineHasCodes || wordHasCodes)
                         ? charsWidthWithoutCodes(out, lineStart, wordEnd - lineStart)
                         : charsWidth(out, lineStart, wordEnd - lineStart);
    if (lineWidth > width) {
      // When the line already holds words, the word moves down. The line feed takes the space's
      // slot at o, or the word is first shifted right by one, from its end so that nothing is
      // overwritten. In the example the output becomes "aaa\nbbb".
      if (lineStart != o) {
        if (wordAt == o) {
          for (jint k = wordLength - 1; k >= 0; --k) o16[o + 1 + k] = o16[o + k];
        }
        o16[o] = kLineFeed;
        lineStart = o + 1;
        wordEnd = o + 1 + wordLength;
      } else {
        // A word wider than the line by itself stays where it is, with its space dropped, and the
        // next word is forced onto a new line.
        if (wordAt != o) {
          for (jint k = 0; k < wordLength; ++k) o16[o + k] = o16[wordAt + k];
        }
        wordEnd = o + wordLength;
        lineFull = true;
        lineStart = wordEnd;
      }
      // The new line holds only this word, so the code flag restarts from it.
      lineHasCodes = wordHasCodes;
    } else if (wordHasCodes) {
      lineHasCodes = true;
    }
    o = wordEnd;
    e = i;
  }
  // Only the first o chars of the oversized array form the result.
  return make<java_lang_String>(out, 0, o);
}
