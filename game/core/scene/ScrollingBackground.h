// A widget covering the whole virtual screen with one picture scaled to the screen
// height and repeated sideways, scrolling horizontally by a 16.16 speed per painted
// frame. It draws one textured quad, twice the repeat distance wide, moved by a
// translation; the widget's own transform, colour and visible flag are not used. The
// five pictures it may show (name-table entries 57 to 61) are decoded once and shared by
// every scrolling background for the rest of the program.
#pragma once

#include "engine/graphics/Forward.h"
#include "game/core/scene/Widget.h"

struct game_ScrollingBackground : game_Widget {
  OVIX_CLASS(game_ScrollingBackground, game_Widget)

  // The name-table entries of the cached pictures.
  static constexpr jint kFirstPicture = 57;
  static constexpr jint kLastPicture = 61;

  // Makes the empty picture cache.
  static void clinit();

  // The widget fields, then the s32 speed and the s16 picture index. An index
  // outside 57 to 61 is refused with an IllegalArgumentException naming the field.
  void read(const ovix_DataReader__ref& reader) override;
  // For owners that make the widget themselves. Any index is taken; one without a
  // cached picture draws nothing.
  void init(jint pictureIndex, jint speed);
  // Takes the cached texture of the picture when none is held; offset 0.
  void start() override;
  // The geometry for the current screen size; the position is not touched.
  void rescale(jint oldWidth, jint oldHeight) override;
  // Builds the quad when the screen size differs from the last build's. Without a
  // texture nothing is built.
  void rebuildGeometry();
  // Draws the quad at the current offset, then advances it; nothing before the
  // first build.
  void paint() override;

  // The texture of a cached picture, decoded and set to repeat on first use; null for an
  // index outside the cache or a picture that cannot be loaded (tried again next time).
  static ovix_Texture__ref cachedTexture(jint pictureIndex);
  // The texture of the picture decoded anew from name-table entry `pictureIndex`, set to
  // repeat both ways; null when there is no such name, file or decodable picture.
  static ovix_Texture__ref loadRepeatingTexture(jint pictureIndex);

  jint textureId = 0;
  jint scrollSpeed = 0;
  // In [0, period) at every speed: a negative speed wraps by the floor remainder.
  jint scrollOffset = 0;
  ovix_Texture__ref texture;
  jint period = 0;
  // (height + 2) | (width << 16) of the last build; 0 before the first.
  jint sizeKey = 0;
  ovix_GLBuffer__ref buffer;

  static StaticRef<ovix_Texture__array__ref> textureCache;
};
