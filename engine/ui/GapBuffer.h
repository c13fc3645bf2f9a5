// A character store with cheap insertion and removal at a moving position: the text
// lies in one array with a gap at the last edit. Moving the gap, or filling it,
// reallocates; the array never shrinks.
#pragma once

#include "engine/core/Forward.h"
#include "engine/ui/Forward.h"
#include "runtime/Array.h"
#include "runtime/Object.h"

struct ovix_GapBuffer : java_lang_Object {
  OVIX_CLASS(ovix_GapBuffer, java_lang_Object)

  // growth: the size of a newly opened gap.
  explicit ovix_GapBuffer(jint growth);

  // Empty, no gap.
  void reset();
  // A copy of the text (null: empty), no gap.
  void setText(const java_lang_String__ref& text);
  jint length() const noexcept;
  // Logical index i, 0 to length - 1.
  jchar charAt(jint i) const noexcept;
  // At logical index 0 to length.
  void insert(jint i, jchar c);
  // Logical index 0 to length - 1.
  void remove(jint i);
  java_lang_String__ref substring(jint start, jint count) const;
  void appendTo(const ovix_StringBuilder__ref& builder, jint start, jint count) const;

  // Allocations made to move or refill the gap, for tests and diagnostics.
  jint reallocations = 0;

  char__array__ref chars;
  jint gapStart = -1;
  jint gapEnd = -1;
  jint growth;

 private:
  void openGap(jint p, jint need);
  bool hasGap() const noexcept { return gapStart >= 0; }
  // The array index of logical index i.
  jint indexOf(jint i) const noexcept { return hasGap() && i >= gapStart ? i + (gapEnd - gapStart) : i; }
  // Calls piece(arrayStart, count) for the array ranges of logical start..start+count.
  template <class Piece>
  void forRange(jint start, jint count, Piece piece) const;
};
