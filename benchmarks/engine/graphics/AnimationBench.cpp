// The animation bank at scale: loading and building the meshes of a bank of 200
// animations x 20 frames x 16 parts, and drawing every frame on the null GL back end.
// Held poses, cycles that return to their start and repeated animations give shared
// frames; the share is reported with the build.
#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/System.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBackend.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/RendererFixture.h"
#include "tools/bundle/AnimationBank.h"

namespace {

constexpr int kAnimations = 200;
constexpr int kFrames = 20;
constexpr int kParts = 16;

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

// The renderer on the null back end, eight 16 x 16 pictures on one 256 x 256 atlas page,
// and the big bank as the next load's resource.
struct Scene {
  NullGLBackend gl;
  ovix_test::ScopedGLBackend backend{&gl};
  ovix_test::StartedRenderer renderer{960, 540};

  Scene() {
    std::vector<ovix_test::AtlasFrame> frames;
    for (int f = 0; f < 8; ++f) frames.push_back({0, 16 * f, 0, 16, 16});
    ovix_test::installAnimationAtlas(frames, {{256, 256}},
                                     ovix_GL::createTexture(256, 256, ovix_TextureFormat::kRgba));
    ovix_test::setAnimationBank(ovix_bundle::writeAnimationBank(bigBank()));
  }
  ~Scene() { ovix_test::clearAnimationBank(); }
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
      benchmark::Counter(static_cast<double>(scene.gl.draws()),
                         benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_AnimationDrawFrame);

}  // namespace
