/*
 * Reads a bitmap font record and uses it to measure, check and lay out text as textured quads.
 * read fills the metrics, an optional kerning table, a glyph table of (vertical offset, frame)
 * pairs and the character string whose positions are glyph indexes. The frames are rectangles of
 * the shared font sprite sheet. glyphIndex maps a character to a plain glyph, to a base glyph plus
 * an accent mark packed as (mark << 16) | base, or to the space or no-glyph markers; widthOf,
 * canDisplay and layout all go through it. layout writes quads into one scratch vertex array
 * shared by every font.
 */
#include "engine/text/BitmapFont.h"

#include <algorithm>
#include <climits>

#include "engine/core/DataReader.h"
#include "engine/core/StringBuilder.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "engine/graphics/VertexFormat.h"
#include "engine/text/BitmapTextSprite.h"
#include "engine/text/VertexPagePool.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/text/Strings.h"

// One vertex array for every font, grown on demand and never shrunk; scratchCapacity is the size
// it was allocated with.
StaticRef<ovix_VertexArray__ref> ovix_BitmapFont::scratchVertices;
jint ovix_BitmapFont::scratchCapacity = 0;

namespace {

// Record flag bits.
constexpr jint kHasAlphabet = 1;
// This bit and the ones below gate optional fields in read: when a bit is cleared, the field is
// absent from the stream and defaults to 0 or false.
constexpr jint kHasBaseAlphabetFlag = 2;
constexpr jint kHasAccentX = 4;
constexpr jint kHasAccentY = 8;
constexpr jint kHasLineTop = 16;
constexpr jint kHasKerning = 32;

// The alphabet that selects the alternative letter sets and case folding, and that sets
// breakThreshold to INT_MAX.
constexpr jint kAlternativeAlphabet = 1;

[[noreturn]] void badRecord() { throwNew<java_lang_IllegalArgumentException>(); }

// Rounds up to a multiple of kVertexStep. With a step of 64, 70 would become 128 and 128 would
// stay 128.
jint roundUpToStep(jint n) {
  const jint step = ovix_BitmapFont::kVertexStep;
  return (n + step - 1) / step * step;
}

}  // namespace

ovix_BitmapFont::ovix_BitmapFont() {
  hasCommonSet = hasAccentedSet = hasSecondaryCase = hasPrimaryCase = false;
  cellHeight = letterSpacing = spaceWidth = lineGap = emptyLineHeight = 0;
  accentOffsetX = accentOffsetY = lineTop = 0;
  plainCount = accentSplit = 0;
  textureWidth = textureHeight = 0;
  kernFirst = kernLast = 0;
}

void ovix_BitmapFont::clinit() {
  scratchVertices = nullptr;
  scratchCapacity = 0;
}

// Fields come in the record's fixed order, so moving any read shifts every field after it.
// Optional fields are read only when their flag bit is set.
void ovix_BitmapFont::read(const ovix_DataReader__ref& reader) {
  const jint flags = reader->readBits(6);
  const jint alphabet = (flags & kHasAlphabet) ? reader->readByte() : 0;
  hasCommonSet = reader->readByte() != 0;
  hasAccentedSet = reader->readByte() != 0;
  hasPrimaryCase = reader->readByte() != 0;
  hasSecondaryCase = reader->readByte() != 0;
  const bool addBaseAlphabet = (flags & kHasBaseAlphabetFlag) ? reader->readByte() != 0 : false;
  extraChars = reader->readUTF();
  cellHeight = reader->readUnsignedByte();
  letterSpacing = reader->readByte();
  spaceWidth = reader->readByte();
  lineGap = reader->readByte();
  emptyLineHeight = reader->readByte();
  accentOffsetX = (flags & kHasAccentX) ? reader->readByte() : 0;
  accentOffsetY = (flags & kHasAccentY) ? reader->readByte() : 0;
  lineTop = (flags & kHasLineTop) ? reader->readByte() : 0;

  // With no kerning block, first lies above last, so getKerning's range check fails for every
  // glyph, including the -1 that means there is no previous glyph.
  kernFirst = INT_MAX;
  kernLast = 0;
  kernIndex = nullptr;
  kernPairs = nullptr;
  if (flags & kHasKerning) readKerning(reader);

  // n glyphs of two shorts each: the vertical offset at 2g and the sprite-sheet frame at 2g+1.
  const jint n = reader->readCount();
  short__array__ref table = newShortArray(2 * n);
  reader->readShortsInto(table, 0, 2 * n);
  glyphs = table;

  buildCharacters(alphabet, addBaseAlphabet);
  // Every plain character needs its glyph; missing accent marks only cost the letters
  // that use them.
  if (glyphCount() < plainCount) badRecord();

  // Without the font sheet, frameRects stays null and glyphIndex finds nothing but spaces. With
  // the sheet, every glyph's frame is checked here, so later lookups index frameRects without
  // bounds checks.
  ovix_SpriteSheet__ref fontSheet = ovix_Font::sheet.ref();
  frameRects = fontSheet ? fontSheet->getFrameRects() : nullptr;
  if (frameRects) {
    const jint frames = frameRects->length / 4;
    for (jint g = 0; g < n; ++g) {
      jint frame = glyphs->data[2 * g + 1];
      if (frame < 0 || frame >= frames) badRecord();
    }
  }

  if (alphabet == kAlternativeAlphabet) breakThreshold = INT_MAX;
}

// The block holds total, count, a range (first left glyph in the high byte, last in the low byte),
// count index entries, then the pairs. Those pairs take total - count - 2 shorts; for example, a
// total of 12 with a count of 3 leaves 7 pairs.
void ovix_BitmapFont::readKerning(const ovix_DataReader__ref& reader) {
  const jint total = reader->readShort();
  const jint count = reader->readShort();
  const jint range = reader->readUnsignedShort();
  const jint first = range >> 8;
  const jint last = range & 0xFF;
  const jint pairCount = total - count - 2;
  if (count < 0 || pairCount < 0 || first > last) badRecord();

  short__array__ref index = newShortArray(last - first + 1);
  jint start = 0;
  // Each entry is (pairs << 8) | left. The stored slot keeps the pair count in its high byte and
  // puts the start of that glyph's pairs in its low byte. Example: entries with 2 and 3 pairs get
  // starts 0 and 2, and the next would start at 5.
  for (jint k = 0; k < count; ++k) {
    const jint entry = reader->readUnsignedShort();
    const jint left = entry & 0xFF;
    const jint pairs = entry >> 8;
    if (left < first || left > last) badRecord();
    // A glyph with no pairs keeps slot value 0, which getKerning reads as no kerning.
    if (pairs == 0) continue;
    // The start of a left glyph's pairs has only eight bits.
    if (start > 0xFF) badRecord();
    index->data[left - first] = static_cast<jshort>((entry & 0xFF00) | start);
    start += pairs;
  }
  if (start > pairCount) badRecord();
  short__array__ref pairTable = newShortArray(pairCount);
  reader->readShortsInto(pairTable, 0, pairCount);

  // The fields are assigned only after every check has passed.
  kernIndex = index;
  kernPairs = pairTable;
  kernFirst = first;
  kernLast = last;
}

// Builds characters so that a character's position is its glyph index. Primary case, secondary
// case, optionally the base letters again for another alphabet, the common set and the extra
// characters make up the plainCount plain glyphs. Then come the accented letters, which have no
// glyphs of their own: primary ones before accentSplit, secondary ones after it.
void ovix_BitmapFont::buildCharacters(jint alphabet, bool addBaseAlphabet) {
  const bool alternative = alphabet == kAlternativeAlphabet;
  java_lang_String__ref secondary = alternative ? strings::fontAltSecondaryCaseLetters.ref()
                                                : strings::fontSecondaryCaseLetters.ref();
  java_lang_String__ref primary = alternative ? strings::fontAltPrimaryCaseLetters.ref()
                                              : strings::fontPrimaryCaseLetters.ref();
  caseFoldFrom = alternative ? secondary : strings::fontCaseFoldFromLetters.ref();
  caseFoldTo = alternative ? primary : strings::fontCaseFoldToLetters.ref();

  auto text = make<ovix_StringBuilder>(128);
  if (hasPrimaryCase) text->appendString(primary);
  if (hasSecondaryCase) text->appendString(secondary);
  if (alphabet != 0 && addBaseAlphabet) {
    if (hasPrimaryCase) text->appendString(strings::fontPrimaryCaseLetters);
    if (hasSecondaryCase) text->appendString(strings::fontSecondaryCaseLetters);
  }
  if (hasCommonSet) text->appendString(strings::fontCommonSet);
  if (extraChars) text->appendString(extraChars);
  plainCount = text->length();
  accentSplit = 0;
  if (hasAccentedSet) {
    if (hasPrimaryCase) text->appendString(strings::fontAccentedPrimaryCase);
    accentSplit = text->length();
    if (hasSecondaryCase) text->appendString(strings::fontAccentedSecondaryCase);
  }
  characters = text->toString();
}

// Maps ch to the letter at the same position in caseFoldTo. A character not in caseFoldFrom, or
// whose position is past the end of caseFoldTo, stays as it is.
jchar ovix_BitmapFont::foldCase(jchar ch) const {
  jint at = caseFoldFrom ? caseFoldFrom->indexOf(ch) : -1;
  return at < 0 || at >= caseFoldTo->length() ? ch : caseFoldTo->charAt(at);
}

jint ovix_BitmapFont::glyphIndex(jchar ch, bool fold) const {
  // ch | 0x80 equals 160 only for 0x20 and 0xA0, the space and the no-break space.
  if ((ch | 0x80) == 160) return kSpace;
  // Without the sheet's frames no glyph can be drawn or measured.
  if (!frameRects || !characters) return kNoGlyph;
  if (fold) ch = foldCase(ch);
  const jint i = characters->indexOf(ch);
  if (i < 0) return kNoGlyph;
  if (i < plainCount) return i;
  jint d;
  java_lang_String__ref bases;
  // d is the accented letter's position within its half. Its base letter is at d in the bases
  // text, and its mark glyph is plainCount plus the digit at d in the codes text.
  if (i < accentSplit) {
    d = i - plainCount;
    bases = strings::fontAccentedPrimaryBases.ref();
  } else {
    d = i - accentSplit;
    bases = strings::fontAccentedSecondaryBases.ref();
  }
  java_lang_String__ref codes = strings::fontAccentCodes.ref();
  if (d < 0 || d >= bases->length() || d >= codes->length()) return kNoGlyph;
  // Example: with plainCount 60 and code digit '2', the mark is glyph 62; with the base at glyph 5
  // the result is (62 << 16) | 5.
  const jint mark = plainCount + (codes->charAt(d) - '0');
  const jint base = characters->indexOf(bases->charAt(d));
  if (base < 0 || base >= plainCount || mark < plainCount || mark >= glyphCount()) {
    return kNoGlyph;
  }
  return (mark << 16) | base;
}

// The slot for left holds (pairs << 8) | start, and a value under 0x100 means no pairs. Each pair
// short is (amount << 8) | right, and a match narrows the gap by the amount. Example: slot 0x0305
// searches pairs 5 to 7.
jint ovix_BitmapFont::getKerning(jint left, jint right) const noexcept {
  if (left < kernFirst || left > kernLast || !kernIndex) return 0;
  const jint entry = kernIndex->data[left - kernFirst] & 0xFFFF;
  if (entry < 0x100) return 0;
  const jint first = entry & 0xFF;
  const jint end = first + (entry >> 8);
  for (jint q = first; q < end; ++q) {
    const jint pair = kernPairs->data[q];
    if ((pair & 0xFF) == right) return -(pair >> 8);
  }
  return 0;
}

jint ovix_BitmapFont::glyphWidth(jint glyph) const noexcept {
  return frameRects->data[4 * glyphs->data[2 * glyph + 1] + 2];
}

// Adds spaces, a letter spacing before every drawn glyph, the glyph widths and kerning. A colour
// code and the character after it add nothing, and an accented letter is as wide as its base.
template <class Chars>
jint ovix_BitmapFont::widthOf(const Chars& chars, jint start, jint length) const {
  const bool fold = folds();
  const jint end = start + length;
  jint total = 0;
  jint previous = -1;
  for (jint i = start; i < end; ++i) {
    const jchar ch = chars[i];
    if (ch == kColorCode) {
      ++i;
      continue;
    }
    const jint g = glyphIndex(ch, fold);
    if (g == kSpace) {
      total += spaceWidth;
      previous = -1;
    } else if (g != kNoGlyph) {
      const jint base = g & 0xFFFF;
      total += letterSpacing + glyphWidth(base) + getKerning(previous, base);
      previous = base;
    }
  }
  return total;
}

jint ovix_BitmapFont::stringWidth(const java_lang_String__ref& s) {
  return substringWidth(s, 0, s->length());
}

jint ovix_BitmapFont::substringWidth(const java_lang_String__ref& s, jint start, jint length) {
  // Compared as start > size - length so that start + length cannot overflow.
  if (start < 0 || length < 0 || start > s->length() - length) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  if (length == 0) return 0;
  return widthOf(s->value->data + s->offset, start, length);
}

jint ovix_BitmapFont::charsWidth(const char__array__ref& chars, jint start, jint length) {
  checkRange(chars, start, length);
  if (length == 0) return 0;
  return widthOf(chars->data, start, length);
}

// The texture is taken once, from the page image of glyph 0's frame. Until such a page has a
// texture it stays null, and putQuad writes zero texture coordinates.
ovix_TextSprite__ref ovix_BitmapFont::createTextSprite() {
  if (!texture && glyphCount() > 0) {
    ovix_SpriteSheet__ref fontSheet = ovix_Font::sheet.ref();
    ovix_Image__ref page = fontSheet ? fontSheet->getFramePageImage(glyphs->data[1]) : nullptr;
    if (page && page->getTexture()) {
      texture = page->getTexture();
      textureWidth = texture->getWidth();
      textureHeight = texture->getHeight();
    }
  }
  auto sprite = make<ovix_BitmapTextSprite>();
  sprite->setFont(ovix_Font__ref(this));
  return sprite;
}

bool ovix_BitmapFont::canDisplay(const char__array__ref& chars, jint start, jint length) {
  checkRange(chars, start, length);
  const bool fold = folds();
  const jint end = start + length;
  for (jint i = start; i < end; ++i) {
    const jchar ch = chars->data[i];
    if (ch == kColorCode) {
      ++i;
      continue;
    }
    if (glyphIndex(ch, fold) == kNoGlyph) return false;
  }
  return true;
}

// Reallocates only when n exceeds the capacity: the old storage is freed and the new size is
// rounded up. Every call hands out the same array.
ovix_VertexArray__ref ovix_BitmapFont::getScratchVertices(jint n) {
  if (n > scratchCapacity || !scratchVertices) {
    if (!scratchVertices) {
      scratchVertices = make<ovix_VertexArray>();
    } else {
      nativeVertexArrayFree(scratchVertices);
    }
    const jint capacity = roundUpToStep(n > scratchCapacity ? n : scratchCapacity);
    nativeVertexArrayAllocate(scratchVertices, capacity, ovix_VertexFormat::kPositionColourUV);
    scratchCapacity = capacity;
  }
  return scratchVertices.ref();
}

void ovix_BitmapFont::putQuad(const ovix_VertexArray__ref& vertices, jint v, jint colour,
                              float left, float top, jint frame) {
  // frameRects holds four shorts per frame: x, y, width, height.
  const jshort* r = frameRects->data + 4 * frame;
  const float fx = r[0], fy = r[1], fw = r[2], fh = r[3];
  // A font without its texture yet has no texture size; its coordinates stay at 0.
  const float tw = textureWidth > 0 ? static_cast<float>(textureWidth) : 0.0f;
  const float th = textureHeight > 0 ? static_cast<float>(textureHeight) : 0.0f;
  // Texture coordinates are the frame's edges divided by the texture size. Example: x 32 and width
  // 16 on a 256-wide texture give u from 0.125 to 0.1875.
  const float uL = tw > 0 ? fx / tw : 0.0f;
  const float uR = tw > 0 ? (fx + fw) / tw : 0.0f;
  const float vT = th > 0 ? fy / th : 0.0f;
  const float vB = th > 0 ? (fy + fh) / th : 0.0f;
  nativeVertexArraySetQuadColorUV(vertices, v, colour, left, top, left + fw, top + fh, uL, vT,
                                  uR, vB);
}

jint ovix_BitmapFont::putGlyph(const ovix_VertexArray__ref& vertices, jint v, jint glyph, jint x,
                               jint y, jint colour) {
  const jint frame = glyphs->data[2 * glyph + 1];
  const jint offset = glyphs->data[2 * glyph];
  putQuad(vertices, v, colour, static_cast<float>(x), static_cast<float>(y + offset), frame);
  return frameRects->data[4 * frame + 2];
}

jint ovix_BitmapFont::putComposedGlyph(const ovix_VertexArray__ref& vertices, jint v, jint base,
                                       jint mark, jint x, jint y, jint colour) {
  // The base takes vertices v to v+3 and the mark v+4 to v+7. The mark is centred over the base,
  // one pixel above the base's top, and both positions are moved by the accent offsets. Example:
  // base width 10 at x 50 with mark width 4 and no offset gives left 53.
  const jint baseWidth = putGlyph(vertices, v, base, x, y, colour);
  const jint baseOffset = glyphs->data[2 * base];
  const jint markFrame = glyphs->data[2 * mark + 1];
  const jint markWidth = frameRects->data[4 * markFrame + 2];
  const jint markHeight = frameRects->data[4 * markFrame + 3];
  const float left = static_cast<float>(baseWidth - markWidth) * 0.5f + static_cast<float>(x) +
                     static_cast<float>(accentOffsetX);
  const jint top = y + baseOffset - markHeight - 1 + accentOffsetY;
  putQuad(vertices, v + 4, colour, left, static_cast<float>(top), markFrame);
  return baseWidth;
}

void ovix_BitmapFont::layout(const ovix_BitmapTextSprite__ref& sprite,
                             const char__array__ref& chars, jint start, jint length,
                             jint align) {
  checkRange(chars, start, length);
  const jint end = start + length;

  jint widest = 0;
  jint shift = 0;
  jint x = 0;
  if (align & (ovix_Drawable::kHCenter | ovix_Drawable::kRight)) {
    ovix_Rect__ref size = measureChars(chars, start, length);
    if (size->height > cellHeight) {
      widest = size->width;
      shift = (align & ovix_Drawable::kHCenter) ? 1 : 0;
      const jint lineEnd = findLineEnd(chars, start, end);
      x = (widest - charsWidth(chars, start, lineEnd - start)) >> shift;
    }
  }
  jint minX = x;
  jint maxX = x;

  jint y = lineTop;
  const jint lineHeight = getLineHeight();
  const int__array__ref& palette = sprite->palette;
  // The colour starts at palette entry 0, or at -1 without a palette.
  jint colour = palette && palette->length > 0 ? palette->data[0] : -1;
  const int__array__ref& tabStops = sprite->tabStops;
  jint tab = 0;
  jint previous = -1;
  // Letter spacing is added only between glyphs. A space or line feed resets it together with the
  // kerning partner.
  jint pendingSpacing = 0;
  bool afterLineFeed = false;
  jint v = 0;

  // Only what one page of the sprite pool holds is laid out into quads.
  const jint page = ovix_VertexPagePool::kPageSize;
  // Eight vertices per character when accents can add a mark, else four, capped at one pool page.
  const jlong wanted = static_cast<jlong>(length) * (hasAccentedSet ? 8 : 4);
  ovix_VertexArray__ref vertices =
      getScratchVertices(static_cast<jint>(std::min<jlong>(wanted, page)));
  const bool fold = folds();

  for (jint i = start; i < end; ++i) {
    const jchar ch = chars->data[i];
    if (ch == kTab && tabStops && tab < tabStops->length) {
      x = tabStops->data[tab++];
      continue;
    }
    if (ch == kColorCode) {
      // A code that ends the text has no digit and changes nothing.
      if (i + 1 < end) {
        // The character after a colour code is read as a digit that picks the palette entry; a
        // value outside the palette keeps the current colour.
        const jint entry = chars->data[++i] - '0';
        if (palette && entry >= 0 && entry < palette->length) colour = palette->data[entry];
      }
      continue;
    }
    if (ch == kLineFeed) {
      // A line feed that follows another line feed, with only tabs or colour codes between them,
      // advances by emptyLineHeight instead of a full line.
      y += afterLineFeed ? emptyLineHeight : lineHeight;
      if (widest != 0) {
        const jint lineEnd = findLineEnd(chars, i + 1, end);
        x = (widest - charsWidth(chars, i + 1, lineEnd - (i + 1))) >> shift;
      } else {
        x = 0;
      }
      minX = std::min(minX, x);
      afterLineFeed = true;
      previous = -1;
      tab = 0;
      pendingSpacing = 0;
      continue;
    }
    const jint g = glyphIndex(ch, fold);
    if (g == kSpace) {
      x += spaceWidth;
      previous = -1;
      pendingSpacing = 0;
      afterLineFeed = false;
      continue;
    }
    if (g == kNoGlyph) {
      afterLineFeed = false;
      continue;
    }
    x += pendingSpacing;
    const jint base = g & 0xFFFF;
    const jint mark = g >> 16;
    const jint k = getKerning(previous, base);
    if (mark == 0) {
      // Quads past the page are dropped, but x still advances, so the width still covers the whole
      // text.
      if (v + 4 <= page) {
        putGlyph(vertices, v, base, x + k, y, colour);
        v += 4;
      }
    } else if (v + 8 <= page) {
      putComposedGlyph(vertices, v, base, mark, x + k, y, colour);
      v += 8;
    }
    x = x + k + glyphWidth(base);
    maxX = std::max(maxX, x);
    previous = base;
    pendingSpacing = letterSpacing;
    afterLineFeed = false;
  }

  const jint width = maxX - minX;
  // y already includes lineTop and points at the top of the last line. A cell is added when x on
  // that line is at least 1, and an empty width gives 0.
  const jint height = width == 0 ? 0 : y + (x >= 1 ? cellHeight : 0);
  sprite->setGeometry(texture, width, height, vertices, v / 4);
}
