// A scroll view of 200 label rows: its layout, and one frame's update and paint, each
// reported as a share of the 33 ms frame. The renderer runs on the product's null GL back
// end (names and bindings kept, nothing drawn) and the labels on the tests' fixed-advance font, so what is measured is the toolkit's own
// work and the engine's side of its draws.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Rect.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Style.h"
#include "runtime/String.h"
#include "tests/support/FakeFont.h"
#include "engine/graphics/GLBackend.h"
#include "tests/support/RendererFixture.h"

namespace {

constexpr int kRows = 200;
constexpr double kFrameSeconds = 0.033;

struct Scene {
  NullGLBackend gl;
  ovix_test::ScopedGLBackend backend{&gl};
  ovix_test::StartedRenderer renderer{960, 540};
  ovix_ScrollView__ref view;
  ovix_Rect__ref size = make<ovix_Rect>();

  Scene() {
    ovix_Display::screenWidth = ovix_Display::virtualWidth = 960;
    ovix_Display::screenHeight = ovix_Display::virtualHeight = 540;
    ovix_Display::gameTime = 100000;  // no row shows a press highlight
    ovix_Graphics2D::clinit();
    ovix_Graphics2D::init();
    auto font = make<ovix_test::FakeFont>();
    view = make<ovix_ScrollView>();
    auto rowStyle = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kTop);
    rowStyle->setPadding2(4, 12);
    for (int i = 0; i < kRows; ++i) {
      auto label = make<ovix_Label>();
      label->setStyle(rowStyle);
      label->setTextAndFont(java_lang_String::valueOfInt(i)->concat(jstr(u" row of the list")), font);
      view->add(label);
    }
    layout();
    ovix_System::runPosted();
  }
  void layout() {
    view->getPreferredSize(size, 960, 540);
    view->setBounds(0, 0, 960, 540);
  }
};

// Runs the body once per iteration and reports its mean wall time as a percentage of
// the 33 ms frame.
template <class Body>
void runAsFrameShare(benchmark::State& state, Body body) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) body();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  const double perIteration = elapsed.count() / static_cast<double>(state.iterations());
  state.counters["percent_of_33ms_frame"] = 100.0 * perIteration / kFrameSeconds;
}

void BM_ScrollViewLayout(benchmark::State& state) {
  Scene scene;
  runAsFrameShare(state, [&] { scene.layout(); });
}
BENCHMARK(BM_ScrollViewLayout);

// A glide in progress, so that the offset moves every frame.
void BM_ScrollViewUpdate(benchmark::State& state) {
  Scene scene;
  runAsFrameShare(state, [&] {
    if (scene.view->velocity == 0) {
      scene.view->scrollOffset = 0;
      scene.view->fling(-40);
    }
    scene.view->update();
  });
}
BENCHMARK(BM_ScrollViewUpdate);

// The rows on screen (27 of 200), the clip and the scroll bar.
void BM_ScrollViewPaint(benchmark::State& state) {
  Scene scene;
  scene.view->fling(4);
  runAsFrameShare(state, [&] { scene.view->paint(); });
}
BENCHMARK(BM_ScrollViewPaint);

}  // namespace
