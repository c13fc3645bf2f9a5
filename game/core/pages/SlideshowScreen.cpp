/*
 * Runs a slideshow of pictures taken from the name table. read keeps only the entry numbers and
 * sizes the picture array, activate loads the pictures, and deactivate disposes of them. paint
 * draws the current picture; while fading, it also steps the cross-fade and moves the index on
 * when the fade ends. advance either starts a fade or leaves, and leave makes the next screen, or
 * else the parent, current.
 */
#include "game/core/pages/SlideshowScreen.h"

#include "engine/audio/Resources.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "runtime/Exceptions.h"

namespace {

// As a colour, -1 has every bit set, so the picture is drawn untinted.
constexpr jint kOpaqueWhite = -1;
constexpr jint kCentred = ovix_Drawable::kHCenter | ovix_Drawable::kVCenter;

ovix_Image__ref loadPicture(jint nameIndex) {
  try {
    return ovix_Resources::loadImage(nameIndex);
  } catch (const java_lang_RuntimeException__ref&) {
    return nullptr;  // no such name-table entry
  }
}

void drawCentred(const ovix_Image__ref& picture, jint colour) {
  if (!picture) return;
  picture->setColor(colour);
  picture->drawAnchored(kCentred, static_cast<float>(ovix_Display::virtualWidth / 2),
                        static_cast<float>(ovix_Display::virtualHeight / 2));
}

}  // namespace

void game_SlideshowScreen::read(const ovix_DataReader__ref& reader) {
  if (reader->readBit()) backgroundColour = reader->readInt();
  imageIds = reader->readShortArray();
  images = make<ovix_Image__array>(imageIds->length);
}

void game_SlideshowScreen::activate() {
  if (imageIds) {
    for (jint i = 0; i < imageIds->length; ++i) images->data[i] = loadPicture(imageIds->data[i]);
  }
  index = 0;
  fading = false;
}

void game_SlideshowScreen::deactivate() {
  index = 0;
  if (!images) return;
  for (jint i = 0; i < images->length; ++i) {
    if (images->data[i]) images->data[i]->dispose();
  }
}

void game_SlideshowScreen::paint() {
  ovix_GL::clear(backgroundColour);
  const jint count = images ? images->length : 0;
  // With no pictures, or once past the last one, only the background is painted.
  if (index >= count) return;
  if (!fading) {
    drawCentred(images->data[index], kOpaqueWhite);
    return;
  }
  // t climbs by 20 each frame: 0, 20, up to 240. The frame that paints 240 is the first above 234,
  // so the index moves on after thirteen frames. The next picture is then drawn at full strength
  // by the branch that does not fade.
  const jint t = fadeLevel;
  drawCentred(images->data[index], ovix_Drawable::grey(255 - t));
  if (index + 1 < count) drawCentred(images->data[index + 1], ovix_Drawable::grey(t));
  fadeLevel = t + kFadeStep;
  if (t > kLastFadeLevel) {
    ++index;
    fading = false;
  }
}

void game_SlideshowScreen::onBack() { leave(); }

void game_SlideshowScreen::keyPressed(jint key) {
  if (key == kKeyFire) advance();
}

void game_SlideshowScreen::pointerReleased(jint, jint) { advance(); }

void game_SlideshowScreen::advance() {
  if (fading) return;
  const jint count = images ? images->length : 0;
  if (index + 1 >= count) {
    leave();
  } else {
    fading = true;
    fadeLevel = 0;
  }
}

void game_SlideshowScreen::leave() {
  const ovix_Displayable__ref& target = nextScreen ? nextScreen : parent;
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (target && display) display->setCurrent(target);
}
