// The program's entry point on Linux. For now it starts the runtime (string constants,
// class objects, static initialisers) and reports what it did.
#include <cstdio>

#include "runtime/ClassRegistry.h"
#include "runtime/Natives.h"
#include "runtime/StringConstants.h"

int main() {
  initStringConstants();
  initClassRegistry();
  std::printf("runtime started: %zu string constants, %zu classes, %zu static initialisers run\n",
              ovix_rt::stringConstantCount(), ovix_rt::kClassCount,
              ovix_rt::initialisersRun().size());
  return 0;
}
