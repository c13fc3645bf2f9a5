#include "engine/graphics/AnimCurve.h"

#include <algorithm>

#include "engine/core/DataReader.h"
#include "engine/graphics/FP.h"
#include "runtime/Arith.h"

StaticRef<int__array__ref> ovix_AnimCurve::result;

void ovix_AnimCurve::clinit() { result = newIntArray(4); }

void ovix_AnimCurve::read(const ovix_DataReader__ref& reader) {
  times = reader->readIntArray();
  values = reader->readIntArray();
  components = reader->readUnsignedByte();
  type = reader->readUnsignedByte();
  const jint n = times ? times->length : 0;
  startTime = n > 0 ? times->data[0] : 0;
  endTime = n > 0 ? times->data[n - 1] : 0;
}

jint ovix_AnimCurve::usableKeys() const noexcept {
  const jint n = times ? times->length : 0;
  if (components <= 0) return n;
  const jint withValues = values ? values->length / components : 0;
  return std::min(n, withValues);
}

jint ovix_AnimCurve::findSegment(jint t, jint start) const noexcept {
  const jint n = usableKeys();
  if (n < 2) return 0;
  const jint* time = times->data;
  if (t >= time[n - 1]) return n - 2;
  if (t <= time[0]) return 0;
  // The cached segment is checked first, so a curve evaluated again within the segment
  // of its last evaluation finds it at once. A cursor left over from a longer curve is
  // pulled back inside this one.
  jint lo = 0;
  jint hi = n - 1;
  jint m = std::clamp(start, 0, n - 2);
  for (;;) {
    if (time[m] <= t && t < time[m + 1]) return m;
    if (time[m] <= t) {
      lo = m;
    } else {
      hi = m;
    }
    // With ascending times t lies in segment lo once the range is one segment wide;
    // stopping here also ends the search on times that do not ascend.
    if (hi - lo <= 1) return lo;
    m = (lo + hi) / 2;
  }
}

namespace {

jint mul(jint a, jint b) noexcept { return ovix_FP::mul(a, b); }

}  // namespace

void ovix_AnimCurve::evaluateInto(jint t, const int__array__ref& out) {
  if (!out) return;
  const jint n = usableKeys();
  const jint count = std::min(components, out->length);
  if (n == 0 || count <= 0) return;
  const jint* v = values->data;
  if (n == 1) {
    for (jint i = 0; i < count; ++i) out->data[i] = v[i];
    return;
  }
  const jint* time = times->data;
  const jint clamped = std::min(std::max(t, time[0]), time[n - 1]);
  const jint k = findSegment(clamped, cursor);
  cursor = k;
  const jint u = ovix_FP::div(arith::shl(clamped - time[k], 16),
                              arith::shl(time[k + 1] - time[k], 16));
  const jint one = ovix_FP::kOne;
  // Rows of the neighbouring keys, clamped to the curve.
  const jint* pm = v + std::max(k - 1, 0) * components;
  const jint* p0 = v + k * components;
  const jint* p1 = v + (k + 1) * components;
  const jint* p2 = v + std::min(k + 2, n - 1) * components;

  switch (type) {
    case kLinear:
      for (jint i = 0; i < count; ++i) out->data[i] = p0[i] + mul(u, p1[i] - p0[i]);
      break;
    case kSmooth: {
      const jint h = mul(u, u);
      for (jint i = 0; i < count; ++i) {
        const jint a = p0[i] + mul(p1[i] - p0[i], u);
        const jint b = p1[i] + mul(p2[i] - p1[i], u - one);
        out->data[i] = mul(b, h) + mul(a, one - h);
      }
      break;
    }
    case kCubic: {
      const jint u2 = mul(u, u);
      for (jint i = 0; i < count; ++i) {
        const jint g = p2[i] + p0[i] - p1[i] - pm[i];
        out->data[i] =
            p0[i] + mul(mul(g, u), u2) + mul(pm[i] - p0[i] - g, u2) + mul(p1[i] - pm[i], u);
      }
      break;
    }
    case kStep:
      for (jint i = 0; i < count; ++i) out->data[i] = p0[i];
      break;
    case kCosine: {
      const jint w = mul(one - ovix_FP::cos(mul(u, ovix_FP::kPi)), one / 2);
      for (jint i = 0; i < count; ++i) out->data[i] = p0[i] + mul(w, p1[i] - p0[i]);
      break;
    }
    default:
      break;  // an unknown type leaves the output alone
  }
}

int__array__ref ovix_AnimCurve::evaluate(jint t) {
  int__array__ref shared = result.ref();
  evaluateInto(t, shared);
  return shared;
}
