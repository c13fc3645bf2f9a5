// 1.0 in the 16.16 fixed point of the engine's and the game's numbers, for the tests
// that write fixed-point values.
#pragma once

#include "runtime/Forward.h"

namespace ovix_test {

inline constexpr jint kOne = 0x10000;

}  // namespace ovix_test
