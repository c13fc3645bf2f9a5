// The collision pass over 500 moving boxes of 8 to 64 pixels on a 1024 x 600 field,
// against the all-pairs test as the peer: every frame the boxes move, the grid finds
// the touching pairs, and the all-pairs test finds the same ones (checked every frame,
// outside the timing). The ratio counter is all-pairs time over grid time, measured in
// the same run over the same frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/core/EventSource.h"
#include "game/core/scene/CollisionGrid.h"

namespace {

constexpr int kBoxes = 500;
constexpr int kFieldWidth = 1024;
constexpr int kFieldHeight = 600;

using Pair = std::pair<int, int>;  // smaller index first

// Collects the pairs the grid reports; each pair once however many events it fires.
struct PairLog : ovix_EventListener {
  void handleEvent(jint, const java_lang_Object__ref& source, const java_lang_Object__ref& arg) override {
    const int a = static_cast<game_Behaviour*>(source.get())->drawId - 2;
    const int b = static_cast<game_Behaviour*>(arg.get())->drawId - 2;
    pairs.emplace_back(std::min(a, b), std::max(a, b));
  }
  std::vector<Pair> pairs;
};

struct Field {
  std::vector<game_Behaviour__ref> objects;
  std::vector<int> vx, vy;
  game_CollisionGrid__ref grid = make<game_CollisionGrid>();
  ovix_EventListener__ref log = make<PairLog>();

  Field() {
    std::mt19937 random(500);
    for (int i = 0; i < kBoxes; ++i) {
      auto o = make<game_Behaviour>();
      const jint w = 8 + static_cast<jint>(random() % 57), h = 8 + static_cast<jint>(random() % 57);
      o->minX = static_cast<jint>(random() % (kFieldWidth - w));
      o->minY = static_cast<jint>(random() % (kFieldHeight - h));
      o->maxX = o->minX + w;
      o->maxY = o->minY + h;
      o->collidable = 1;
      // Two categories; each reacts to the other and one of them to itself too.
      o->collisionBits = (i % 2 == 0) ? 0x00010003 : 0x00020001;
      o->drawId = i + 2;
      o->addListener(log);
      objects.push_back(o);
      vx.push_back(static_cast<int>(random() % 9) - 4);
      vy.push_back(static_cast<int>(random() % 9) - 4);
      grid->insert(o);
    }
  }

  void move() {
    for (int i = 0; i < kBoxes; ++i) {
      game_Behaviour& o = *objects[i];
      if (o.minX + vx[i] < 0 || o.maxX + vx[i] > kFieldWidth) vx[i] = -vx[i];
      if (o.minY + vy[i] < 0 || o.maxY + vy[i] > kFieldHeight) vy[i] = -vy[i];
      o.minX += vx[i];
      o.maxX += vx[i];
      o.minY += vy[i];
      o.maxY += vy[i];
    }
  }

  std::vector<Pair>& gridPairs() { return static_cast<PairLog*>(log.get())->pairs; }

  // The peer: every pair tested, with the grid's box and category rules.
  void allPairs(std::vector<Pair>& out) const {
    for (int i = 0; i < kBoxes; ++i) {
      const game_Behaviour& a = *objects[i];
      const uint32_t ab = static_cast<uint32_t>(a.collisionBits);
      for (int j = i + 1; j < kBoxes; ++j) {
        const game_Behaviour& b = *objects[j];
        if (!(b.minX < a.maxX && b.maxX > a.minX && b.minY < a.maxY && b.maxY > a.minY)) continue;
        const uint32_t bb = static_cast<uint32_t>(b.collisionBits);
        if (((ab >> 16) & bb) || ((bb >> 16) & ab)) out.emplace_back(i, j);
      }
    }
  }
};

std::vector<Pair> distinct(std::vector<Pair> v) {
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

void BM_GridPass500(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    field.move();
    field.gridPairs().clear();
    field.grid->collide();
    benchmark::DoNotOptimize(field.gridPairs().data());
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_GridPass500);

void BM_AllPairs500(benchmark::State& state) {
  Field field;
  std::vector<Pair> pairs;
  for (auto _ : state) {
    field.move();
    pairs.clear();
    field.allPairs(pairs);
    benchmark::DoNotOptimize(pairs.data());
  }
  state.SetItemsProcessed(state.iterations() * kBoxes);
}
BENCHMARK(BM_AllPairs500);

// Both over the same frames, timed apart; the ratio is the peer's time over the grid's.
void BM_GridAgainstAllPairs500(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Field field;
  std::vector<Pair> peer;
  Clock::duration gridTime{}, peerTime{};
  long frames = 0, contacts = 0;
  for (auto _ : state) {
    field.move();
    field.gridPairs().clear();
    const auto t0 = Clock::now();
    field.grid->collide();
    const auto t1 = Clock::now();
    peer.clear();
    field.allPairs(peer);
    const auto t2 = Clock::now();
    gridTime += t1 - t0;
    peerTime += t2 - t1;
    state.PauseTiming();
    if (distinct(field.gridPairs()) != peer) {
      state.SkipWithError("the grid and the all-pairs test found different pairs");
      break;
    }
    contacts += static_cast<long>(peer.size());
    ++frames;
    state.ResumeTiming();
  }
  const double g = std::chrono::duration<double, std::micro>(gridTime).count();
  const double p = std::chrono::duration<double, std::micro>(peerTime).count();
  if (frames > 0) {
    state.counters["grid_us"] = g / static_cast<double>(frames);
    state.counters["all_pairs_us"] = p / static_cast<double>(frames);
    state.counters["ratio"] = g > 0 ? p / g : 0;
    state.counters["pairs"] = static_cast<double>(contacts) / static_cast<double>(frames);
  }
}
BENCHMARK(BM_GridAgainstAllPairs500);

}  // namespace
