// The demo's pictures decoded by name-table entry: the pinned ones the game loads by
// number (scrolling backgrounds, the menu's bottom strip, the scrolling band's two layers,
// the rate notice's picture, the splash screen's pictures), the backgrounds of the battle levels and of the versus screen, and the
// slideshow's pictures. Each is a plain gradient or bands of flat colour, so that a
// screenshot shows which one is drawn; the splash's two are flat blocks of colour that a
// test finds on the screen. The pictures that scroll repeat without a seam the way they
// scroll: the backgrounds sideways (light columns every 32 of their 128 texels), the
// band's layers downwards (flat bands across the whole width).
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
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

// A vertical gradient from `top` to `bottom` with a stripe `light` of the way to white
// every `period` rows (none for 0).
ovix_bundle::Bitmap gradient(int w, int h, uint32_t top, uint32_t bottom, int period,
                             double light = 0.2) {
  ovix_bundle::Bitmap b(w, h);
  for (int y = 0; y < h; ++y) {
    uint32_t c = mix(top, bottom, h > 1 ? static_cast<double>(y) / (h - 1) : 0.0);
    if (period > 0 && y % period < period / 4) c = mix(c, 0xFFFFFFFF, light);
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

// Columns `width` texels wide every `period` texels, `light` of the way to white.
void addColumns(ovix_bundle::Bitmap& b, int period, int width, double light) {
  for (int x = 0; x < b.width; x += period) {
    for (int y = 0; y < b.height; ++y) {
      for (int dx = 0; dx < width && x + dx < b.width; ++dx) {
        uint8_t* p = b.at(x + dx, y);
        const uint32_t c = 0xFF000000u | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        b.setPixel(x + dx, y, mix(c, 0xFFFFFFFF, light));
      }
    }
  }
}

// Flat bands across the picture, `rows` high each, in the colours given, top first.
ovix_bundle::Bitmap bands(int w, int rows, std::initializer_list<uint32_t> colours) {
  ovix_bundle::Bitmap b(w, rows * static_cast<int>(colours.size()));
  int y = 0;
  for (uint32_t c : colours) {
    b.fill(0, y, w, rows, c);
    y += rows;
  }
  return b;
}

void addPicture(Content& content, const std::string& file, const ovix_bundle::Bitmap& picture) {
  writeBundleFile(content, file, ovix_bundle::encodePremultipliedPng(picture));
}

// Top and bottom colours of the five backgrounds.
constexpr uint32_t kSkies[][2] = {{0xFF203860, 0xFF6080C0},
                                  {0xFF402030, 0xFFC07050},
                                  {0xFF103020, 0xFF50A060},
                                  {0xFF302050, 0xFF8060C0},
                                  {0xFF202020, 0xFF606060}};

// The backdrops that texts stand on are dark, so that light words read anywhere on
// them: the menus' sky (behind the menus and their dialogs), with faint stripes and
// columns; the versus scene's night sky, darker, its stripes and columns fainter (behind
// the versus screen and its upgrades, whose words in the skills' colours, red among
// them, stand on it); and the campaign's night, black (behind the map, which adds its
// tiles onto it, the unlock list and the upgrades, whose words in the skills' and the
// kinds' colours stand on it, the completion's blue among them, which reads on nothing
// lighter).
// The battle levels' grounds, top and bottom: dark, as the battle's notice line adds its
// white letters onto them.
constexpr uint32_t kGrounds[][2] = {{0xFF304468, 0xFF141E34},
                                    {0xFF603828, 0xFF281410},
                                    {0xFF2C5034, 0xFF0C2010}};

struct Backdrop {
  uint32_t top, bottom;
  double stripes, columns;
};
constexpr Backdrop kMenuSky{0xFF142440, 0xFF283C64, 0.12, 0.08};
constexpr Backdrop kVersusNight{0xFF04060C, 0xFF080C18, 0.02, 0.02};
constexpr Backdrop kCampaignNight{0xFF000000, 0xFF000000, 0, 0};

}  // namespace

const char* const kLevelPictures[kLevels] = {"images/level-0.png", "images/level-1.png",
                                             "images/level-2.png"};
const char* const kVersusPicture = "images/versus.png";

ovix_bundle::Bitmap pinnedPicture(int index) {
  if (index >= 57 && index < kBottomPictureEntry) {
    const int i = index - 57;
    Backdrop d{kSkies[i][0], kSkies[i][1], 0.2, 0.15};
    if (index == kMenuBackgroundPicture) d = kMenuSky;
    if (index == kVersusBackgroundPicture) d = kVersusNight;
    if (index == kCampaignBackgroundPicture) d = kCampaignNight;
    ovix_bundle::Bitmap b = gradient(128, 128, d.top, d.bottom, 16 + 8 * i, d.stripes);
    addColumns(b, 32, 4, d.columns);
    return b;
  }
  switch (index) {
    // The band behind the menus' entries, its light added onto the opaque layer: dark
    // enough at its lightest that the entries' white captions read, through their pulse
    // too.
    case 75:
      return bands(512, 16, {0xFF182438, 0xFF203250, 0xFF141E30, 0xFF283A58});
    case 76:
      return bands(512, 32, {0xFF141008, 0xFF080C14});
    case kBottomPictureEntry:
      return bands(kBottomPictureWidth, kBottomPictureHeight, {kBottomPictureColor});
    case kRateNoticePictureEntry:
      return bands(kRateNoticePictureSize, kRateNoticePictureSize, {kRateNoticePictureColor});
    case kSplashLogoEntry:
      return splashLogo();
    case kSplashPictureEntry:
      return splashPicture();
    default:
      throw std::invalid_argument("no pinned picture at name-table entry " + std::to_string(index));
  }
}

void addPictures(Content& content) {
  for (const PinnedName& p : kPinnedNames) {
    if (p.index == kMenuMusicName) continue;  // the sounds part writes it
    addPicture(content, p.file, pinnedPicture(p.index));
    content.setPinnedName(p.index, p.file);
  }
  for (int i = 0; i < kLevels; ++i) {
    addPicture(content, kLevelPictures[i], gradient(256, 150, kGrounds[i][0], kGrounds[i][1], 0));
    content.addName(kLevelPictures[i]);
  }
  addPicture(content, kVersusPicture, gradient(256, 150, 0xFF301010, 0xFF103050, 12));
  content.addName(kVersusPicture);
  // The slideshow's pictures: red, green and blue, so that a cross-fade shows both.
  const uint32_t slides[][2] = {
      {0xFF600000, 0xFFE04040}, {0xFF006000, 0xFF40E040}, {0xFF000060, 0xFF4040E0}};
  for (size_t i = 0; i < std::size(kSlideshowPictures); ++i) {
    addPicture(content, kSlideshowPictures[i], gradient(480, 270, slides[i][0], slides[i][1], 27));
    content.addName(kSlideshowPictures[i]);
  }
  // The carousel's pictures: one flat colour each, checked, so that a probe anywhere
  // inside a picture reads its colour.
  for (const CarouselPicture& p : kCarouselPictures) {
    ovix_bundle::Bitmap b(kCarouselPictureWidth, kCarouselPictureHeight);
    b.fill(0, 0, b.width, b.height, p.colour);
    for (int y = 0; y < b.height; ++y) {
      for (int x = 0; x < b.width; ++x) {
        const uint8_t* px = b.at(x, y);
        const uint32_t argb = uint32_t{px[3]} << 24 | uint32_t{px[0]} << 16 |
                              uint32_t{px[1]} << 8 | px[2];
        if (argb != p.colour) {
          throw std::invalid_argument(std::string("carousel picture not flat: ") + p.file);
        }
      }
    }
    addPicture(content, p.file, b);
    content.addName(p.file);
  }
}

}  // namespace ovix_bundlegen
