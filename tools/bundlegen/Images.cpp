// The demo's image atlas: the pictures the interface draws by number, drawn here from
// simple shapes (the reel symbols, a button, a panel, the info popup's frame, the
// battle's bars, card parts, menu icon and end pictures) and packed onto one sheet.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using ovix_bundle::Bitmap;
using ovix_bundle::disc;
using ovix_bundle::paintShape;
using ovix_bundle::roundedRect;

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
  paintShape(b, 0xFF3C7A2A, [](double x, double y) {  // stalks
    return std::abs((x - 32) - (y - 14) * 0.55) < 2.2 && y > 10 && y < 36;
  });
  paintShape(b, 0xFFD01E2E, disc(22, 44, 13));
  paintShape(b, 0xFFD01E2E, disc(44, 42, 13));
  paintShape(b, 0x80FFFFFF, disc(18, 40, 3.5));
  return b;
}

Bitmap symbolBar() {
  Bitmap b(64, 64);
  paintShape(b, 0xFF3A2A10, roundedRect(4, 18, 60, 46, 6));
  paintShape(b, 0xFFE8B830, roundedRect(7, 21, 57, 43, 4));
  paintShape(b, 0xFF3A2A10, roundedRect(12, 30, 52, 34, 1));
  return b;
}

Bitmap symbolDiamond() {
  Bitmap b(64, 64);
  paintShape(b, 0xFF2A6CE0, [](double x, double y) { return std::abs(x - 32) + std::abs(y - 32) <= 27; });
  paintShape(b, 0xFF8CB8FF, [](double x, double y) { return std::abs(x - 32) + std::abs(y - 24) <= 10; });
  return b;
}

Bitmap symbolStar() {
  Bitmap b(64, 64);
  paintShape(b, 0xFFF2D422, star(32, 34, 29, 12, 5));
  return b;
}

Bitmap button() {
  Bitmap b(160, 48);
  paintShape(b, 0xFF1E3A6E, roundedRect(0, 0, 160, 48, 12));
  paintShape(b, 0xFF3E6EC0, roundedRect(3, 3, 157, 45, 10));
  paintShape(b, 0x40FFFFFF, roundedRect(6, 5, 154, 22, 8));
  return b;
}

Bitmap panel() {
  Bitmap b(96, 96);
  paintShape(b, 0xE0182030, roundedRect(0, 0, 96, 96, 14));
  paintShape(b, 0xFF5A7090, [](double x, double y) {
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
  paintShape(b, 0xFFB07A10, disc(20, 20, 19));
  paintShape(b, 0xFFF0C040, disc(20, 20, 15));
  paintShape(b, 0xFFB07A10, star(20, 20, 9, 4, 5));
  return b;
}

Bitmap white() {
  Bitmap b(8, 8);
  b.fill(0, 0, 8, 8, 0xFFFFFFFF);
  return b;
}

// A battle picture: a light rim two pixels wide around its flat centre, so that its
// place shows and its middle can be probed.
Bitmap flatPicture(const NamedPicture& p, int clearRight = 0) {
  Bitmap b(p.width + clearRight, p.height);
  b.fill(0, 0, p.width, p.height, p.rim);
  b.fill(2, 2, p.width - 4, p.height - 4, p.centre);
  return b;
}

// What a button or switch does, drawn over its flat centre.
enum class Glyph {
  kBack,      // an arrow to the left
  kTrophy,    // Game Center
  kLink,      // an arrow out to the upper right
  kNews,      // a page with lines
  kUpgrade,   // an arrow up
  kInfo,      // a letter i
  kZoomIn,    // a magnifier with a plus
  kZoomOut,   // a magnifier with a minus
  kRestart,   // an arrow going round
  kCross,     // a switch that is off
  kCheck,     // a switch that is on
  kMuted,     // a speaker with a cross
  kLoud,      // a speaker with sound waves
  kUpDown,    // a spinner's arrows up and down
  kMenu,      // three bars
};

// The glyph in a box `width` by `height` pixels with its corner at (x0, y0); strokes and
// rings scale with the smaller side.
ovix_bundle::Shape glyphShape(Glyph g, double x0, double y0, double width, double height) {
  using ovix_bundle::anyOf;
  using ovix_bundle::polygon;
  using ovix_bundle::rect;
  using ovix_bundle::ring;
  using ovix_bundle::stroke;
  using ovix_bundle::without;
  const double size = std::min(width, height);
  const auto x = [&](double u) { return x0 + u * width; };
  const auto y = [&](double v) { return y0 + v * height; };
  const auto box = [&](double u0, double v0, double u1, double v1) {
    return rect(x(u0), y(v0), x(u1), y(v1));
  };
  const auto line = [&](double u0, double v0, double u1, double v1, double w) {
    return stroke(x(u0), y(v0), x(u1), y(v1), w * size);
  };
  const auto corners = [&](std::initializer_list<std::pair<double, double>> uv) {
    std::vector<std::pair<double, double>> out;
    for (const auto& [u, v] : uv) out.emplace_back(x(u), y(v));
    return polygon(std::move(out));
  };
  const auto circle = [&](double u, double v, double outer, double inner) {
    return ring(x(u), y(v), outer * size, inner * size);
  };
  const auto magnifier = [&](bool plus) {
    std::vector<ovix_bundle::Shape> parts{circle(0.42, 0.42, 0.34, 0.23),
                                          line(0.66, 0.66, 0.92, 0.92, 0.16),
                                          box(0.25, 0.37, 0.59, 0.47)};
    if (plus) parts.push_back(box(0.37, 0.25, 0.47, 0.59));
    return anyOf(std::move(parts));
  };
  const auto speaker = [&] {
    return anyOf({box(0.04, 0.36, 0.26, 0.64),
                  corners({{0.24, 0.36}, {0.50, 0.12}, {0.50, 0.88}, {0.24, 0.64}})});
  };
  switch (g) {
    case Glyph::kBack:
      return anyOf({corners({{0.04, 0.5}, {0.48, 0.10}, {0.48, 0.90}}), box(0.44, 0.36, 0.96, 0.64)});
    case Glyph::kTrophy:
      return anyOf({corners({{0.20, 0.08}, {0.80, 0.08}, {0.72, 0.46}, {0.57, 0.58}, {0.43, 0.58}, {0.28, 0.46}}),
                    circle(0.20, 0.27, 0.17, 0.08), circle(0.80, 0.27, 0.17, 0.08),
                    box(0.42, 0.56, 0.58, 0.78), box(0.24, 0.78, 0.76, 0.92)});
    case Glyph::kLink:
      return anyOf({line(0.14, 0.86, 0.64, 0.36, 0.18), corners({{0.94, 0.06}, {0.94, 0.62}, {0.38, 0.06}})});
    case Glyph::kNews:
      return anyOf({without(box(0.08, 0.10, 0.92, 0.90), box(0.18, 0.20, 0.82, 0.80)),
                    box(0.28, 0.32, 0.72, 0.42), box(0.28, 0.48, 0.72, 0.56), box(0.28, 0.62, 0.58, 0.70)});
    case Glyph::kUpgrade:
      return anyOf({corners({{0.5, 0.04}, {0.94, 0.50}, {0.06, 0.50}}), box(0.34, 0.46, 0.66, 0.96)});
    case Glyph::kInfo:
      return anyOf({circle(0.5, 0.16, 0.12, 0.0), box(0.38, 0.36, 0.62, 0.96)});
    case Glyph::kZoomIn:
      return magnifier(true);
    case Glyph::kZoomOut:
      return magnifier(false);
    case Glyph::kRestart:
      // Three quarters of a ring, open at the upper right, with the arrow's head at
      // its end pointing the way it turns.
      return anyOf({without(circle(0.5, 0.5, 0.44, 0.26), corners({{0.5, 0.5}, {0.5, -0.2}, {1.2, -0.2}, {1.2, 0.5}})),
                    corners({{0.40, -0.02}, {0.72, 0.18}, {0.40, 0.42}})});
    case Glyph::kCross:
      return anyOf({line(0.12, 0.12, 0.88, 0.88, 0.18), line(0.12, 0.88, 0.88, 0.12, 0.18)});
    case Glyph::kCheck:
      return anyOf({line(0.08, 0.52, 0.38, 0.82, 0.2), line(0.38, 0.82, 0.92, 0.18, 0.2)});
    case Glyph::kMuted:
      return anyOf({speaker(), line(0.62, 0.34, 0.94, 0.66, 0.12), line(0.62, 0.66, 0.94, 0.34, 0.12)});
    case Glyph::kLoud:
      return anyOf({speaker(), without(circle(0.5, 0.5, 0.24, 0.15), box(-1, -1, 0.58, 2)),
                    without(circle(0.5, 0.5, 0.46, 0.37), box(-1, -1, 0.58, 2))});
    case Glyph::kUpDown:
      return anyOf({corners({{0.5, 0.0}, {1.0, 0.40}, {0.0, 0.40}}), corners({{0.5, 1.0}, {1.0, 0.60}, {0.0, 0.60}})});
    case Glyph::kMenu:
      return anyOf({box(0.06, 0.12, 0.94, 0.28), box(0.06, 0.42, 0.94, 0.58), box(0.06, 0.72, 0.94, 0.88)});
  }
  throw std::invalid_argument("no such glyph");
}

// A button or switch: its flat picture with the glyph in kGlyphInk over a soft shadow,
// kGlyphMargin pixels inside its edge (a square as large as that leaves, centred; the
// spinner's narrow picture holds its two arrows one above the other).
Bitmap iconPicture(const NamedPicture& p, Glyph g) {
  Bitmap b = flatPicture(p);
  const double w = p.width - 2.0 * kGlyphMargin, h = p.height - 2.0 * kGlyphMargin;
  const double size = std::min(w, h);
  const ovix_bundle::Shape shape =
      g == Glyph::kUpDown ? glyphShape(g, kGlyphMargin, kGlyphMargin, w, h)
                          : glyphShape(g, kGlyphMargin + (w - size) / 2,
                                       kGlyphMargin + (h - size) / 2, size, size);
  paintShape(b, 0x70000000, [&](double x, double y) { return shape(x - 1, y - 1); });
  paintShape(b, kGlyphInk, shape);
  return b;
}

// The pictures of a won and of a lost battle: the flat colour across the middle, where
// the battle's end banner writes its words, between a trim along the top and the bottom
// edge (clear of the rows near them) and an emblem at each end: a gold star in a ring
// for a win, a broken sword for a loss.
Bitmap resultPicture(const NamedPicture& p, bool won) {
  using ovix_bundle::polygon;
  using ovix_bundle::ring;
  using ovix_bundle::stroke;
  Bitmap b = flatPicture(p);
  const uint32_t trim = won ? 0xFFE8C050 : 0xFF581414;
  b.fill(8, 4, p.width - 16, 3, trim);
  b.fill(8, p.height - 7, p.width - 16, 3, trim);
  const double cy = p.height / 2.0, r = p.height * 0.36;
  for (const double cx : {kResultEmblemInset + r, p.width - kResultEmblemInset - r}) {
    if (won) {
      paintShape(b, 0xFFE8C050, ring(cx, cy, r, r - 4));
      paintShape(b, 0x60000000, star(cx + 1, cy + 2, r * 0.8, r * 0.3, 5));
      paintShape(b, 0xFFF8D860, star(cx, cy, r * 0.8, r * 0.3, 5));
      continue;
    }
    // The blade in two pieces with a gap, the guard across it and the grip.
    const double s = r / 40;
    const auto at = [&](double u, double v) { return std::pair{cx + u * s, cy + v * s}; };
    const auto blade = [&](double v0, double v1) {
      const auto [x0, y0] = at(0, v0);
      const auto [x1, y1] = at(0, v1);
      return stroke(x0, y0, x1, y1, 9 * s);
    };
    const auto [gx0, gy] = at(-20, -18);
    const auto [gx1, gy1] = at(20, -18);
    paintShape(b, 0xFFD0D0D8, blade(-16, 2));
    paintShape(b, 0xFFD0D0D8, polygon({at(-4.5, 12), at(4.5, 9), at(4.5, 30), at(0, 40), at(-4.5, 30)}));
    paintShape(b, 0xFF8A6A30, stroke(gx0, gy, gx1, gy1, 7 * s));
    paintShape(b, 0xFF6A4A20, blade(-40, -22));
  }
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
       {kBarFrameSide1, kBarFillSide1, kBarFrameSide0, kBarFillSide0, kCardBand, kRankIcons[0],
        kRankIcons[1], kRankIcons[2], kRankIcons[3],
        kDoneMarkerPicture, kOpenMarkerPicture, kXpPanelPicture, kXpBarPicture,
        kKindIcons[0], kKindIcons[1], kKindIcons[2], kKindIcons[3], kKindIcons[4],
        kKindIcons[5], kLockPicture, kSliderTrackPicture, kSliderThumbPicture}) {
    frames[p.number] = flatPicture(p);
  }
  const std::pair<NamedPicture, Glyph> icons[] = {
      {kBackIcon, Glyph::kBack},           {kMapBackPicture, Glyph::kBack},
      {kGameCenterIcon, Glyph::kTrophy},   {kLinkIcon, Glyph::kLink},
      {kNewsIcon, Glyph::kNews},           {kNewsReadIcon, Glyph::kNews},
      {kUpgradePointsPicture, Glyph::kUpgrade}, {kUpgradePicture, Glyph::kUpgrade},
      {kPageInfoPicture, Glyph::kInfo},    {kZoomInPicture, Glyph::kZoomIn},
      {kZoomOutPicture, Glyph::kZoomOut},  {kResetPicture, Glyph::kRestart},
      {kOptionOffPicture, Glyph::kCross},  {kOptionOnPicture, Glyph::kCheck},
      {kMutePicture, Glyph::kMuted},       {kFullPicture, Glyph::kLoud},
      {kSpinnerArrowPicture, Glyph::kUpDown}, {kMenuIcon, Glyph::kMenu}};
  for (const auto& [picture, glyph] : icons) frames[picture.number] = iconPicture(picture, glyph);
  frames[kWinSide0.number] = resultPicture(kWinSide0, true);
  frames[kWinSide1.number] = resultPicture(kWinSide1, false);
  frames[kCoinPicture.number] = flatPicture(kCoinPicture);
  for (const NamedPicture& p : {kValueFrameItems, kValueFrame, kCountFrame}) {
    frames[p.number] = flatPicture(p, kFrameGap);
  }
  for (const NamedPicture& p : kTierPictures) frames[p.number] = flatPicture(p);
  // The engine finds the sheet by its imageAtlasName constant. One page holds the
  // popup's frame and the battle's wide pictures beside the rest.
  content.addSheet("images", ovix_bundle::packSheet(frames, 1024));
}

}  // namespace ovix_bundlegen
