// Fixed-point sine, two-argument arctangent and square root beside libm's float
// versions over the same inputs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/graphics/FP.h"

namespace {

constexpr int kCount = 4096;

// Angles over two turns, points around a circle of radius 100, and plain ints up to
// 2^24; each in 16.16 or int form and as floats.
struct Inputs {
  std::vector<jint> angles, ints;
  std::vector<std::pair<jint, jint>> points;
  std::vector<float> fAngles, fInts;
  std::vector<std::pair<float, float>> fPoints;
  Inputs() {
    for (int i = 0; i < kCount; ++i) {
      // Steps of 201 run from -411776 at i = 0 to 411319 at i = 4095, which is about -6.2832 to
      // 6.2761 in 16.16.
      jint a = -411776 + i * 201;
      angles.push_back(a);
      fAngles.push_back(ovix_FP::toFloat(a));
      double t = i * (2 * M_PI / kCount);
      // Multiplying by 65536 puts the radius of 100 into 16.16 form.
      jint x = static_cast<jint>(std::cos(t) * 100 * 65536);
      jint y = static_cast<jint>(std::sin(t) * 100 * 65536);
      // Pairs are stored as (y, x), so first and second match atan2's argument order in both
      // versions.
      points.emplace_back(y, x);
      fPoints.emplace_back(ovix_FP::toFloat(y), ovix_FP::toFloat(x));
      // The values run from 17 at i = 0 to 4095 * 4099 + 17 = 16785422 at i = 4095.
      jint n = i * 4099 + 17;
      ints.push_back(n);
      fInts.push_back(static_cast<float>(n));
    }
  }
};
const Inputs& inputs() {
  // The inputs are built once, on the first call, which happens before the timed loop.
  static const Inputs in;
  return in;
}

// Every iteration applies f to all 4096 inputs, so items processed is iterations times the input
// size.
template <class T, class F>
void over(benchmark::State& state, const std::vector<T>& in, F f) {
  for (auto _ : state) {
    for (const T& v : in) benchmark::DoNotOptimize(f(v));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}

void BM_FPSin(benchmark::State& s) { over(s, inputs().angles, [](jint a) { return ovix_FP::sin(a); }); }
void BM_LibmSinf(benchmark::State& s) { over(s, inputs().fAngles, [](float a) { return std::sin(a); }); }
void BM_FPAtan2(benchmark::State& s) {
  over(s, inputs().points, [](const auto& p) { return ovix_FP::atan2(p.first, p.second); });
}
void BM_LibmAtan2f(benchmark::State& s) {
  over(s, inputs().fPoints, [](const auto& p) { return std::atan2(p.first, p.second); });
}
void BM_FPSqrt(benchmark::State& s) { over(s, inputs().ints, [](jint n) { return ovix_FP::sqrt(n); }); }
void BM_LibmSqrtf(benchmark::State& s) { over(s, inputs().fInts, [](float n) { return std::sqrt(n); }); }

BENCHMARK(BM_FPSin);
BENCHMARK(BM_LibmSinf);
BENCHMARK(BM_FPAtan2);
BENCHMARK(BM_LibmAtan2f);
BENCHMARK(BM_FPSqrt);
BENCHMARK(BM_LibmSqrtf);

}  // namespace
