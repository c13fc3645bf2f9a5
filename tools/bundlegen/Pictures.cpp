// The demo's pictures decoded by name-table entry: the pinned ones the game loads by
// number (scrolling backgrounds, the scrolling band's two layers, the splash screen's
// pictures) and the backgrounds of the battle levels and of the versus screen. Each is
// a plain gradient with stripes, so that a screenshot shows which one is drawn; the
// splash's two are flat blocks of colour that a test finds on the screen.
#include <cmath>
#include <cstdint>
#include <string>

#include "tools/bundle/Bitmap.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

uint32_t mix(uint32_t a, uint32_t b, double t) {
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    out |= static_cast<uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

// A vertical gradient from `top` to `bottom` with a lighter stripe every `period` rows
// (none for 0).
ovix_bundle::Bitmap gradient(int w, int h, uint32_t top, uint32_t bottom, int period) {
  ovix_bundle::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    uint32_t c = mix(top, bottom, h > 1 ? static_cast<double>(y) / (h - 1) : 0.0);
    if (period > 0 && y % period < period / 4) c = mix(c, 0xFFFFFFFF, 0.2);
    b.fill(0, y, w, 1, c);
  }
  return b;
}

// The splash's first picture, a logo: two flat halves.
ovix_bundle::Bitmap splashLogo() {
  ovix_bundle::Bitmap b(kLogoWidth, kLogoHeight);
  b.fill(0, 0, kLogoWidth / 2, kLogoHeight, kLogoLeftColor);
  b.fill(kLogoWidth / 2, 0, kLogoWidth - kLogoWidth / 2, kLogoHeight, kLogoRightColor);
  return b;
}

// The splash's last picture, shown over the whole screen: four flat quadrants.
ovix_bundle::Bitmap splashPicture() {
  ovix_bundle::Bitmap b(kPictureWidth, kPictureHeight);
  const int hw = kPictureWidth / 2, hh = kPictureHeight / 2;
  b.fill(0, 0, hw, hh, kPictureColors[0]);
  b.fill(hw, 0, kPictureWidth - hw, hh, kPictureColors[1]);
  b.fill(0, hh, hw, kPictureHeight - hh, kPictureColors[2]);
  b.fill(hw, hh, kPictureWidth - hw, kPictureHeight - hh, kPictureColors[3]);
  return b;
}

void addPicture(Content& content, const std::string& file, const ovix_bundle::Bitmap& picture) {
  writeBundleFile(content, file, ovix_bundle::encodePremultipliedPng(picture));
}

}  // namespace

const char* const kLevelPictures[kLevels] = {"images/level-0.png", "images/level-1.png",
                                             "images/level-2.png"};
const char* const kVersusPicture = "images/versus.png";

void addPictures(Content& content) {
  const uint32_t skies[][2] = {{0xFF203860, 0xFF6080C0},
                               {0xFF402030, 0xFFC07050},
                               {0xFF103020, 0xFF50A060},
                               {0xFF302050, 0xFF8060C0},
                               {0xFF202020, 0xFF606060}};
  for (int i = 0; i < 5; ++i) {
    const PinnedName& p = kPinnedNames[i];
    addPicture(content, p.file, gradient(128, 128, skies[i][0], skies[i][1], 16 + 8 * i));
    content.setPinnedName(p.index, p.file);
  }
  const struct {
    int index;
    ovix_bundle::Bitmap picture;
  } others[] = {
      {75, gradient(128, 64, 0xFF101828, 0xFF304060, 8)},
      {76, gradient(128, 64, 0xFF000000, 0xFF403020, 0)},
      {kSplashLogoEntry, splashLogo()},
      {kSplashPictureEntry, splashPicture()},
  };
  for (const auto& o : others) {
    for (const PinnedName& p : kPinnedNames) {
      if (p.index != o.index) continue;
      addPicture(content, p.file, o.picture);
      content.setPinnedName(p.index, p.file);
    }
  }
  for (int i = 0; i < kLevels; ++i) {
    addPicture(content, kLevelPictures[i], gradient(256, 150, skies[i][1], skies[i][0], 0));
    content.addName(kLevelPictures[i]);
  }
  addPicture(content, kVersusPicture, gradient(256, 150, 0xFF301010, 0xFF103050, 12));
  content.addName(kVersusPicture);
}

}  // namespace ovix_bundlegen
