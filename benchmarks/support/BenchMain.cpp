// The shared main of benchmark programs: starts the runtime as the platform does
// (string constants, then the class registry with the initialisers of the libraries
// the program links), then runs the benchmarks.
#include <benchmark/benchmark.h>

#include "benchmarks/support/BenchMain.h"
#include "runtime/ClassRegistry.h"
#include "runtime/StringConstants.h"

namespace ovix_bench {
std::vector<void (*)()>& startupHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}
}  // namespace ovix_bench

int main(int argc, char** argv) {
  for (auto hook : ovix_bench::startupHooks()) hook();
  initStringConstants();
  initClassRegistry();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
