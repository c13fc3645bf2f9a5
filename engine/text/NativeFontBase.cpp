/*
 * Chooses a font definition while the font table is read, and lays text out into the int records
 * that NativeFont converts for the renderer. layoutLines splits the range at line feeds and passes
 * each non-empty line to layoutLineRuns. That method measures colour-coded stretches through the
 * virtual charsWidth, appends their run records and then one line record. Empty lines get a
 * width-0 record and the empty-line height. Both arrays are filled by addRecord and their counts
 * are reset at each layout, so records hold only until the next layoutLines call.
 */
#include "engine/text/NativeFontBase.h"

#include <algorithm>
#include <climits>

#include "engine/core/DataReader.h"
#include "engine/core/System.h"
#include "engine/text/TextSprite.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "engine/text/Strings.h"

namespace {

// Definition flag bits: which optional fields follow.
constexpr jint kHasLanguage = 1;
constexpr jint kHasStyle = 2;
constexpr jint kHasReserved = 4;
constexpr jint kHasDescent = 8;
constexpr jint kHasLineGap = 16;
constexpr jint kHasEmptyLine = 32;

// A line's width shares an int with its closing colour index.
constexpr jint kWidthMask = 0xFFFF;

// Two nulls count as equal; a null never equals a non-null string.
bool sameText(const java_lang_String__ref& a, const java_lang_String__ref& b) {
  return a ? a->equals(b) : !b;
}

}  // namespace

ovix_NativeFontBase::ovix_NativeFontBase() {
  size = style = reservedPercent = descentPercent = lineGap = emptyLinePercent = 0;
  lineCount = textWidth = textHeight = runCount = 0;
  lines = newIntArray(kFirstRecordInts);
  runs = newIntArray(kFirstRecordInts);
}

void ovix_NativeFontBase::read(const ovix_DataReader__ref& reader) {
  java_lang_String__ref device = ovix_System::getLanguageCode();
  jint count = reader->readShort();
  // A damaged record must not pass for a font with no definitions.
  if (count < 0) throwNew<java_lang_IllegalArgumentException>();
  for (jint i = 0; i < count; ++i) {
    // One bit per optional field below. A missing field takes its default: 100 for the
    // percentages, 0 for style and gap.
    jint flags = reader->readBits(6);
    java_lang_String__ref language = (flags & kHasLanguage) ? reader->readString() : nullptr;
    jint defSize = reader->readByte();
    jint defStyle = (flags & kHasStyle) ? reader->readByte() : 0;
    jint defReserved = (flags & kHasReserved) ? reader->readByte() : 100;
    jint defDescent = (flags & kHasDescent) ? reader->readByte() : 100;
    jint defGap = (flags & kHasLineGap) ? reader->readByte() : 0;
    jint defEmpty = (flags & kHasEmptyLine) ? reader->readUnsignedByte() : 100;
    // Once a definition with a positive size is taken, later ones are still read so the reader
    // moves past them, but they are not used. A taken definition of size 0 or less can still be
    // replaced.
    if (size > 0) continue;
    // On a de device with definitions (fr, none, it), the second is taken because it has no
    // language. With (fr, it) the last, it, is taken because i == count - 1.
    if (!language || sameText(language, device) || i == count - 1) {
      size = defSize;
      style = defStyle;
      reservedPercent = defReserved;
      descentPercent = defDescent;
      lineGap = defGap;
      emptyLinePercent = defEmpty;
    }
  }
  // Text in these languages separates its words with spaces, so it wraps only there.
  if (sameText(strings::nativeFontSpacedLanguage, device) ||
      sameText(strings::nativeFontSpacedLanguage2, device)) {
    breakThreshold = INT_MAX;
  }
}

void ovix_NativeFontBase::layoutLines(const ovix_TextSprite__ref& sprite,
                                      const char__array__ref& chars, jint start, jint length) {
  // A zero length passes with any chars, even null, and the loop below then never touches the
  // array.
  if (length != 0 &&
      (!chars || start < 0 || length < 0 || start > chars->length - length)) {
    throwNew<java_lang_IndexOutOfBoundsException>();
  }
  jint lineHeight = getLineHeight();
  jint gap = getLineGap();
  jint emptyHeight = getEmptyLineHeight();
  // Colour codes are parsed only with a palette; otherwise they are measured as plain characters.
  bool withCodes = sprite && sprite->palette;

  // Only the counts are reset; the record arrays and their capacity are reused.
  lineCount = runCount = 0;
  jint total = 0;
  jint widest = 0;
  jint lineStart = start;
  jint colorIndex = 0;
  jint end = start + length;
  auto layOut = [&](jint lineEnd) {
    jint r = layoutLineRuns(withCodes, chars, lineStart, lineEnd, colorIndex);
    // The colour index sits in bits 16 to 23 of the result and the width in the low 16 bits. The
    // index carries into the next line.
    colorIndex = (r >> 16) & 0xFF;
    widest = std::max(widest, r & kWidthMask);
    total += lineHeight;
  };
  for (jint i = start; i < end; ++i) {
    // Lines break only at line feeds; nothing here wraps.
    if (chars->data[i] != ovix_Font::kLineFeed) continue;
    if (i > lineStart) {
      layOut(i);
    } else {
      // A line feed at the start or right after another makes an empty line: width 0, no runs, and
      // the empty-line height instead of the line height.
      addLine(lineStart, i, 0, 0);
      total += emptyHeight;
    }
    lineStart = i + 1;
  }
  // This lays out a last line that has no feed after it. "a\n" gives one line, not two.
  if (lineStart < end) layOut(end);
  textWidth = widest;
  // One gap is taken off the sum: three lines of 20 with a gap of 4 give 56.
  textHeight = total - gap;
}

jint ovix_NativeFontBase::layoutLineRuns(bool withCodes, const char__array__ref& chars, jint b,
                                         jint e, jint k) {
  // Without codes the whole line is one run in colour k.
  if (!withCodes) {
    jint w = charsWidth(chars, b, e - b);
    addRun(b, e, w, k);
    addLine(b, e, w, 1);
    // Width 300 with colour index 2 packs to 0x2012C; widths above 65535 are clamped.
    return std::clamp(w, 0, kWidthMask) | (k << 16);
  }
  jint width = 0;
  jint count = 0;
  jint stretch = b;
  auto closeStretch = [&](jint stop) {
    // Empty stretches, such as two codes in a row, add no run. A line made only of codes therefore
    // has 0 runs and width 0.
    if (stop <= stretch) return;
    jint w = charsWidth(chars, stretch, stop - stretch);
    addRun(stretch, stop, w, k);
    width += w;
    ++count;
  };
  for (jint i = b; i < e; ++i) {
    if (chars->data[i] != ovix_Font::kColorCode) continue;
    closeStretch(i);
    // A code with no digit after it on its line chooses nothing.
    if (i + 1 >= e) {
      // Setting stretch to e makes the final closeStretch(e) add nothing.
      stretch = e;
      break;
    }
    // The character after the code becomes the index: '3' is 51, giving 3.
    k = chars->data[i + 1] - 48;
    stretch = i + 2;
    ++i;
  }
  closeStretch(e);
  // The line's record follows its runs and stores how many there are, which rendererLayout needs
  // to find each line's first run.
  addLine(b, e, width, count);
  return std::clamp(width, 0, kWidthMask) | (k << 16);
}

void ovix_NativeFontBase::addLine(jint start, jint end, jint width, jint runCountOfLine) {
  addRecord(lines, lineCount, start, end, width, runCountOfLine);
}

void ovix_NativeFontBase::addRun(jint start, jint end, jint width, jint colorIndex) {
  addRecord(runs, runCount, start, end, width, colorIndex);
}

void ovix_NativeFontBase::addRecord(int__array__ref& records, jint& count, jint a, jint b, jint c,
                                    jint d) {
  jint at = count * 4;
  if (!records || at + 4 > records->length) {
    jint length = records ? records->length : 0;
    // The constructor's 64 ints hold 16 records, so the 17th doubles the array to 128. A null
    // array starts at 64.
    int__array__ref grown = newIntArray(std::max(length * 2, kFirstRecordInts));
    if (records) arraycopyInts(records, 0, grown, 0, length);
    records = grown;
  }
  records->data[at] = a;
  records->data[at + 1] = b;
  records->data[at + 2] = c;
  records->data[at + 3] = d;
  ++count;
}
