// Packed resources: the content files of the bundle, a small header and a zlib stream
// (ResourceFormat.h), unpacked whole into a new byte array. The engine's
// nativeOpenResource wraps the result in a data reader.
#pragma once

#include <cstddef>
#include <cstdint>

#include "runtime/Forward.h"

namespace ovix_platform {

// The unpacked bytes of a packed resource held in memory; null when the length is below
// 9, the magic is wrong, the stated size is above kMaxUnpackedSize, or the stream does
// not end with exactly the stated size (an error, a short stream, more or fewer bytes,
// a bad Adler-32).
byte__array__ref unpackResource(const uint8_t* bytes, size_t length);

// Reads and unpacks the resource file of a content path (the path plus ".rsc"); null
// when the path is refused, the file cannot be read whole, or it fails to unpack.
byte__array__ref openResourceBytes(const java_lang_String__ref& path);

}  // namespace ovix_platform
