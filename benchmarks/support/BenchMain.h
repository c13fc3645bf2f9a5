// The shared parts of benchmark programs: start-up hooks (a library's benchmarks register
// its static initialisers here so that the shared main hands them to the class
// registry), and the timing of ours beside a named peer.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace ovix_bench {
std::vector<void (*)()>& startupHooks();

struct StartupHook {
  explicit StartupHook(void (*hook)()) { startupHooks().push_back(hook); }
};

// Does the allocator's deferred work on the blocks freed so far: glibc merges freed small
// blocks only when a large one is later asked for or given back, by whichever code that
// is. Each side of a pair settles what it freed within its own time, so that neither
// pays for the other's (a peer that never asks for a large block would otherwise leave
// all of its merging to ours).
void settleAllocator();

// Times ours and a named peer back to back in every iteration, each with the allocator
// settled after it, and reports both times in microseconds ("ours_us", "<peer>_us") and
// the ratio of ours to the peer's ("ours/<peer>"); `bytes` per side counts towards the
// throughput.
template <class Ours, class Theirs>
void runPair(benchmark::State& state, const std::string& peer, Ours ours, Theirs theirs,
             int64_t bytes = 0) {
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTotal{}, theirsTotal{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours();
    settleAllocator();
    const auto t1 = Clock::now();
    theirs();
    settleAllocator();
    const auto t2 = Clock::now();
    oursTotal += t1 - t0;
    theirsTotal += t2 - t1;
  }
  const double n = static_cast<double>(state.iterations());
  const auto us = [n](Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count() / n;
  };
  state.counters["ours_us"] = us(oursTotal);
  state.counters[peer + "_us"] = us(theirsTotal);
  state.counters["ours/" + peer] = us(oursTotal) / us(theirsTotal);
  if (bytes > 0) state.SetBytesProcessed(state.iterations() * bytes * 2);
}

}  // namespace ovix_bench
