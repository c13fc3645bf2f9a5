// A font whose glyphs are frames of the font sprite sheet. Its record names the letter
// sets it holds, from which it builds one character string whose positions are glyph
// indexes; accented letters are drawn as their base letter's glyph with an accent-mark
// glyph above it. It measures text and lays it out into coloured, textured quads for
// bitmap text sprites. Main thread only: layouts share one scratch vertex array.
#pragma once

#include "engine/text/Font.h"

struct ovix_BitmapFont : ovix_Font {
  OVIX_CLASS(ovix_BitmapFont, ovix_Font)

  static constexpr jint kSpace = -2;    // glyphIndex of a space or no-break space
  static constexpr jint kNoGlyph = -1;  // glyphIndex of a character the font lacks
  // Scratch and sprite vertices grow in steps of this many.
  static constexpr jint kVertexStep = 128;

  ovix_BitmapFont();

  // No scratch vertices until the first layout.
  static void clinit();

  // Reads the record and builds the character string. Indexes that point
  // outside the glyph table, the sheet's frames or the kerning pairs throw
  // IllegalArgumentException; a record cut short throws as the reader does.
  void read(const ovix_DataReader__ref& reader) override;

  jint getLineHeight() override { return lineTop + cellHeight + lineGap; }
  jint getLineGap() override { return lineGap; }
  jint getEmptyLineHeight() override { return emptyLineHeight; }
  jint stringWidth(const java_lang_String__ref& s) override;
  jint substringWidth(const java_lang_String__ref& s, jint start, jint length) override;
  jint charsWidth(const char__array__ref& chars, jint start, jint length) override;
  // The first call fetches the glyph texture from the page of glyph 0's frame,
  // so the sheet's pages must be loaded by then.
  ovix_TextSprite__ref createTextSprite() override;
  bool canDisplay(const char__array__ref& chars, jint start, jint length) override;

  // kSpace, kNoGlyph, a plain glyph, or (accent mark << 16) | base glyph for an
  // accented letter. `fold` draws secondary-case letters with primary-case glyphs.
  jint glyphIndex(jchar ch, bool fold) const;
  jchar foldCase(jchar ch) const;
  // How many pixels the right glyph moves towards the left one; 0 without a pair.
  jint getKerning(jint left, jint right) const noexcept;
  // True when the font shows secondary-case letters by folding them.
  bool folds() const noexcept { return hasPrimaryCase && !hasSecondaryCase; }

  // Lays chars[start .. start + length) out and hands the quads to the sprite's
  // setGeometry. Colour codes pick palette entries (an index the palette lacks, or no
  // palette, keeps the current colour); tabs jump to the sprite's tab stops. Glyphs
  // beyond what one vertex page holds are left out.
  void layout(const ovix_BitmapTextSprite__ref& sprite, const char__array__ref& chars,
              jint start, jint length, jint align);

  // The shared scratch array with room for at least n vertices; never shrinks.
  static ovix_VertexArray__ref getScratchVertices(jint n);

  // Quad writers of the layout; each returns the advance of the (base) glyph.
  jint putGlyph(const ovix_VertexArray__ref& vertices, jint v, jint glyph, jint x, jint y,
                jint colour);
  jint putComposedGlyph(const ovix_VertexArray__ref& vertices, jint v, jint base, jint mark,
                        jint x, jint y, jint colour);
  void putQuad(const ovix_VertexArray__ref& vertices, jint v, jint colour, float left, float top,
               jint frame);

  // The width of a glyph's frame.
  jint glyphWidth(jint glyph) const noexcept;

  bool hasCommonSet = false;
  bool hasAccentedSet = false;
  bool hasSecondaryCase = false;
  bool hasPrimaryCase = false;
  java_lang_String__ref extraChars;
  jint cellHeight = 0;
  jint letterSpacing = 0;
  jint spaceWidth = 0;
  jint lineGap = 0;
  jint emptyLineHeight = 0;
  jint accentOffsetX = 0;
  jint accentOffsetY = 0;
  jint lineTop = 0;
  short__array__ref glyphs;  // per glyph: vertical offset in its cell, sheet frame
  java_lang_String__ref characters;
  java_lang_String__ref caseFoldFrom;
  java_lang_String__ref caseFoldTo;
  jint plainCount = 0;
  jint accentSplit = 0;
  ovix_Texture__ref texture;
  jint textureWidth = 0;
  jint textureHeight = 0;
  short__array__ref frameRects;  // the sheet's; x, y, width, height per frame
  jint kernFirst = 0;
  jint kernLast = 0;
  short__array__ref kernIndex;  // per left glyph: (pairs << 8) | first pair
  short__array__ref kernPairs;  // per pair: (amount << 8) | right glyph

  static StaticRef<ovix_VertexArray__ref> scratchVertices;
  static jint scratchCapacity;

 private:
  void readKerning(const ovix_DataReader__ref& reader);
  void buildCharacters(jint alphabet, bool addBaseAlphabet);
  jint glyphCount() const noexcept { return glyphs ? glyphs->length / 2 : 0; }
  template <class Chars>
  jint widthOf(const Chars& chars, jint start, jint length) const;
};
