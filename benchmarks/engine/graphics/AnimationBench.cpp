// The animation bank at scale: loading and building the meshes of a bank of 200
// animations x 20 frames x 16 parts, and drawing every frame through the recording GL
// back end with its log off. Held poses, cycles that return to their start and repeated
// animations give shared frames; the share is reported with the build.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include "benchmarks/engine/graphics/RecordingRenderer.h"
#include "engine/core/System.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "runtime/StringConstants.h"
#include "engine/graphics/Strings.h"
#include "tools/bundle/AnimationBank.h"

namespace {

constexpr int kAnimations = 200;
constexpr int kFrames = 20;
constexpr int kParts = 16;

using ovix_bench::bytesOf;

StaticRef<byte__array__ref> g_bank;

ovix_DataReader__ref openBank(const java_lang_String__ref&) {
  return make<ovix_DataReader>(g_bank.ref(), 0, g_bank->length);
}

// Sixteen parts in a two-level tree; each animation places and moves its parts by its
// own amounts. Keys hold the pose for frames 0 to 4 and return to it at the last frame,
// and every fourth animation repeats the one before it, as variants of a character
// share their cycles: 1750 of the 4000 frames can be shared.
ovix_bundle::AnimationBankContent bigBank() {
  using ovix_bundle::ChannelType;
  ovix_bundle::AnimationBankContent bank;
  for (int i = 0; i < kAnimations; ++i) {
    const int seed = (i % 4 == 3) ? i - 1 : i;
    ovix_bundle::AnimationRecord a{0, kFrames - 1, 0, kFrames, {}};
    for (int p = 0; p < kParts; ++p) {
      ovix_bundle::AnimationPart part{.parent = p == 0 ? -1 : (p < 5 ? 0 : 1 + p % 4),
                                      .sheetFrame = (p + seed) % 8,
                                      .pivotX = 4,
                                      .pivotY = 4,
                                      .depth = p % 5 - 2,
                                      .x = p == 0 ? seed << 12 : (p % 4) << 18};
      const int32_t swing = ((seed * 37 + p * 13) % 97 + 5) << 16;
      part.channels = {{ChannelType::Rotation, {{0, 0}, {4, 0}, {12, swing}, {kFrames - 1, 0}}}};
      if (p % 3 == 0)
        part.channels.push_back(
            {ChannelType::Y, {{0, 0}, {4, 0}, {12, 3 << 16}, {kFrames - 1, 0}}});
      a.parts.push_back(part);
    }
    bank.animations.push_back(a);
  }
  return bank;
}

struct Scene {
  ovix_bench::RecordingRenderer renderer;
  ovix_Texture__ref page;

  Scene() {
    page = ovix_GL::createTexture(256, 256, ovix_TextureFormat::kRgba);
    installAtlas();
    g_bank = bytesOf(ovix_bundle::writeAnimationBank(bigBank()));
    ovix_Animation::resourceOpener = &openBank;
  }
  ~Scene() {
    ovix_Animation::unload();
    ovix_SpriteSheet::sheets = nullptr;
  }

  // Eight 16 x 16 pictures on one 256 x 256 page.
  void installAtlas() {
    auto sheet = make<ovix_SpriteSheet>();
    sheet->name = strings::animationAtlasName;
    sheet->pageSizes = newShortArray(2);
    sheet->pageSizes->data[0] = sheet->pageSizes->data[1] = 256;
    sheet->framePages = newShortArray(8);
    sheet->frameRects = newShortArray(32);
    for (jint f = 0; f < 8; ++f) {
      jshort* r = sheet->frameRects->data + 4 * f;
      r[0] = static_cast<jshort>(16 * f);
      r[1] = 0;
      r[2] = r[3] = 16;
    }
    sheet->pageImages = make<ovix_Image__array>(1);
    sheet->loadedPages = newByteArray(1);
    auto image = make<ovix_Image>();
    image->set(0, 0, 256, 256, page);
    sheet->pageImages->data[0] = image;
    sheet->loadedPages->data[0] = 1;
    auto table = make<ovix_SpriteSheet__array>(1);
    table->data[0] = sheet;
    ovix_SpriteSheet::sheets = table;
  }
};

// Frames whose vertices were found already written for an earlier frame.
double sharedShare() {
  std::set<jint> starts;
  jint frames = 0, shared = 0;
  for (jint i = 0; i < ovix_Animation::getCount(); ++i) {
    auto a = ovix_Animation::get(i);
    for (jint f = 0; f < a->getFrameCount(); ++f, ++frames) {
      jint w = ovix_Animation::frameRecords->data[a->frameBase + 3 * f];
      if (w != 0 && !starts.insert(w).second) ++shared;
    }
  }
  return frames == 0 ? 0 : static_cast<double>(shared) / frames;
}

// Parsing, channel evaluation, transforms, checksums and the upload of the whole bank.
void BM_AnimationLoadAndBuild(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) ovix_Animation::load(false);
  state.counters["frames"] = kAnimations * kFrames;
  state.counters["shared_frame_share"] = sharedShare();
  state.counters["vertices"] = ovix_Animation::sharedVertexBuffer->count;
  state.counters["time_per_frame_built"] =
      benchmark::Counter(kAnimations * kFrames, benchmark::Counter::kIsIterationInvariantRate |
                                                    benchmark::Counter::kInvert);
}
BENCHMARK(BM_AnimationLoadAndBuild)->Unit(benchmark::kMillisecond);

// Every frame of every animation in turn, each under a new transform: one indexed draw.
void BM_AnimationDrawFrame(benchmark::State& state) {
  Scene scene;
  ovix_Animation::load(false);
  auto t = make<ovix_AffineFP>();
  jint n = 0;
  for (auto _ : state) {
    auto a = ovix_Animation::get((n / kFrames) % kAnimations);
    t->setTranslation((n & 511) << 16, (n & 255) << 16);
    a->drawFrame(n % kFrames, t);
    ++n;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["draws_per_frame"] =
      benchmark::Counter(static_cast<double>(scene.renderer.gl.total(ovix_test::GLCall::DrawElements)),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnimationDrawFrame);

}  // namespace
