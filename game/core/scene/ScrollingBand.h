// The decorative vertical band of the menu skin at the right edge of the screen: two
// pictures repeated down one quad, the first opaque and scrolling down, the second added
// on and scrolling up, 4 pixels per drawn frame each. Its width follows the menu's
// layout (never narrower than the picture's 340 rightmost texels). The band reads
// nothing from the game data; its owner starts it, lays it out on size changes, sizes
// it and draws it through drawBand, while the widget's own paint draws nothing.
#pragma once

#include "engine/graphics/Forward.h"
#include "game/core/scene/Widget.h"

struct game_ScrollingBand : game_Widget {
  OVIX_CLASS(game_ScrollingBand, game_Widget)

  // Name-table entries of the two layers.
  static constexpr jint kOpaquePicture = 75;
  static constexpr jint kAdditivePicture = 76;
  // Texels of the pictures' right edge shown, one per pixel at the smallest size.
  static constexpr jint kBandTexels = 340;
  // The size at which the band is kBandTexels wide; smaller sizes count as this one.
  static constexpr jint kMinBandSize = 248;

  game_ScrollingBand();
  ~game_ScrollingBand() override;

  // Decodes both pictures anew, lays the band out and sizes it to 350. A
  // picture that cannot be loaded leaves its layer out; without the opaque one there is
  // no geometry and nothing is drawn.
  void start() override;
  // The quad for the current screen height, the phases and the offset back to their
  // start, and the size applied again for the current width.
  void layout();
  // The band's width and position for a size from the menu's layout; a repeated equal
  // size does nothing.
  void setBandSize(jint size);
  // Draws both layers and advances the offset; nothing before the first layout.
  void drawBand();

  ovix_Texture__ref textureA;
  ovix_Texture__ref textureB;
  jint period = 0;
  jint scrollSpeed = 0;
  jint phaseA = 0;
  jint phaseB = 0;
  jint scrollOffset = 0;
  jint bandX = 0;
  ovix_GLBuffer__ref buffer;
  ovix_AffineFP__ref bandTransform;
  jint bandSize = 0;
};
