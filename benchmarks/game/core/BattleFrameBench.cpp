// One battle frame (the frame update, then the paint) of a versus battle on the demo
// bundle's first level, against the budget of a frame at 30 frames a second (33.3 ms):
// both avatars, a card line in the info panel, the notice and floating texts coming and
// going. The GL calls go to the product's null back end, so that what is measured is the
// battle's and the engine's side of a frame. "frame_us" is the time of a
// frame, "budget_ratio" that time over the budget. A second run has the slot machine
// spinning through every frame; a third times one decision of the computer player on a
// full board against the same budget; a fourth adds four troops a side that loose a
// volley every 60 frames: 16 shots in flight with their effects.
#include <benchmark/benchmark.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/GLBackend.h"
#include "game/core/GameObjects.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/ai/AiDecision.h"
#include "game/core/battle/BattleLayout.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "platform/linux/files/FilesConfig.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/RendererFixture.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr double kBudgetMicros = 1e6 / 30;

// The demo's content loaded as the game's loading steps load it, and its battle screen
// started in a versus battle whose two sides show their avatars.
void volley(const std::vector<game_Unit__ref>& units, int n);

struct DemoBattle {
  NullGLBackend gl;
  ovix_test::ScopedGLBackend backend{&gl};
  ovix_test::StartedRenderer renderer{kWidth, kHeight};
  game_BattleScreen__ref battle;
  // The troops of the board run, when placed.
  std::vector<game_Unit__ref> board;

  DemoBattle() {
    ovix_Display::virtualWidth = kWidth;
    ovix_Display::virtualHeight = kHeight;
    ovix_ObjectFactory::setCreator(&createGameObject);
    ovix_test::loadBundleContent(ovix_build::bundleDir);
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
    board.clear();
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
    volley(board, n);
    battle->update();
    battle->paint();
  }
};

// A copy of the demo's troop template of the side and type (entries 83-85 and 90-92),
// added to the battle and standing idle on the position; null without one.
game_Unit__ref placeTroop(const game_BattleScreen__ref& battle, jint side, jint type,
                          const game_LayoutPosition__ref& at) {
  const ovix_Loadable__ref source = game_Util::objectAt((side == 0 ? 82 : 89) + type);
  if (!isInstanceOf<game_Unit>(source) || !at) return nullptr;
  auto unit = ref_cast<game_Unit__ref>(source->clone());
  unit->template_ = source;
  battle->addEntity(unit);
  unit->placeAt(at, 1);
  unit->resetToIdle();
  return unit;
}

// Four troops a side (types 1, 2, 3 and 1 again) on level 0's board, standing idle.
std::vector<game_Unit__ref> placeBoard(const game_BattleScreen__ref& battle) {
  std::vector<game_Unit__ref> units;
  for (jint side = 0; side < 2; ++side) {
    for (jint type : {1, 2, 3, 1}) {
      game_Unit__ref unit = placeTroop(
          battle, side, type, game_BattleLayout::freePosition(battle->layouts->data[side], type));
      if (!unit) return {};
      units.push_back(unit);
    }
  }
  return units;
}

// Every 60 frames each unit fires two shots of 1 at the unit facing it (16 in all),
// whole again before each volley so that nobody dies.
void volley(const std::vector<game_Unit__ref>& units, int n) {
  if (units.empty() || n % 60 != 0) return;
  const size_t half = units.size() / 2;
  for (size_t i = 0; i < units.size(); ++i) {
    const game_Unit__ref& target = units[i < half ? i + half : i - half];
    units[i]->hp = units[i]->maxHp();
    for (jint k = 0; k < 2; ++k) units[i]->fireWeapon(target, 1, k * 20);
  }
}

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
  // A person's spin outside network battles: no stop timer, so the reels keep spinning.
  demo.battle->networked = false;
  demo.battle->side1->remote = false;
  demo.battle->state = game_BattleScreen::kSpinning;
  demo.battle->turnTimer = INT_MAX;
  if (machine->state != game_SlotMachine::kSpinning) {
    state.SkipWithError("the machine does not spin");
    return;
  }
  timeFrames(state, demo, frames);
  // 1 when the reels still spun after the last frame.
  state.counters["spinning"] = machine->state == game_SlotMachine::kSpinning ? 1 : 0;
}
BENCHMARK(BM_BattleFrameSpinningMachine);

// The same frame with eight troops on the board and their volleys in flight.
void BM_BattleFrameBoard(benchmark::State& state) {
  DemoBattle demo;
  if (!demo.battle) {
    state.SkipWithError("the demo bundle holds no battle that starts");
    return;
  }
  demo.board = placeBoard(demo.battle);
  if (demo.board.size() != 8) {
    state.SkipWithError("the demo's board takes no four troops a side");
    return;
  }
  timeFrames(state, demo, 0);
}
BENCHMARK(BM_BattleFrameBoard);

// One decision of the computer player with the demo's rules on a full board: besides the
// leaders, 13 units a side (the second and every list position), some hurt, some
// damaged. "decision_us" is the time of a decision, "budget_ratio" that time over the
// budget of a frame.
void BM_AiDecision(benchmark::State& state) {
  DemoBattle demo;
  if (!demo.battle || !demo.battle->ai) {
    state.SkipWithError("the demo bundle holds no battle with a computer player");
    return;
  }
  jint placed = 0;
  for (jint side = 0; side < 2; ++side) {
    const game_BattleLayout__ref& layout = demo.battle->layouts->data[side];
    placed += placeTroop(demo.battle, side, 1, game_BattleLayout::secondPosition(layout)) ? 1 : 0;
    for (jint i = 0; i < layout->positions->length; ++i) {
      const game_LayoutPosition__ref& at = layout->positions->data[i];
      placed += placeTroop(demo.battle, side, at->key, at) ? 1 : 0;
    }
  }
  if (placed != 26 || !demo.battle->leader0 || !demo.battle->leader1) {
    state.SkipWithError("the demo's board does not take its leaders and 13 units a side");
    return;
  }
  jint n = 0;
  for (jint side = 0; side < 2; ++side) {
    const game_BattleLayout__ref& layout = demo.battle->layouts->data[side];
    for (jint i = 0; i < layout->positions->length; ++i) {
      game_Unit* unit = layout->positions->data[i]->occupant.get();
      unit->hp -= unit->hp * (n % 5) / 6;
      unit->damaged = n % 7 == 3;
      unit->level = n % 4;
      ++n;
    }
  }
  game_AiDecision::deciding = 1;
  const game_AiDecision__ref ai = demo.battle->ai;
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  int decisions = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ai->decide();
    total += Clock::now() - t0;
    ++decisions;
    benchmark::DoNotOptimize(ai->choice);
  }
  const double micros = std::chrono::duration<double, std::micro>(total).count() / decisions;
  state.counters["decision_us"] = micros;
  state.counters["budget_ratio"] = micros / kBudgetMicros;
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AiDecision);

}  // namespace
