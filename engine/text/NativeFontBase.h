// The engine half of fonts drawn by the platform: the definition chosen for the device
// language from the font table, and the layout of a text into lines and colour runs
// that the platform renderer draws. Measuring and loading are the subclass's.
#pragma once

#include "engine/text/Font.h"

struct ovix_NativeFontBase : ovix_Font {
  OVIX_CLASS(ovix_NativeFontBase, ovix_Font)

  // Both record arrays start with room for this many ints (16 records).
  static constexpr jint kFirstRecordInts = 64;

  ovix_NativeFontBase();

  // Reads every definition and keeps the one for the device language (or the
  // first without a language, or the last). A negative definition count throws
  // IllegalArgumentException.
  void read(const ovix_DataReader__ref& reader) override;

  // Lays chars[start .. start + length) out into lines and runs and sets lineCount,
  // runCount, textWidth and textHeight. Colour codes count only when the sprite has a
  // palette. A range outside the array throws IndexOutOfBoundsException.
  void layoutLines(const ovix_TextSprite__ref& sprite, const char__array__ref& chars, jint start,
                   jint length);
  // One line [b, e) starting in colour index k: its runs and line record; returns its
  // width | the colour index in force at its end << 16.
  jint layoutLineRuns(bool withCodes, const char__array__ref& chars, jint b, jint e, jint k);
  void addLine(jint start, jint end, jint width, jint runs);
  void addRun(jint start, jint end, jint width, jint colorIndex);

  jint size = 0;
  jint style = 0;  // 1 bold
  jint reservedPercent = 0;
  jint descentPercent = 0;
  jint lineGap = 0;
  jint emptyLinePercent = 0;
  jint lineCount = 0;
  jint textWidth = 0;
  jint textHeight = 0;
  int__array__ref lines;  // first, end, width, runs
  int__array__ref runs;   // first, end, width, colour index
  jint runCount = 0;

 private:
  // Appends four ints at record `count` of `records`, doubling the array when full.
  static void addRecord(int__array__ref& records, jint& count, jint a, jint b, jint c, jint d);
};
