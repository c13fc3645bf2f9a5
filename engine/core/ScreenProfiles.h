// Screen profiles choose the render size from the physical screen: the first profile
// (in table order, which is priority order) that the screen's diagonal, aspect ratio and
// density satisfy scales the size towards its target density within its bounds, keeping
// the physical aspect ratio. Single-precision arithmetic throughout, as the content was
// tuned with it.
//
// A profile is 8 shorts: minimum diagonal in tenths of an inch, minimum aspect ratio
// (long side over short side) times 1000, minimum density, target density (0 keeps the
// physical resolution), minimum width and height, maximum width and height (0: 4096).
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_ScreenProfiles : java_lang_Object {
  OVIX_CLASS(ovix_ScreenProfiles, java_lang_Object)

  // No table, sizes 0, allowLarger false.
  void initFields();
  void setTable(const short__array__ref& table, bool allowLarger);
  // True when a profile gave a size other than the screen's; outWidth and outHeight
  // hold the render size either way.
  bool select(jint width, jint height, float dpi);
  jint getWidth() const noexcept { return outWidth; }
  jint getHeight() const noexcept { return outHeight; }

  // When false, a size larger than the screen on either axis is refused.
  bool allowLarger = false;
  short__array__ref table;
  jint inWidth = 0;
  jint inHeight = 0;
  float dpi = 0;
  jint outWidth = 0;
  jint outHeight = 0;

 private:
  // The offset of the first matching profile in the table, or -1.
  jint findProfile() const;
  // The fitted size for the profile at `at`; false when neither candidate fits.
  bool fit(jint at, jint& width, jint& height) const;
};
