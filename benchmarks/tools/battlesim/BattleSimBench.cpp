// Whole computer-against-computer battles on the demo bundle's first level, one per
// iteration from seeds 0, 1, 2, ..., against the goal of 100 battles a second on one
// core ("goal_ratio" = the goal's time over ours: above 1 meets it), with the frames a
// battle takes; and the frames of demo battles painted on the null GL back end, update
// and paint, mean and worst, against the 33.3 ms budget of a frame ("mean_budget_ratio",
// "worst_budget_ratio": below 1 fits; the goal is 0.03).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "tests/support/BuildPaths.h"
#include "tools/battlesim/BattleSim.h"

namespace {

constexpr double kGoalBattlesPerSecond = 100;
constexpr double kFrameBudgetMicros = 1e6 / 30;

bool booted(benchmark::State& state) {
  std::string error;
  if (ovix_battlesim::boot(ovix_build::bundleDir, error)) return true;
  state.SkipWithError(error.c_str());
  return false;
}

void BM_WholeBattles(benchmark::State& state) {
  if (!booted(state)) return;
  using Clock = std::chrono::steady_clock;
  Clock::duration total{};
  int64_t seed = 0;
  int64_t frames = 0;
  int unfinished = 0;
  for (auto _ : state) {
    ovix_battlesim::PlayOptions play;
    play.seed = seed++;
    const auto t0 = Clock::now();
    const ovix_battlesim::BattleResult r = ovix_battlesim::play(play);
    total += Clock::now() - t0;
    frames += r.frames;
    if (!r.over()) ++unfinished;
  }
  if (unfinished > 0) {
    state.SkipWithError((std::to_string(unfinished) + " battles not over within the cap").c_str());
    return;
  }
  const double seconds = std::chrono::duration<double>(total).count();
  const double perSecond = static_cast<double>(seed) / seconds;
  state.counters["battles_per_s"] = perSecond;
  state.counters["goal_ratio"] = perSecond / kGoalBattlesPerSecond;
  state.counters["frames_per_battle"] = static_cast<double>(frames) / static_cast<double>(seed);
}
BENCHMARK(BM_WholeBattles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PaintedBattleFrames(benchmark::State& state) {
  if (!booted(state)) return;
  using Clock = std::chrono::steady_clock;
  double sumMicros = 0;
  double worstMicros = 0;
  int64_t frames = 0;
  int64_t seed = 0;
  for (auto _ : state) {
    ovix_battlesim::PlayOptions play;
    play.seed = seed++;
    play.paint = true;
    Clock::time_point started;
    play.beforeFrame = [&] { started = Clock::now(); };
    play.afterFrame = [&](game_BattleScreen&, int) {
      const double micros =
          std::chrono::duration<double, std::micro>(Clock::now() - started).count();
      sumMicros += micros;
      worstMicros = std::max(worstMicros, micros);
      ++frames;
    };
    ovix_battlesim::play(play);
  }
  if (frames == 0) return;
  const double mean = sumMicros / static_cast<double>(frames);
  state.counters["frame_mean_us"] = mean;
  state.counters["frame_worst_us"] = worstMicros;
  state.counters["mean_budget_ratio"] = mean / kFrameBudgetMicros;
  state.counters["worst_budget_ratio"] = worstMicros / kFrameBudgetMicros;
  state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_PaintedBattleFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
