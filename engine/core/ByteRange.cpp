/*
 * The out-of-line throw behind every failed byte_range check.
 */
#include "engine/core/ByteRange.h"

#include "runtime/Exceptions.h"

namespace byte_range {

void fail() { throwNew<java_lang_RuntimeException>(); }

}  // namespace byte_range
