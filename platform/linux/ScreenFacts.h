// The screen facts computed once by the first framebuffer: the physical size, its
// pixels per inch from the device's diagonal, the render size the screen profiles
// choose, the content scale and the density of the rendered picture. On Linux the
// "physical screen" is the window (or the emulated screen of the configuration).
#pragma once

namespace ovix_platform {

// The diagonal in inches for a device kind (1 iPod, 2 iPhone, 3 iPad) and model code
// (0xMMmm); 0 for every other kind, which uses 100 pixels per inch.
float screenDiagonal(int kind, int code);
// sqrt(w² + h²) / diagonal, the sum of squares taken as a 32-bit integer; 100 for
// kinds without a diagonal.
float screenPpi(int kind, int code, int nativeWidth, int nativeHeight);

struct ScreenFacts {
  int nativeWidth = 0;   // the larger side, pixels
  int nativeHeight = 0;  // the smaller side
  float ppi = 0;
  int renderWidth = 0;
  int renderHeight = 0;
  float contentScale = 1;  // render pixels per point
  float renderDpi = 0;
};

// Chooses through the master data file's screen profiles; the bounds are in points.
ScreenFacts computeScreenFacts(int kind, int code, int nativeW, int nativeH, int boundsW,
                               int boundsH);

}  // namespace ovix_platform
