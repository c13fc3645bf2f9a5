// The JSON fuzz entry point: bytes become a text (modified UTF-8 when they decode as
// such, else one unit per byte), the text goes through the facade's parse, and a value
// it reads is written and read back, which must give the same tree. The libFuzzer
// program and the damaged-copies test both call it; the runtime must be started.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ovix_test {

enum class JsonFuzzOutcome {
  kRefused,      // the text does not read
  kNotWritable,  // it reads to a value the writer refuses (a Float beyond the float range)
  kRoundTrip,    // written and read back to the same tree
  kMismatch,     // written, but read back to another tree or not at all: a fault
};

JsonFuzzOutcome fuzzJsonOnce(const uint8_t* data, size_t size);

}  // namespace ovix_test
