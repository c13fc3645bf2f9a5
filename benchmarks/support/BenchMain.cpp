// The shared main of benchmark programs: starts the runtime as the platform does
// (string constants, then the class registry with the initialisers of the libraries
// the program links), then runs the benchmarks. A benchmark that ends with an error (a
// peer whose result differs from ours, a peer that is missing) makes the program exit
// with 1, so that a run in CI fails on it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <vector>

#include "benchmarks/support/BenchMain.h"
#include "runtime/ClassRegistry.h"
#include "runtime/StringConstants.h"

namespace ovix_bench {
std::vector<void (*)()>& startupHooks() {
  static std::vector<void (*)()> hooks;
  return hooks;
}

void settleAllocator() {
  // Any mallopt call merges the freed small blocks first; this one sets the largest block
  // kept aside unmerged to its default (64 * sizeof(size_t) / 4), so nothing else changes.
  mallopt(M_MXFAST, 64 * sizeof(size_t) / 4);
}
}  // namespace ovix_bench

namespace {

using Run = benchmark::BenchmarkReporter::Run;

// The library's later versions replaced the flag with a kind of skip.
template <class R>
bool endedWithError(const R& run) {
  if constexpr (requires { run.error_occurred; }) {
    return run.error_occurred;
  } else {
    return run.skipped == decltype(run.skipped)::SkippedWithError;
  }
}

// Passes everything to the reporter that the flags choose, noting errors on the way.
class ErrorNotingReporter final : public benchmark::BenchmarkReporter {
 public:
  ErrorNotingReporter() : inner_(benchmark::CreateDefaultDisplayReporter()) {}

  bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failed = failed || endedWithError(run);
    inner_->ReportRuns(runs);
  }
  void Finalize() override { inner_->Finalize(); }

  bool failed = false;

 private:
  std::unique_ptr<benchmark::BenchmarkReporter> inner_;
};

}  // namespace

int main(int argc, char** argv) {
  for (auto hook : ovix_bench::startupHooks()) hook();
  initStringConstants();
  initClassRegistry();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorNotingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.failed ? 1 : 0;
}
