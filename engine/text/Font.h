// The font base that all text is measured, wrapped and drawn through: the font table
// and the resource it is loaded from, the text conventions (line feed, colour codes,
// tabs, alignment), measuring and word wrapping. Bitmap fonts and native fonts derive
// from it. Main thread only: the shared char buffer and measure rectangle make every
// operation here non-reentrant.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/text/Forward.h"
#include "runtime/Array.h"

OVIX_REF_ARRAY(ovix_Font);

struct ovix_Font : ovix_Loadable {
  OVIX_CLASS(ovix_Font, ovix_Loadable)

  // Characters with a meaning of their own in every text.
  static constexpr jchar kTab = 9;
  static constexpr jchar kLineFeed = 10;
  static constexpr jchar kColorCode = 12;  // followed by one palette digit
  // Characters from this code up may start a wrapped line on their own.
  static constexpr jint kDefaultBreakThreshold = 512;
  // The font table's type ids of the font classes.
  static constexpr jint kBitmapFontType = 7;
  static constexpr jint kNativeFontType = 8;

  ovix_Font();

  // Makes the shared char buffer and measure rectangle.
  static void clinit();

  // From the top of one line to the top of the next.
  virtual jint getLineHeight() = 0;
  // The part of the line height below a line; left out after the last line.
  virtual jint getLineGap() = 0;
  // The advance of a line that holds no character.
  virtual jint getEmptyLineHeight() = 0;
  // Copies the string into the char buffer and measures that with charsWidth.
  virtual jint stringWidth(const java_lang_String__ref& s);
  // The same over s[start .. start + length).
  virtual jint substringWidth(const java_lang_String__ref& s, jint start, jint length);
  virtual jint charsWidth(const char__array__ref& chars, jint start, jint length) = 0;
  // A new text sprite bound to this font.
  virtual ovix_TextSprite__ref createTextSprite() = 0;
  // Every character of the range can be drawn.
  virtual bool canDisplay(const char__array__ref& chars, jint start, jint length) = 0;

  // Loads the font table: finds the glyph sheet (loading its pages when loadImages),
  // makes each font through the application's object factory and lets it read its
  // record. A missing resource throws IllegalStateException; a damaged table leaves the
  // previous one in place.
  static void loadFonts(bool loadImages);
  // When the GL context goes: the fonts, the font sets and the bitmap texts' vertex pages
  // let go, their pictures and buffers being that context's.
  static void forgetContext();
  // Entry n of the table; null outside it or before any load.
  static ovix_Font__ref get(jint n);
  static ovix_SpriteSheet__ref getSheet();

  // The shared buffer, cleared and filled with s (or s[start .. start + length)).
  static ovix_StringBuilder__ref toCharBuffer(const java_lang_String__ref& s);
  static ovix_StringBuilder__ref substringToCharBuffer(const java_lang_String__ref& s,
                                                       jint start, jint length);
  // The shared buffer, filled with the range less every colour code and its digit.
  static ovix_StringBuilder__ref stripColorCodes(const char__array__ref& chars, jint start,
                                                 jint length);
  // IndexOutOfBoundsException unless chars[start .. start + length) lies in the array
  // (a null array passes with length 0).
  static void checkRange(const char__array__ref& chars, jint start, jint length);
  // The first line feed in [start, end), or end.
  static jint findLineEnd(const char__array__ref& chars, jint start, jint end) noexcept;
  // The whole string wrapped to width by the font.
  static java_lang_String__ref wrapText(const ovix_Font__ref& font, jint width,
                                        const java_lang_String__ref& s);

  jint charBufferWidth(const ovix_StringBuilder__ref& buffer);
  jint charBufferRangeWidth(const ovix_StringBuilder__ref& buffer, jint start, jint length);
  // The width of the range as drawn, colour codes left out.
  jint charsWidthWithoutCodes(const char__array__ref& chars, jint start, jint length);

  // The size of the text as laid out, in measureRect's width and height (x and y are
  // left alone). The result is shared: read it before the next call.
  ovix_Rect__ref measure(const java_lang_String__ref& s);
  ovix_Rect__ref measureCharBuffer(const ovix_StringBuilder__ref& buffer);
  ovix_Rect__ref measureChars(const char__array__ref& chars, jint start, jint length);

  bool canDisplayString(const java_lang_String__ref& s);
  bool canDisplayCharBuffer(const ovix_StringBuilder__ref& buffer);

  // s[start .. start + length) wrapped to width as a new string: runs of separators
  // become one space or one line feed, tabs go, line feeds and colour codes stay.
  java_lang_String__ref wrapTextRange(jint width, const java_lang_String__ref& s, jint start,
                                      jint length);

  jint index = 0;  // position in the font table
  // Wrapping may break before a character at or above both 512 and this value.
  jint breakThreshold = kDefaultBreakThreshold;

  static StaticRef<ovix_Font__array__ref> fonts;
  static StaticRef<ovix_SpriteSheet__ref> sheet;
  static StaticRef<ovix_StringBuilder__ref> charBuffer;
  static StaticRef<ovix_Rect__ref> measureRect;

  // Where the font table comes from; tests replace it.
  static ovix_DataReader__ref (*resourceOpener)(const java_lang_String__ref& name);
};
