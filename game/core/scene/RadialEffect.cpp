/*
 * Places and draws a radial effect. read keeps the design position, start and rescale place the
 * widget from it, and paint hands the shared shape the transform and colour.
 */
#include "game/core/scene/RadialEffect.h"

#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "game/core/Strings.h"
#include "game/core/scene/RadialShape.h"
#include "game/core/scene/ReadChecks.h"
#include "game/core/scene/Timeline.h"

void game_RadialEffect::read(const ovix_DataReader__ref& reader) {
  game_Widget::read(reader);
  ovix_Loadable__ref object = reader->readRef();
  if (!isInstanceOf<game_RadialShape>(object)) game_scene::refuseField(strings::fieldRadialShape);
  shape = ref_cast<game_RadialShape__ref>(object);
  designX = x;
  designY = y;
}

void game_RadialEffect::placeForScreen() {
  // Positions are 16.16, so the product goes through 64 bits: 1280 × (512 << 16) already exceeds
  // 32 bits. Example: a designX of 512.0 at width 1280 gives 640.0.
  setPosition(
      static_cast<jint>(int64_t{ovix_Display::virtualWidth} * designX / game_Timeline::kLayoutWidth),
      static_cast<jint>(int64_t{ovix_Display::virtualHeight} * designY / game_Timeline::kLayoutHeight));
}

void game_RadialEffect::start() {
  placeForScreen();
  colour &= 0x00FFFFFF;
  if (shape) shape->build();
}

void game_RadialEffect::rescale(jint, jint) { placeForScreen(); }

void game_RadialEffect::paint() {
  if (shape) shape->draw(transform, colour);
}
