/*
 * Builds and draws the menu skin's right-edge band: start loads both repeating textures, layout
 * builds one quad and resets the scroll state, setBandSize derives the horizontal scale and x
 * position, and drawBand draws that quad once per texture with opposite vertical offsets. Both
 * layers share the quad, the transform and scrollOffset. drawBand needs layout to have made the
 * buffer, and layout applies the stored size again so a size set earlier survives a relayout.
 */
#include "game/core/scene/ScrollingBand.h"

#include "engine/core/Display.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/VertexArray.h"
#include "game/core/scene/ScrollingBackground.h"
#include "runtime/Arith.h"

namespace {

// One in 16.16 fixed point, so kSpeed moves 4 units per drawn frame.
constexpr jint kOne = 0x10000;
constexpr jint kSpeed = 4 * kOne;
constexpr jint kStartSize = 350;

}  // namespace

game_ScrollingBand::game_ScrollingBand() : bandTransform(make<ovix_AffineFP>()) {}

game_ScrollingBand::~game_ScrollingBand() = default;

void game_ScrollingBand::start() {
  textureA = game_ScrollingBackground::loadRepeatingTexture(kOpaquePicture);
  textureB = game_ScrollingBackground::loadRepeatingTexture(kAdditivePicture);
  layout();
  setBandSize(kStartSize);
}

void game_ScrollingBand::layout() {
  if (!textureA) return;
  const jint tw = textureA->getWidth();
  const jint th = textureA->getHeight();
  // Tiles needed to cover the screen height, rounded up: a 600-high screen over 256-texel tiles
  // gives (600 + 255) / 256 = 3.
  const jint tiles = (ovix_Display::virtualHeight + th - 1) / th;
  auto vertices = make<ovix_VertexArray>();
  nativeVertexArrayAllocate(vertices, 4, ovix_VertexFormat::kPositionUV);
  // The quad is kBandTexels wide and two screen covers high; U spans only the texture's rightmost
  // kBandTexels texels and V runs to 2 * tiles, so the texture repeats vertically.
  nativeVertexArraySetQuadUV(vertices, 0, 0.0f, 0.0f, static_cast<float>(kBandTexels),
                             static_cast<float>(2 * tiles * th),
                             static_cast<float>(tw - kBandTexels) / static_cast<float>(tw), 0.0f,
                             1.0f, static_cast<float>(2 * tiles));
  // Made once and reused on relayout; only its contents are uploaded again.
  if (!buffer) buffer = ovix_GL::createBuffer(4, ovix_VertexFormat::kPositionUV, false);
  buffer->upload(vertices, 0, 0, 4);
  nativeVertexArrayFree(vertices);

  // One screen cover in 16.16: 3 tiles of 256 give 768 << 16; shifting as unsigned keeps the shift
  // defined.
  period = static_cast<jint>(static_cast<uint32_t>(th * tiles) << 16);
  scrollSpeed = kSpeed;
  // With the offset in [0, period), each quad, two periods tall, still covers the screen from
  // either starting phase.
  phaseA = period;
  phaseB = 0;
  scrollOffset = 0;
  const jint size = bandSize;
  // Zeroed first so the equal-size early return in setBandSize cannot skip the recomputation.
  bandSize = 0;
  setBandSize(size);
}

void game_ScrollingBand::setBandSize(jint size) {
  if (size == bandSize) return;
  bandSize = size;
  // Size 350 gives 350 * 65536 / 248 = 92490 (about 1.41); any size at or below 248 gives exactly
  // kOne.
  const jint k = static_cast<jint>(int64_t{size > kMinBandSize ? size : kMinBandSize} * kOne /
                                   kMinBandSize);
  bandTransform->setScale(k, kOne);
  // Drawn width in pixels, 92490 * 340 >> 16 = 479 at size 350, so bandX puts the band's right
  // edge on the screen's right edge.
  const int64_t width = (int64_t{k} * kBandTexels) >> 16;
  bandX = static_cast<jint>(static_cast<uint32_t>(ovix_Display::virtualWidth - width) << 16);
}

void game_ScrollingBand::drawBand() {
  if (!buffer) return;
  ovix_GL::setVertexBuffer(buffer, 0);
  if (textureA) {
    bandTransform->setTranslation(bandX, scrollOffset - phaseA);
    ovix_GL::setTransform(bandTransform);
    ovix_GL::setColor(-1);
    ovix_GL::setTexture(textureA);
    ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  }
  if (textureB) {
    bandTransform->setTranslation(bandX, arith::neg(scrollOffset + phaseB));
    ovix_GL::setTransform(bandTransform);
    ovix_GL::setColor(0x00FFFFFF);
    ovix_GL::setTexture(textureB);
    ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  }
  // Advanced after drawing, so the first frame shows offset 0; the offset wraps within one period.
  scrollOffset = arith::rem(scrollOffset + scrollSpeed, period);
}
