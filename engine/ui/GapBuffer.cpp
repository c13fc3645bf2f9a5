/*
 * Logical indices map to array indices by skipping the gap. forRange splits any logical range into
 * at most two array pieces, which substring, appendTo and openGap copy through. Edits at the gap
 * only move its edges; any other edit goes through openGap, which copies the whole text into a new
 * array.
 */
#include "engine/ui/GapBuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/StringBuilder.h"
#include "engine/core/Strings.h"
#include "runtime/String.h"

ovix_GapBuffer::ovix_GapBuffer(jint g) : growth(g) { reset(); }

void ovix_GapBuffer::reset() {
  chars = newCharArray(0);
  // -1 marks no gap; hasGap tests gapStart alone.
  gapStart = gapEnd = -1;
}

void ovix_GapBuffer::setText(const java_lang_String__ref& text) {
  const java_lang_String__ref& t = text ? text : strings::emptyString.ref();
  chars = t->toCharArray();
  gapStart = gapEnd = -1;
}

jint ovix_GapBuffer::length() const noexcept {
  return hasGap() ? gapStart + chars->length - gapEnd : chars->length;
}

jchar ovix_GapBuffer::charAt(jint i) const noexcept { return chars->data[indexOf(i)]; }

// Opens a gap of at least need chars at logical p. Example: "abc" with no gap, growth 4, p 1 gives
// a new array of 7, with 'a' at 0, "bc" at 5 and 6, and the gap from 1 to 5.
void ovix_GapBuffer::openGap(jint p, jint need) {
  const jint g = std::max(growth, need);
  const jint oldGap = hasGap() ? gapEnd - gapStart : 0;
  const jint len = length();
  char__array__ref grown = newCharArray(chars->length - oldGap + g);
  jint at = 0;
  forRange(0, p, [&](jint from, jint n) {
    std::memcpy(grown->data + at, chars->data + from, sizeof(jchar) * n);
    at += n;
  });
  at = p + g;
  forRange(p, len - p, [&](jint from, jint n) {
    std::memcpy(grown->data + at, chars->data + from, sizeof(jchar) * n);
    at += n;
  });
  chars = grown;
  gapStart = p;
  gapEnd = p + g;
  ++reallocations;
}

void ovix_GapBuffer::insert(jint i, jchar c) {
  // An insert anywhere but the gap start rebuilds the array with the gap there.
  if (i != gapStart) openGap(i, 1);
  chars->data[gapStart] = c;
  ++gapStart;
  // A full gap is reopened at once, so after any insert the gap start is the next insert position.
  if (gapStart == gapEnd) openGap(gapStart, 1);
}

void ovix_GapBuffer::remove(jint i) {
  // Removing right after the gap widens its end, and right before it widens its start. Elsewhere a
  // new gap opens at i and swallows the char.
  if (hasGap() && i == gapStart) {
    ++gapEnd;
  } else if (hasGap() && gapStart == i + 1) {
    gapStart = i;
  } else {
    openGap(i, 1);
    ++gapEnd;
  }
}

template <class Piece>
void ovix_GapBuffer::forRange(jint start, jint count, Piece piece) const {
  if (count <= 0) return;
  if (hasGap() && gapStart >= start + count) {
    piece(start, count);
  } else if (!hasGap() || gapStart < start) {
    piece(hasGap() ? start + gapEnd - gapStart : start, count);
  } else {
    piece(start, gapStart - start);
    piece(gapEnd, start + count - gapStart);
  }
}

java_lang_String__ref ovix_GapBuffer::substring(jint start, jint count) const {
  char__array__ref out = newCharArray(std::max(count, 0));
  jint at = 0;
  forRange(start, count, [&](jint from, jint n) {
    std::memcpy(out->data + at, chars->data + from, sizeof(jchar) * n);
    at += n;
  });
  return make<java_lang_String>(out, 0, at);
}

void ovix_GapBuffer::appendTo(const ovix_StringBuilder__ref& builder, jint start,
                              jint count) const {
  forRange(start, count, [&](jint from, jint n) { builder->appendChars(chars, from, n); });
}
