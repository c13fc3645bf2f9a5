// Packed resources: the content files of the bundle, a small header and a zlib stream
// (engine/core/ResourceFormat.h), unpacked whole into a new byte array. The files back
// end hands the result to the engine's nativeOpenResource, which wraps it in a data
// reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/Forward.h"

namespace ovix_platform {

// The unpacked bytes of a packed resource held in memory; null when the length is below
// 9, the magic is wrong, the stated size is above kMaxUnpackedSize, or the stream does
// not end with exactly the stated size (an error, a short stream, more or fewer bytes,
// a bad Adler-32). `why`, when given, then says which.
byte__array__ref unpackResource(const uint8_t* bytes, size_t length, std::string* why = nullptr);

// Reads and unpacks the resource file of a content path (the path plus ".rsc"); null
// when the path is refused, the file cannot be read whole, or it fails to unpack.
// `file` receives the file's path, for messages; `why`, on a failure, "<file>: <reason>".
byte__array__ref openResourceBytes(const java_lang_String__ref& path, std::string* file = nullptr,
                                   std::string* why = nullptr);

}  // namespace ovix_platform
