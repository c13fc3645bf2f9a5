/*
 * Picks a render size from the screen. select records the screen size and density and sets the
 * output to the screen size. findProfile finds the first 8-short profile that the screen matches,
 * and fit derives two candidate sizes from it: width clamped with height following the aspect
 * ratio, and height clamped with width following. select then drops a result that equals the
 * screen size or, when allowLarger is false, exceeds it.
 */
#include "engine/core/ScreenProfiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/core/MathUtil.h"
#include "runtime/Arith.h"

namespace {

constexpr jint kProfileSize = 8;
constexpr jint kNoMaximum = 4096;

// Rounds half up: 2.5 gives 3, -2.5 gives -2.
jint nearest(float v) { return arith::f2i(std::floor(v + 0.5f)); }

// The difference is taken in 64 bits so that extreme jint values cannot overflow it.
jint absDiff(jint a, jint b) { return static_cast<jint>(std::llabs(int64_t{a} - b)); }

}  // namespace

void ovix_ScreenProfiles::initFields() {
  allowLarger = false;
  table = nullptr;
  inWidth = inHeight = outWidth = outHeight = 0;
  dpi = 0;
}

void ovix_ScreenProfiles::setTable(const short__array__ref& table, bool allowLarger) {
  this->table = table;
  this->allowLarger = allowLarger;
}

jint ovix_ScreenProfiles::findProfile() const {
  // A table shorter than one profile matches nothing.
  if (!table || table->length < kProfileSize) return -1;
  const jshort* v = table->data;
  // The squares are summed in 32 bits and wrap: a side beyond 46340 pixels gives the
  // diagonal of the wrapped sum, which the profile table's choice depends on.
  auto square = [](jint x) { return static_cast<uint32_t>(x) * static_cast<uint32_t>(x); };
  // The diagonal is in inches: pixels divided by dots per inch.
  float diagonal = std::sqrt(static_cast<float>(static_cast<jint>(square(inWidth) + square(inHeight)))) / dpi;
  float longSide = static_cast<float>(inWidth > inHeight ? inWidth : inHeight);
  float shortSide = static_cast<float>(inWidth > inHeight ? inHeight : inWidth);
  // Always at least 1: 1920 by 1080 gives about 1.778.
  float aspect = longSide / shortSide;
  for (jint at = 0; at + kProfileSize <= table->length; at += kProfileSize) {
    // A stored 50 means 5.0 inches and 1700 means an aspect of 1.7; all three minimums must hold,
    // and the earliest profile that meets them wins.
    if (diagonal >= v[at] / 10.0f && v[at + 2] <= dpi && aspect >= v[at + 1] / 1000.0f) return at;
  }
  return -1;
}

bool ovix_ScreenProfiles::fit(jint at, jint& width, jint& height) const {
  const jshort* v = table->data + at;
  jint target = v[3], minW = v[4], minH = v[5];
  // A stored maximum of 0 means no limit below 4096.
  jint maxW = v[6] != 0 ? v[6] : kNoMaximum;
  jint maxH = v[7] != 0 ? v[7] : kNoMaximum;
  float w = static_cast<float>(inWidth), h = static_cast<float>(inHeight);
  jint sw = inWidth, sh = inHeight;
  // A target density within 10 % of the real one changes nothing.
  if (target != 0 && std::fabs(static_cast<float>(target) / dpi - 1.0f) >= 0.1f) {
    // Both sides scale by target over dpi: 1080 by 1920 at 480 dpi with target 240 becomes 540 by
    // 960.
    sw = nearest(w * static_cast<float>(target) / dpi);
    sh = nearest(h * static_cast<float>(target) / dpi);
  }
  jint w1 = ovix_MathUtil::clamp(sw, minW, maxW);
  jint h1 = nearest(static_cast<float>(w1) * h / w);
  // The width-led candidate counts only when its derived height lies within the height bounds.
  bool widthLed = minH <= h1 && h1 <= maxH;
  jint h2 = ovix_MathUtil::clamp(sh, minH, maxH);
  jint w2 = nearest(static_cast<float>(h2) * w / h);
  bool heightLed = minW <= w2 && w2 <= maxW;
  if (!widthLed && !heightLed) return false;
  bool useHeight = !widthLed;
  // When both fit, the one whose closer side moved less from the scaled size wins; a tie keeps the
  // width-led one.
  if (widthLed && heightLed) {
    jint dA = std::min(absDiff(w1, sw), absDiff(h1, sh));
    jint dB = std::min(absDiff(w2, sw), absDiff(h2, sh));
    useHeight = dA > dB;
  }
  width = useHeight ? w2 : w1;
  height = useHeight ? h2 : h1;
  return true;
}

bool ovix_ScreenProfiles::select(jint width, jint height, float dpi) {
  inWidth = width;
  inHeight = height;
  this->dpi = dpi;
  outWidth = width;
  outHeight = height;
  jint at = findProfile();
  if (at < 0) return false;
  jint w, h;
  if (!fit(at, w, h)) return false;
  // Same as the screen: false, and the outputs stay at the screen size.
  if (w == width && h == height) return false;
  if (!allowLarger && (w > width || h > height)) return false;
  outWidth = w;
  outHeight = h;
  return true;
}
