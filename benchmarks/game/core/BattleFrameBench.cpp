// One battle frame (the frame update, then the paint) of a versus battle on the demo
// bundle's first level, against the budget of a frame at 30 frames a second (33.3 ms):
// both avatars, a card line in the info panel, the notice and floating texts coming and
// going. The GL calls go to the product's null back end, so that what is measured is the
// battle's and the engine's side of a frame. "frame_us" is the time of a
// frame, "budget_ratio" that time over the budget. A second run has the slot machine
// spinning through every frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/GLBackend.h"
#include "game/core/GameObjects.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/data/Player.h"
#include "platform/linux/files/FilesConfig.h"
#include "tests/support/RendererFixture.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr double kBudgetMicros = 1e6 / 30;

// The demo's content loaded as the game's loading steps load it, and its battle screen
// started in a versus battle whose two sides show their avatars.
struct DemoBattle {
  NullGLBackend gl;
  ovix_test::ScopedGLBackend backend{&gl};
  ovix_test::StartedRenderer renderer{kWidth, kHeight};
  game_BattleScreen__ref battle;

  DemoBattle() {
    ovix_Display::virtualWidth = kWidth;
    ovix_Display::virtualHeight = kHeight;
    ovix_ObjectFactory::setCreator(&createGameObject);
    ovix_test::loadBundleContent(OVIX_BUNDLE_DIR);
    battle = game_BattleScreen::instance.ref();
    if (!battle) return;
    battle->side0->avatar = battle->side1->avatar = 1;
    battle->side1->remote = true;
    battle->networked = true;
    if (!battle->start(game_BattleScreen::kVersusBattle, 0)) {
      battle = nullptr;
      return;
    }
    battle->infoLines->itemAt(0)->set(1, strings::leaveBattleText, strings::surrenderText, 1, 40,
                                      2, 9);
    battle->infoLines->setCount(1);
  }

  ~DemoBattle() {
    battle = nullptr;
    game_BattleScreen::instance = nullptr;
    game_BattleScreen::clearLayers();
    ovix_test::releaseBundleContent();
    ovix_platform::filesConfig().resourcesFolder.clear();
  }

  // A floating text every fourth frame (the list keeps at most eight), the notice every
  // 40th: the battle's texts come and go as they do in play.
  void frame(int n) {
    if (n % 4 == 0) {
      battle->showFloatingString((100 + 40 * (n % 16)) << 16, 300 << 16, strings::multiplierLetter,
                                 0xFFFFFF, 10);
    }
    if (n % 40 == 0) battle->showNotice(strings::surrenderText, 20);
    battle->update();
    battle->paint();
  }
};

// Times the benchmark's frames, numbered on from `frames`.
void timeFrames(benchmark::State& state, DemoBattle& demo, int frames) {
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  int timed = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    demo.frame(frames++);
    total += Clock::now() - t0;
    ++timed;
  }
  const double micros = std::chrono::duration<double, std::micro>(total).count() / timed;
  state.counters["frame_us"] = micros;
  state.counters["budget_ratio"] = micros / kBudgetMicros;
  state.SetItemsProcessed(state.iterations());
}

void BM_BattleFrame(benchmark::State& state) {
  DemoBattle demo;
  if (!demo.battle) {
    state.SkipWithError("the demo bundle holds no battle that starts");
    return;
  }
  timeFrames(state, demo, 0);
}
BENCHMARK(BM_BattleFrame);

// The same frame with the slot machine slid in over side 0 and its reels spinning: the
// body, the clipped reels, the glass, the lit button and the prompt drawn every frame.
void BM_BattleFrameSpinningMachine(benchmark::State& state) {
  DemoBattle demo;
  if (!demo.battle) {
    state.SkipWithError("the demo bundle holds no battle that starts");
    return;
  }
  const game_SlotMachine__ref machine = demo.battle->slotMachine;
  machine->setSide(0);
  machine->setMode(1);
  machine->start(demo.battle->side0);
  int frames = 0;
  while (machine->state != game_SlotMachine::kReady && frames < 100) demo.frame(frames++);
  machine->spin(0);
  if (machine->state != game_SlotMachine::kSpinning) {
    state.SkipWithError("the machine does not spin");
    return;
  }
  timeFrames(state, demo, frames);
  // 1 when the reels still spun after the last frame.
  state.counters["spinning"] = machine->state == game_SlotMachine::kSpinning ? 1 : 0;
}
BENCHMARK(BM_BattleFrameSpinningMachine);

}  // namespace
