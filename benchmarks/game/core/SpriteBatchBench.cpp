// The sprite batch against its peers, on the product's null GL back end (the one the
// other drawing benchmarks run on), so that what is measured is the
// engine's side of the calls: 10,000 turned and tinted sprites drawn as one batch
// against the same sprites drawn one by one as images through a transform each, and
// the upload after one changed sprite against the upload after a change at both ends
// (the whole range). Each pair runs back to back in every iteration; the counters give
// both times and ours over the peer.
#include <benchmark/benchmark.h>

#include <vector>

#include "benchmarks/support/BenchMain.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "game/core/scene/SpriteBatch.h"
#include "engine/graphics/GLBackend.h"
#include "tests/support/RendererFixture.h"

namespace {

constexpr int kSprites = 10000;
constexpr jint kSize = 16;

struct Sprite {
  jint x, y, cos, sin, colour;
};

// The renderer on the null back end, one atlas image, and the same 10,000 sprites
// in a batch (uploaded) and as a list.
struct SpriteField {
  NullGLBackend gl;
  ovix_test::ScopedGLBackend backend{&gl};
  ovix_test::StartedRenderer renderer{960, 540};
  ovix_Image__ref image = make<ovix_Image>();
  game_SpriteBatch__ref batch = make<game_SpriteBatch>();
  ovix_AffineFP__ref identity = make<ovix_AffineFP>();
  ovix_AffineFP__ref placed = make<ovix_AffineFP>();
  std::vector<Sprite> sprites;

  SpriteField() {
    image->set(32, 32, kSize, kSize, ovix_GL::createTexture(256, 256, ovix_TextureFormat::kRgba));
    batch->setImage(image, kSize, kSize);
    batch->allocate(kSprites);
    const jint turns[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    for (int i = 0; i < kSprites; ++i) {
      const Sprite s{(i * 37) % 960, (i * 53) % 540, turns[i % 4][0], turns[i % 4][1],
                     static_cast<jint>(0xFF000000u | static_cast<uint32_t>(i * 2654435761u >> 8))};
      sprites.push_back(s);
      batch->addTurned(s.x, s.y, s.cos, s.sin, s.colour);
    }
    batch->upload();
  }

  // Each sprite as an image: its colour, then its turn and place as a transform about
  // its centre.
  void drawImages() {
    for (const Sprite& s : sprites) {
      image->setColorPremultiplied(s.colour, 0);
      placed->setRotateScale(s.cos << 16, s.sin << 16, 0x10000, 0x10000);
      placed->setTranslation(s.x << 16, s.y << 16);
      placed->translate(-(kSize / 2) << 16, -(kSize / 2) << 16);
      image->drawWithTransform(placed);
    }
  }
};

void BM_BatchAgainstImageDraws10000(benchmark::State& state) {
  SpriteField field;
  ovix_bench::runPair(
      state, "image_draws", [&] { field.batch->draw(field.identity); },
      [&] { field.drawImages(); });
  state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_BatchAgainstImageDraws10000)->Unit(benchmark::kMicrosecond);

void BM_OneSlotUploadAgainstFullUpload10000(benchmark::State& state) {
  SpriteField field;
  const jint a = static_cast<jint>(0xFF102030u), b = static_cast<jint>(0xFF302010u);
  jint flip = 0;
  ovix_bench::runPair(
      state, "full_upload",
      [&] {
        field.batch->setColour(kSprites / 2, (flip ^= 1) ? a : b);
        field.batch->upload();
      },
      [&] {
        // A change in the first and the last slot: the range between them is rewritten.
        field.batch->setColour(0, flip ? a : b);
        field.batch->setColour(kSprites - 1, flip ? a : b);
        field.batch->upload();
      });
}
BENCHMARK(BM_OneSlotUploadAgainstFullUpload10000)->Unit(benchmark::kMicrosecond);

}  // namespace
