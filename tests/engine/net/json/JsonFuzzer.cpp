// The libFuzzer program of the JSON reader and writer (built with -DOVIX_FUZZ=ON and
// clang): a text that reads but does not come back the same after writing stops the
// run, and the sanitizers watch every read.
#include <cstdlib>

#include "engine/core/EngineCore.h"
#include "engine/net/EngineNet.h"
#include "runtime/ClassRegistry.h"
#include "runtime/StringConstants.h"
#include "tests/engine/net/json/JsonFuzzEntry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  registerEngineCoreClasses();
  registerEngineNetClasses();
  initStringConstants();
  initClassRegistry();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (ovix_test::fuzzJsonOnce(data, size) == ovix_test::JsonFuzzOutcome::kMismatch) std::abort();
  return 0;
}
