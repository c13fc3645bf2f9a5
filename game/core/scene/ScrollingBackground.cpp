#include "game/core/scene/ScrollingBackground.h"

#include "engine/audio/Resources.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "game/core/Strings.h"
#include "game/core/data/FieldCheck.h"
#include "runtime/Exceptions.h"

StaticRef<ovix_Texture__array__ref> game_ScrollingBackground::textureCache;

namespace {

constexpr jint kCacheSize = game_ScrollingBackground::kLastPicture -
                            game_ScrollingBackground::kFirstPicture + 1;

// (a + b) mod m in [0, m): the offset stays where the quad covers the screen whichever
// way the pattern moves. A modulus of 0 leaves the sum.
jint wrapOffset(jint a, jint b, jint m) {
  const int64_t sum = int64_t{a} + b;
  if (m == 0) return static_cast<jint>(sum);
  int64_t r = sum % m;
  if (r < 0) r += m;
  return static_cast<jint>(r);
}

}  // namespace

void game_ScrollingBackground::clinit() { textureCache = make<ovix_Texture__array>(kCacheSize); }

ovix_Texture__ref game_ScrollingBackground::loadRepeatingTexture(jint pictureIndex) {
  ovix_Image__ref image;
  try {
    image = ovix_Resources::loadImage(pictureIndex);
  } catch (const java_lang_IndexOutOfBoundsException__ref&) {
    // No such name: drawn as a missing picture, not a failed scene.
  }
  if (!image) return nullptr;
  ovix_Texture__ref texture = image->getTexture();
  if (!texture || texture->getWidth() <= 0 || texture->getHeight() <= 0) return nullptr;
  texture->setWrapS(ovix_Texture::kRepeat);
  texture->setWrapT(ovix_Texture::kRepeat);
  return texture;
}

ovix_Texture__ref game_ScrollingBackground::cachedTexture(jint pictureIndex) {
  if (pictureIndex < kFirstPicture || pictureIndex > kLastPicture || !textureCache) return nullptr;
  ovix_Texture__ref& entry = textureCache->data[pictureIndex - kFirstPicture];
  if (!entry) entry = loadRepeatingTexture(pictureIndex);
  return entry;
}

void game_ScrollingBackground::read(const ovix_DataReader__ref& reader) {
  game_Widget::read(reader);
  scrollSpeed = reader->readInt();
  textureId = game_fields::inRange(reader->readShort(), kFirstPicture, kLastPicture,
                                   strings::backgroundPictureOutOfRange);
}

void game_ScrollingBackground::init(jint pictureIndex, jint speed) {
  textureId = pictureIndex;
  scrollSpeed = speed;
}

void game_ScrollingBackground::start() {
  if (!texture) texture = cachedTexture(textureId);
  scrollOffset = 0;
}

void game_ScrollingBackground::rescale(jint, jint) { rebuildGeometry(); }

void game_ScrollingBackground::rebuildGeometry() {
  if (!texture) return;
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  const jint key = (h + 2) | static_cast<jint>(static_cast<uint32_t>(w) << 16);
  if (key == sizeKey) return;
  sizeKey = key;
  // The picture scaled to the height h + 2 keeps its aspect ratio; a sliver too narrow
  // to round to a pixel still counts as one.
  jint tile = static_cast<jint>(int64_t{texture->getWidth()} * (h + 2) / texture->getHeight());
  if (tile < 1) tile = 1;
  const jint tiles = (w + tile - 1) / tile;
  period = static_cast<jint>(static_cast<uint32_t>(tile * tiles) << 16);
  // A shorter period after a size change must not leave the offset beyond it, where the
  // quad would no longer reach the left edge.
  scrollOffset = wrapOffset(scrollOffset, 0, period);

  auto vertices = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(vertices, 4, ovix_VertexFormat::kPositionUV);
  nativeVertexArraySetQuadUV(vertices, 0, 0.0f, -1.0f, static_cast<float>(2 * tiles * tile),
                             static_cast<float>(h + 2), 0.0f, 0.0f, static_cast<float>(2 * tiles),
                             1.0f);
  if (!buffer) buffer = ovix_GL::createBuffer(4, ovix_VertexFormat::kPositionUV, false);
  buffer->upload(vertices, 0, 0, 4);
  nativeVertexArrayFree(vertices);
}

void game_ScrollingBackground::paint() {
  if (!buffer || !texture) return;
  ovix_GL::setColor(-1);
  ovix_GL::setTexture(texture);
  ovix_GL::setTranslationFP(scrollOffset - period, 0);
  ovix_GL::setVertexBuffer(buffer, 0);
  ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  scrollOffset = wrapOffset(scrollOffset, scrollSpeed, period);
}
