// A keyframe curve of the game data: key times, a small vector of 16.16 values per key
// and one interpolation type for the whole curve, evaluated at times of the caller's
// choosing. Curves are objects of the game data's object table and read their own
// record.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"

struct ovix_AnimCurve : ovix_Loadable {
  OVIX_CLASS(ovix_AnimCurve, ovix_Loadable)

  // Interpolation types.
  static constexpr jint kLinear = 0;
  static constexpr jint kSmooth = 1;  // each segment bends into the next one's slope
  static constexpr jint kCubic = 2;   // tangents from the neighbouring keys
  static constexpr jint kStep = 3;
  static constexpr jint kCosine = 4;

  // Makes the shared result array of evaluate.
  static void clinit();

  // times, values, components, type; the cursor is left as it is.
  void read(const ovix_DataReader__ref& reader) override;

  // The time of the last key.
  jint getDuration() const noexcept { return endTime; }
  // Writes the value of each component at time t (clamped to the curve) into out[0..];
  // the rest of out is left alone. Keys that lack a full set of values are ignored; a
  // curve with one usable key is constant, one with none writes nothing, and no more
  // values are written than out holds.
  void evaluateInto(jint t, const int__array__ref& out);
  // evaluateInto a 4-element array that every curve shares; the next evaluation by any
  // curve overwrites it, so callers copy what they keep.
  int__array__ref evaluate(jint t);
  // The segment holding t, by bisection starting at segment `start`.
  jint findSegment(jint t, jint start) const noexcept;

  int__array__ref times;   // ascending key times
  int__array__ref values;  // key-major: component i of key k at k * components + i
  jint components = 0;
  jint type = kLinear;
  jint startTime = 0;
  jint endTime = 0;
  jint cursor = 0;  // the segment of the last evaluation, where the next search starts

  static StaticRef<int__array__ref> result;

 private:
  // Keys that have a time and a full set of values.
  jint usableKeys() const noexcept;
};
