// The draw-preparation path: pending-state setters, dirty bits, program selection and
// the uniform and pointer calls of each draw, on the null GL back end, so that what is
// measured is the engine's side of a draw. Items are draws.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/System.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBackend.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Texture.h"
#include "tests/support/RendererFixture.h"

namespace {

// The renderer initialised on the null back end, with the buffers and textures of an
// image, a filled rectangle and a text run.
struct DrawScene {
  NullGLBackend gl;
  ovix_test::ScopedGLBackend backend{&gl};
  ovix_test::StartedRenderer renderer{960, 540};
  ovix_GLBuffer__ref images, shapes;
  ovix_Texture__ref textureA, textureB;
  ovix_AffineFP__ref transform;

  DrawScene() {
    images = ovix_GL::createBuffer(4096, 0x2092, false);
    shapes = ovix_GL::createBuffer(44, 0x0002, false);
    textureA = ovix_GL::createTexture(256, 256, ovix_TextureFormat::kRgba);
    textureB = ovix_GL::createTexture(256, 256, ovix_TextureFormat::kRgba);
    transform = make<ovix_AffineFP>();
  }

  void image(const ovix_Texture__ref& texture, jint quad, jint colour) {
    transform->setTranslation(quad << 16, quad << 15);
    ovix_GL::setTransform(transform);
    ovix_GL::setColor(colour);
    ovix_GL::setTexture(texture);
    ovix_GL::setVertexBuffer(images, 0);
    ovix_GL::drawArrays(ovix_GL::kTriangleStrip, quad * 4, 4);
  }
  void rect(jint colour) {
    ovix_GL::setColor(colour);
    ovix_GL::setTexture(nullptr);
    ovix_GL::setTranslation(10, 20);
    ovix_GL::setVertexBuffer(shapes, 0);
    ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  }
};

void report(benchmark::State& state, const DrawScene& scene) {
  state.SetItemsProcessed(state.iterations());
  // The set-up's calls are in the total too; over many draws they do not show.
  state.counters["gl_calls_per_draw"] =
      benchmark::Counter(static_cast<double>(scene.gl.calls()),
                         benchmark::Counter::kAvgIterations);
}

// Nothing changed since the last draw: only the draw call reaches GL.
void BM_DrawUnchanged(benchmark::State& state) {
  DrawScene scene;
  scene.image(scene.textureA, 0, -1);
  for (auto _ : state) ovix_GL::drawArrays(ovix_GL::kTriangleStrip, 0, 4);
  report(state, scene);
}
BENCHMARK(BM_DrawUnchanged);

// Sprites of one atlas page: a new transform and colour per draw (matrix product and two
// uniforms), same texture and buffer.
void BM_DrawImagesOneTexture(benchmark::State& state) {
  DrawScene scene;
  jint i = 0;
  for (auto _ : state) {
    scene.image(scene.textureA, i & 1023, (i & 1) ? -1 : static_cast<jint>(0x80808080));
    ++i;
  }
  report(state, scene);
}
BENCHMARK(BM_DrawImagesOneTexture);

// Alternating pages: the texture is rebound at every draw, no program switch.
void BM_DrawImagesTwoTextures(benchmark::State& state) {
  DrawScene scene;
  jint i = 0;
  for (auto _ : state) {
    scene.image((i & 1) ? scene.textureB : scene.textureA, i & 1023, -1);
    ++i;
  }
  report(state, scene);
}
BENCHMARK(BM_DrawImagesTwoTextures);

// Images and filled rectangles interleaved: a program switch, pointers and every
// uniform at every draw, the worst case of the path.
void BM_DrawVariantSwitch(benchmark::State& state) {
  DrawScene scene;
  jint i = 0;
  for (auto _ : state) {
    if (i & 1) {
      scene.rect(static_cast<jint>(0xFF204060));
    } else {
      scene.image(scene.textureA, i & 1023, -1);
    }
    ++i;
  }
  report(state, scene);
}
BENCHMARK(BM_DrawVariantSwitch);

}  // namespace
