// Whole-file reading and the safe replacement of files that must not be lost (records,
// settings): a temporary file in the same folder, written, flushed, synced and renamed
// over the old one, so a crash or a full disk leaves either the old or the new file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ovix_platform {

// Files larger than this are not read: every reader hands the bytes on in arrays whose
// length is a signed 32-bit number.
inline constexpr uint64_t kMaxWholeFile = 0x7FFFFFFF;

// The whole contents of a regular file; nothing when it cannot be opened, is not a
// regular file, is too large, or yields fewer bytes than its size. `why`, when given,
// then says which.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path,
                                                  std::string* why = nullptr);

// Replaces folder/name with `size` bytes (size 0 writes an empty file), mode 0600. False
// on any failure, which is logged; the previous file is then left as it was.
bool replaceFile(const std::string& folder, const std::string& name, const uint8_t* data,
                 size_t size);

// Removes the temporary files that replaceFile of folder/name left when the process died
// before its rename; answers how many it removed. Only when no replacement of that name
// is under way: a running one would lose its temporary file.
int removeStaleTemporaries(const std::string& folder, const std::string& name);

}  // namespace ovix_platform
