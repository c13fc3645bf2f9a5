/*
 * Makes damaged copies of a byte vector and runs each through a loader. One seeded mt19937 picks
 * both the number of edits and each one, so a seed gives the same copies on every run. A refusal,
 * whether false or a thrown RuntimeException, is counted apart from a load, and the test fails
 * when nothing loaded.
 */
#include "tests/support/DamagedCopies.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/Exceptions.h"
#include "tests/support/ThreadTime.h"

namespace ovix_test {

Bytes damagedCopy(const Bytes& original, std::mt19937& random) {
  Bytes copy = original;
  // From 1 to 4 edits.
  const int edits = 1 + static_cast<int>(random() % 4);
  for (int e = 0; e < edits && !copy.empty(); ++e) {
    const size_t at = random() % copy.size();
    switch (random() % 4) {
      case 0: copy[at] = static_cast<uint8_t>(random()); break;
      case 1: copy[at] = static_cast<uint8_t>(copy[at] + 1); break;
      case 2: copy[at] = 0xFF; break;
      // A cut keeps bytes before `at`. Later edits pick positions in the shorter copy, and the
      // loop stops once the copy is empty.
      default: copy.resize(at); break;
    }
  }
  return copy;
}

int loadDamagedCopies(const Bytes& original, uint32_t seed,
                      const std::function<bool(const Bytes&)>& load) {
  const char* env = std::getenv("OVIX_MUTATIONS");
  // A value that is not a number reads as 0 rounds, which then fails the check below.
  const int rounds = env ? std::atoi(env) : 200;
  // Bounded in this thread's processor time, which a busy machine does not take away.
  const int64_t deadline = threadMillis() + (env ? 3'600'000 : 60'000);
  std::mt19937 random(seed);
  int tried = 0;
  int loaded = 0;
  for (; tried < rounds && threadMillis() < deadline; ++tried) {
    const Bytes copy = damagedCopy(original, random);
    if (copy.empty()) continue;
    try {
      if (load(copy)) ++loaded;
    } catch (const java_lang_RuntimeException__ref&) {
    }
  }
  testing::Test::RecordProperty("loaded", loaded);
  if (env) std::printf("loaded %d of %d damaged copies\n", loaded, tried);
  EXPECT_GT(loaded, 0) << "none of " << tried << " damaged copies loaded";
  return loaded;
}

}  // namespace ovix_test
