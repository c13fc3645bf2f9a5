// Damaged copies of outside data, for the tests that a loader refuses or survives them:
// each copy has a few random edits (a byte replaced, raised by one, set to 0xFF, or the
// copy cut short there), and the sanitizers watch every load.
#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "tests/support/Bytes.h"

namespace ovix_test {

// A copy of `original` with one to four edits; may be empty when a cut falls on byte 0.
Bytes damagedCopy(const Bytes& original, std::mt19937& random);

// Hands damaged copies of `original` to `load`, which returns true when the copy loaded
// (after using what it loaded) and false, or throws a RuntimeException, when it refused
// it. 200 copies, or $OVIX_MUTATIONS for a longer search by hand, within a bound of the
// thread's processor time; empty copies are skipped. The test fails when no copy loads: a
// loop in which every copy is refused (by a checksum, say) would test the refusal alone.
// Returns the copies that loaded.
int loadDamagedCopies(const Bytes& original, uint32_t seed,
                      const std::function<bool(const Bytes&)>& load);

}  // namespace ovix_test
