// A composition of animation parts baked into one mesh: each element places one part of
// frame 0 of an animation of the bank at a position, with its own rotation in degrees
// and scale in percent. Positions are given for the 1024 x 600 design screen and scaled
// to the virtual size when read, so the mesh is fixed for that size. Radial effects
// draw it; the first of them to start builds it, and it is kept for the program's run.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/graphics/Forward.h"
#include "game/core/scene/Forward.h"

struct game_RadialShape : ovix_Loadable {
  OVIX_CLASS(game_RadialShape, ovix_Loadable)

  // Four 16-bit indexed vertices per element.
  static constexpr jint kMaxElements = 16384;

  // Makes the scratch rectangles of the build and of the culling.
  static void clinit();

  // The s16 animation, the s16 element count (refused with an
  // IllegalArgumentException outside 0 to 16384), then per element s16 x, s16 y (scaled
  // from the design screen to the virtual size), s8 angle, s16 scale, s8 part.
  void read(const ovix_DataReader__ref& reader) override;
  // The mesh, unless built. An animation outside the bank or without an atlas texture
  // builds nothing (and is tried again at the next call).
  void build();
  // The mesh through the transform in the colour as given, when its bounds under the
  // transform meet the virtual screen (edges included); nothing before the build.
  void draw(const ovix_AffineFP__ref& transform, jint argb);
  bool isBuilt() const noexcept { return static_cast<bool>(indexBuffer); }

  jint animationId = 0;
  short__array__ref elementX;
  short__array__ref elementY;
  byte__array__ref elementAngle;
  short__array__ref elementScale;
  byte__array__ref elementPart;
  ovix_Texture__ref texture;
  // Null until built.
  ovix_GLBuffer__ref indexBuffer;
  ovix_GLBuffer__ref vertexBuffer;
  jint boundsLeft = 0;
  jint boundsTop = 0;
  jint boundsRight = 0;
  jint boundsBottom = 0;

  static StaticRef<ovix_Rect__ref> frameRect;
  static StaticRef<ovix_Rect__ref> screenBounds;

 private:
  jint elementCount() const noexcept { return elementX ? elementX->length : 0; }
};
