// The demo's image atlas: the pictures the interface draws by number, drawn here from
// simple shapes (the reel symbols, a button, a panel, the info popup's frame, the
// battle's bars, card parts, menu icon and end pictures) and packed onto one sheet.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using ovix_bundle::Bitmap;

// Paints colour where inside(x, y) holds, 4 x 4 samples a pixel for smooth edges.
void paint(Bitmap& b, uint32_t argb, const std::function<bool(double, double)>& inside) {
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      int hits = 0;
      for (int s = 0; s < 16; ++s) {
        hits += inside(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4) ? 1 : 0;
      }
      if (hits == 0) continue;
      const uint32_t alpha = ((argb >> 24) * static_cast<uint32_t>(hits) + 8) / 16;
      uint8_t* p = b.at(x, y);
      // Over what is there (straight alpha).
      const double sa = alpha / 255.0, da = p[3] / 255.0, oa = sa + da * (1 - sa);
      const uint8_t src[3] = {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
                              static_cast<uint8_t>(argb)};
      for (int c = 0; c < 3; ++c) {
        p[c] = static_cast<uint8_t>(std::lround((src[c] * sa + p[c] * da * (1 - sa)) / oa));
      }
      p[3] = static_cast<uint8_t>(std::lround(oa * 255));
    }
  }
}

auto circle(double cx, double cy, double r) {
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

auto roundedRect(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    const double dx = std::max({x0 + r - x, 0.0, x - (x1 - r)});
    const double dy = std::max({y0 + r - y, 0.0, y - (y1 - r)});
    return x >= x0 && x <= x1 && y >= y0 && y <= y1 && dx * dx + dy * dy <= r * r;
  };
}

// A regular star (points > 0) or polygon with `points` corners.
auto star(double cx, double cy, double outer, double inner, int points) {
  return [=](double x, double y) {
    const double a = std::atan2(y - cy, x - cx) + std::numbers::pi / 2;
    const double sector = 2 * std::numbers::pi / points;
    double t = std::fmod(a + 2 * std::numbers::pi, sector) / sector;  // 0..1 across a point
    t = std::abs(t - 0.5) * 2;                                         // 1 at the tip
    const double limit = inner + (outer - inner) * t;
    return std::hypot(x - cx, y - cy) <= limit;
  };
}

Bitmap symbolCherry() {
  Bitmap b(64, 64);
  paint(b, 0xFF3C7A2A, [](double x, double y) {  // stalks
    return std::abs((x - 32) - (y - 14) * 0.55) < 2.2 && y > 10 && y < 36;
  });
  paint(b, 0xFFD01E2E, circle(22, 44, 13));
  paint(b, 0xFFD01E2E, circle(44, 42, 13));
  paint(b, 0x80FFFFFF, circle(18, 40, 3.5));
  return b;
}

Bitmap symbolBar() {
  Bitmap b(64, 64);
  paint(b, 0xFF3A2A10, roundedRect(4, 18, 60, 46, 6));
  paint(b, 0xFFE8B830, roundedRect(7, 21, 57, 43, 4));
  paint(b, 0xFF3A2A10, roundedRect(12, 30, 52, 34, 1));
  return b;
}

Bitmap symbolDiamond() {
  Bitmap b(64, 64);
  paint(b, 0xFF2A6CE0, [](double x, double y) { return std::abs(x - 32) + std::abs(y - 32) <= 27; });
  paint(b, 0xFF8CB8FF, [](double x, double y) { return std::abs(x - 32) + std::abs(y - 24) <= 10; });
  return b;
}

Bitmap symbolStar() {
  Bitmap b(64, 64);
  paint(b, 0xFFF2D422, star(32, 34, 29, 12, 5));
  return b;
}

Bitmap button() {
  Bitmap b(160, 48);
  paint(b, 0xFF1E3A6E, roundedRect(0, 0, 160, 48, 12));
  paint(b, 0xFF3E6EC0, roundedRect(3, 3, 157, 45, 10));
  paint(b, 0x40FFFFFF, roundedRect(6, 5, 154, 22, 8));
  return b;
}

Bitmap panel() {
  Bitmap b(96, 96);
  paint(b, 0xE0182030, roundedRect(0, 0, 96, 96, 14));
  paint(b, 0xFF5A7090, [](double x, double y) {
    const bool outer = roundedRect(0, 0, 96, 96, 14)(x, y);
    const bool inner = roundedRect(3, 3, 93, 93, 11)(x, y);
    return outer && !inner;
  });
  return b;
}

// The info popup's frame: a dark card with a light rim, stretched vertically to the
// page's height, so its rim is drawn straight at the top and the bottom.
Bitmap popupFrame() {
  const int w = kPopupFrameWidth, h = kPopupFrameHeight;
  Bitmap b(w, h);
  b.fill(0, 0, w, h, kPopupFrameRim);
  b.fill(4, 4, w - 8, h - 8, kPopupFrameBorder);
  b.fill(8, 8, w - 16, h - 16, kPopupFrameCard);
  return b;
}

Bitmap coin() {
  Bitmap b(40, 40);
  paint(b, 0xFFB07A10, circle(20, 20, 19));
  paint(b, 0xFFF0C040, circle(20, 20, 15));
  paint(b, 0xFFB07A10, star(20, 20, 9, 4, 5));
  return b;
}

Bitmap white() {
  Bitmap b(8, 8);
  b.fill(0, 0, 8, 8, 0xFFFFFFFF);
  return b;
}

// A battle picture: a light rim two pixels wide around its flat centre, so that its
// place shows and its middle can be probed.
Bitmap flatPicture(const NamedPicture& p) {
  Bitmap b(p.width, p.height);
  b.fill(0, 0, p.width, p.height, p.rim);
  b.fill(2, 2, p.width - 4, p.height - 4, p.centre);
  return b;
}

}  // namespace

std::vector<Bitmap> reelSymbolPictures() {
  return {symbolCherry(), symbolBar(), symbolDiamond(), symbolStar()};
}

void addImages(Content& content) {
  // Frame numbers are what code draws by: each picture at its number, and a transparent
  // pixel at every number below the last that the demo does not fill (those the game
  // names among them, kept for their content).
  std::vector<Bitmap> frames(kImageCount, Bitmap(1, 1));
  frames[kImageCherry] = symbolCherry();
  frames[kImageBar] = symbolBar();
  frames[kImageDiamond] = symbolDiamond();
  frames[kImageStar] = symbolStar();
  frames[kImageButton] = button();
  frames[kImagePanel] = panel();
  frames[kImageCoin] = coin();
  frames[kImageWhite] = white();
  frames[kImagePopupFrame] = popupFrame();
  for (const NamedPicture& p :
       {kBarFrameSide1, kBarFillSide1, kBarFrameSide0, kBarFillSide0, kCardBand, kValueFrameItems,
        kValueFrame, kRankIcons[0], kRankIcons[1], kRankIcons[2], kRankIcons[3], kCountFrame,
        kMenuIcon, kWinSide1, kWinSide0, kBackIcon, kGameCenterIcon, kLinkIcon, kNewsIcon,
        kNewsReadIcon, kUpgradePointsPicture, kUpgradePicture, kDoneMarkerPicture,
        kOpenMarkerPicture, kPageInfoPicture, kMapBackPicture, kXpPanelPicture, kXpBarPicture,
        kZoomInPicture, kZoomOutPicture, kKindIcons[0], kKindIcons[1], kKindIcons[2],
        kKindIcons[3], kKindIcons[4], kKindIcons[5], kLockPicture, kResetPicture,
        kOptionOffPicture, kOptionOnPicture, kSliderTrackPicture, kSliderThumbPicture,
        kMutePicture, kFullPicture, kSpinnerArrowPicture}) {
    frames[p.number] = flatPicture(p);
  }
  frames[kCoinPicture.number] = flatPicture(kCoinPicture);
  for (const NamedPicture& p : kTierPictures) frames[p.number] = flatPicture(p);
  // The engine finds the sheet by its imageAtlasName constant. One page holds the
  // popup's frame and the battle's wide pictures beside the rest.
  content.addSheet("images", ovix_bundle::packSheet(frames, 1024));
}

}  // namespace ovix_bundlegen
