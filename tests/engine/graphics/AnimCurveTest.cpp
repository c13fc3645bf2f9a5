/*
 * Tests `ovix_AnimCurve`, a keyframe curve. It holds ascending `times`, a `values` array with
 * `components` ints per key, and an interpolation `type` (linear, step, cosine, smooth or cubic).
 * `evaluate` writes into a static shared `result` array and returns it, while `evaluateInto`
 * writes into the caller's array. Both find the segment with `findSegment`, a bisection that
 * starts from the cached `cursor`. Curves are built directly by the helpers here, or through
 * `read` from a `DataWriter` record, and malformed curves must never read outside their arrays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/graphics/FP.h"
#include "tests/support/ByteReader.h"
#include "tests/support/FixedPoint.h"
#include "tools/bundle/DataWriter.h"

namespace {

using ovix_test::kOne;

// Copies a vector into a new runtime int array of the same length.
int__array__ref ints(const std::vector<jint>& v) {
  auto a = newIntArray(static_cast<jint>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) a->data[i] = v[i];
  return a;
}

std::vector<jint> contents(const int__array__ref& a) { return {a->data, a->data + a->length}; }

// Fills the fields directly instead of going through `read`. The start and end times come from the
// first and last keys, or are 0 when there are no keys.
ovix_AnimCurve__ref curve(const std::vector<jint>& times, const std::vector<jint>& values,
                          jint components, jint type) {
  auto c = make<ovix_AnimCurve>();
  c->times = ints(times);
  c->values = ints(values);
  c->components = components;
  c->type = type;
  c->startTime = times.empty() ? 0 : times.front();
  c->endTime = times.empty() ? 0 : times.back();
  return c;
}

struct At {
  jint t, value;
};

TEST(AnimCurveTest, TwoKeyCurvesOfEachSimpleTypeAtTheirKeyTimes) {
  struct Case {
    jint type;
    std::vector<At> at;
  };
  // With keys (0, 0) and (100, kOne), time 50 gives half of kOne, which is 32768. Times before the
  // first key clamp to its value, and times after the last key clamp to the last value.
  const Case cases[] = {
      {ovix_AnimCurve::kLinear,
       {{50, 32768}, {-10, 0}, {0, 0}, {100, kOne}, {1000, kOne}, {25, 16384}}},
      // The last segment's start key holds to the end.
      {ovix_AnimCurve::kStep, {{0, 0}, {50, 0}, {100, 0}, {1000, 0}}},
      {ovix_AnimCurve::kCosine, {{50, 32768}, {0, 0}, {100, kOne}, {-5, 0}}},
  };
  for (const Case& c : cases) {
    // A one-component curve from 0 at time 0 to `kOne` at time 100.
    auto k = curve({0, 100}, {0, kOne}, 1, c.type);
    for (const At& at : c.at) {
      EXPECT_EQ(k->evaluate(at.t)->data[0], at.value) << "type " << c.type << " t " << at.t;
    }
  }
}

TEST(AnimCurveTest, CosineEasesInAndOut) {
  auto k = curve({0, 100}, {0, kOne}, 1, ovix_AnimCurve::kCosine);
  const jint quarter = k->evaluate(25)->data[0];
  EXPECT_LT(quarter, 16384);  // slower than linear near the start
  // At 25 of 100, u is a quarter. The value is (1 - cos(u·π))/2, about 0.146 of the span, so it
  // stays below linear's 0.25.
  EXPECT_EQ(quarter, ovix_FP::mul(kOne - ovix_FP::cos(ovix_FP::mul(16384, ovix_FP::kPi)), 32768));
}

TEST(AnimCurveTest, SmoothAndCubicPassThroughTheirKeys) {
  const std::vector<jint> times = {0, 10, 30, 35, 60};
  const std::vector<jint> values = {0, 5 * kOne, -2 * kOne, 7 * kOne, 3 * kOne};
  for (jint type : {ovix_AnimCurve::kSmooth, ovix_AnimCurve::kCubic}) {
    auto k = curve(times, values, 1, type);
    for (size_t i = 0; i + 1 < times.size(); ++i) {
      EXPECT_EQ(k->evaluate(times[i])->data[0], values[i]) << "type " << type << " key " << i;
    }
    // From the last key onwards, both types hold the last value.
    EXPECT_EQ(k->evaluate(60)->data[0], 3 * kOne) << "type " << type;
    EXPECT_EQ(k->evaluate(99)->data[0], 3 * kOne) << "type " << type;
  }
}

TEST(AnimCurveTest, SmoothAndCubicFollowTheirFormulasInsideASegment) {
  const std::vector<jint> p = {kOne, 3 * kOne, 2 * kOne, 6 * kOne};
  auto mul = ovix_FP::mul;
  // The formulas below all give p0 at u = 0, which is why the key values come out exactly at the
  // key times.
  const jint u = 16384;  // a quarter into segment 1, from key 1 to key 2
  const jint pm = p[0], p0 = p[1], p1 = p[2], p2 = p[3];

  auto smooth = curve({0, 100, 200, 300}, p, 1, ovix_AnimCurve::kSmooth);
  const jint a = p0 + mul(p1 - p0, u);
  // `b` is the line from p1 toward p2, taken back by one segment length, and h = u² blends from
  // `a` toward `b`.
  const jint b = p1 + mul(p2 - p1, u - kOne);
  const jint h = mul(u, u);
  EXPECT_EQ(smooth->evaluate(125)->data[0], mul(b, h) + mul(a, kOne - h));

  auto cubic = curve({0, 100, 200, 300}, p, 1, ovix_AnimCurve::kCubic);
  // The cubic uses the key before (`pm`) and the two keys after. Its polynomial is g·u³ + (pm - p0
  // - g)·u² + (p1 - pm)·u + p0.
  const jint g = p2 + p0 - p1 - pm;
  const jint u2 = mul(u, u);
  EXPECT_EQ(cubic->evaluate(125)->data[0],
            p0 + mul(mul(g, u), u2) + mul(pm - p0 - g, u2) + mul(p1 - pm, u));

  // On the first segment the key before is clamped to key 0.
  const jint g0 = p[2] + p[0] - p[1] - p[0];
  EXPECT_EQ(cubic->evaluate(25)->data[0],
            p[0] + mul(mul(g0, u), u2) + mul(p[0] - p[0] - g0, u2) + mul(p[1] - p[0], u));
}

TEST(AnimCurveTest, EvaluateWritesOnlyTheCurvesComponents) {
  auto four = curve({0, 10}, {1, 2, 3, 4, 1, 2, 3, 4}, 4, ovix_AnimCurve::kLinear);
  auto two = curve({0, 10}, {10, 20, 30, 40}, 2, ovix_AnimCurve::kLinear);
  // This leaves 1, 2, 3, 4 in the shared array.
  four->evaluate(5);
  auto shared = two->evaluate(5);
  EXPECT_EQ(shared, ovix_AnimCurve::result.ref());
  // The two-component curve overwrites only the first two entries, giving 20 and 30 at the
  // midpoint. The 3 and 4 are left over from the four-component curve.
  EXPECT_EQ(contents(shared), (std::vector<jint>{20, 30, 3, 4}));

  auto out = ints({-1, -1, -1});
  two->evaluateInto(10, out);
  // At the end time the last key's row, 30 and 40, is written, and the third entry is left alone.
  EXPECT_EQ(contents(out), (std::vector<jint>{30, 40, -1}));
}

TEST(AnimCurveTest, BisectionFindsTheSegmentFromAnyCachedStart) {
  std::vector<jint> times;
  std::vector<jint> values;
  // 40 keys at times 0 to 390. The value of key k is k·kOne, so the value is t·kOne/10.
  for (jint k = 0; k < 40; ++k) {
    times.push_back(k * 10);
    values.push_back(k * kOne);
  }
  auto k = curve(times, values, 1, ovix_AnimCurve::kLinear);
  // Forward, then back to the start, then forward again from there.
  for (jint t : {15, 155, 389, 255, 3, 391, 0, 390, 205}) {
    // The cursor is the segment's start key. From time 390 onwards it stays at 38, the last
    // segment, which runs from key 38 to key 39.
    const jint expected = t >= 390 ? 38 : t / 10;
    EXPECT_EQ(k->evaluate(t)->data[0], std::min(t, 390) * kOne / 10) << t;
    EXPECT_EQ(k->cursor, expected) << t;
  }
  // The starting guesses run outside 0 to 38 on both sides, and the search still lands on the
  // right segment.
  for (jint start = -3; start < 45; ++start) {
    for (jint t : {0, 1, 99, 100, 101, 250, 389, 390}) {
      const jint expected = t >= 390 ? 38 : t / 10;
      EXPECT_EQ(k->findSegment(t, start), expected) << "t " << t << " start " << start;
    }
  }
}

TEST(AnimCurveTest, ZeroLengthSegmentGivesItsStartValue) {
  auto k = curve({0, 10, 10, 20}, {0, kOne, 5 * kOne, 6 * kOne}, 1, ovix_AnimCurve::kLinear);
  // At the repeated time 10, the later segment, from 5·kOne, is chosen.
  EXPECT_EQ(k->evaluate(10)->data[0], 5 * kOne);
  EXPECT_EQ(k->evaluate(5)->data[0], kOne / 2);
}

TEST(AnimCurveTest, MalformedCurvesNeverReadOutsideTheirArrays) {
  auto out = ints({-1, -1, -1, -1});
  // No keys: nothing written.
  curve({}, {}, 2, ovix_AnimCurve::kLinear)->evaluateInto(5, out);
  EXPECT_EQ(contents(out), (std::vector<jint>{-1, -1, -1, -1}));
  // One key: a constant.
  curve({7}, {3, 4}, 2, ovix_AnimCurve::kCubic)->evaluateInto(100, out);
  EXPECT_EQ(contents(out), (std::vector<jint>{3, 4, -1, -1}));
  // More components than the values hold: only keys with a full row count, here one.
  curve({0, 10, 20}, {8, 9, 10}, 3, ovix_AnimCurve::kLinear)->evaluateInto(15, out);
  EXPECT_EQ(contents(out), (std::vector<jint>{8, 9, 10, -1}));
  // A short values array: the third key lacks values, so the curve ends at the second.
  curve({0, 10, 20}, {0, kOne}, 1, ovix_AnimCurve::kSmooth)->evaluateInto(15, out);
  EXPECT_EQ(out->data[0], kOne);
  // More components than evaluate's shared array: four written, nothing beyond.
  auto wide = curve({0, 10}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 6, ovix_AnimCurve::kStep);
  EXPECT_EQ(contents(wide->evaluate(0)), (std::vector<jint>{1, 2, 3, 4}));
  // Times that do not ascend: the search still ends.
  auto shuffled = curve({0, 50, 10, 40, 20, 100}, {0, 1, 2, 3, 4, 5}, 1, ovix_AnimCurve::kLinear);
  // Only checks that every search comes back. The values are not checked.
  for (jint t = 0; t <= 100; t += 5) shuffled->evaluateInto(t, out);
  // An unknown type leaves the output alone; null output is ignored.
  auto odd = curve({0, 10}, {5, 6}, 1, 9);
  out->data[0] = -1;
  odd->evaluateInto(3, out);
  EXPECT_EQ(out->data[0], -1);
  odd->evaluateInto(3, nullptr);
}

TEST(AnimCurveTest, ReadTakesItsRecordAndAStaleCursorIsPulledBack) {
  auto record = [](const std::vector<int32_t>& times, const std::vector<int32_t>& values,
                   int components, int type) {
    // The record's layout is the times array, the values array, then one byte each for components
    // and type.
    ovix_bundle::DataWriter w;
    w.intArray(times);
    w.intArray(values);
    w.u8(components);
    w.u8(type);
    return ovix_test::readerOver(w.take());
  };

  auto k = make<ovix_AnimCurve>();
  k->read(record({5, 20, 40, 60, 80}, {0, kOne, 2 * kOne, 3 * kOne, 4 * kOne}, 1,
                 ovix_AnimCurve::kLinear));
  // The start time is the first key, 5.
  EXPECT_EQ(k->startTime, 5);
  EXPECT_EQ(k->endTime, 80);
  // The duration is the end time, 80, and not the 75 between the first and last keys.
  EXPECT_EQ(k->getDuration(), 80);
  // 70 lies halfway between the keys at 60 and 80, which hold 3 and 4, so the value is 3.5·kOne in
  // segment 3.
  EXPECT_EQ(k->evaluate(70)->data[0], 3 * kOne + kOne / 2);
  EXPECT_EQ(k->cursor, 3);

  // Re-read with fewer keys: the cursor is kept but no longer inside the curve.
  k->read(record({0, 100}, {kOne, 3 * kOne}, 1, ovix_AnimCurve::kStep));
  EXPECT_EQ(k->cursor, 3);
  // The stale cursor 3 is pulled back into the single segment 0, and step gives that segment's
  // start value.
  EXPECT_EQ(k->evaluate(50)->data[0], kOne);
  EXPECT_EQ(k->cursor, 0);

  // An empty record reads as a curve without keys.
  k->read(record({}, {}, 1, ovix_AnimCurve::kLinear));
  EXPECT_EQ(k->getDuration(), 0);
  auto out = ints({-1});
  k->evaluateInto(5, out);
  EXPECT_EQ(out->data[0], -1);
}

}  // namespace
