// Whole-file reading and the safe replacement of files that must not be lost (records,
// settings): a temporary file in the same folder, written, flushed, synced and renamed
// over the old one, so a crash or a full disk leaves either the old or the new file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
// on any failure, which is logged; the previous file is then left as it was. The
// temporary file is locked (flock) from its creation to its rename.
bool replaceFile(const std::string& folder, const std::string& name, const uint8_t* data,
                 size_t size);

// Where the file system takes no flock, a temporary file of replaceFile counts as one a
// dead process left once it was last written this long ago: two runs of the game may
// share a documents folder, and a replacement writes a few kilobytes and syncs them well
// within this.
inline constexpr int64_t kStaleTemporarySeconds = 120;

// The name whose replacement made the folder entry `entry` ("." + name + "." + the six
// letters or digits of mkostemp); empty when `entry` is no such temporary file.
std::string_view temporaryTarget(std::string_view entry);

// Removes the folder's temporary files of replaceFile, for the names `isOwn` accepts, that
// no replacement holds (another run of the game may be writing one): those a process
// left that died before its rename. Answers how many it removed; a failure is logged.
int removeStaleTemporariesIf(const std::string& folder,
                             const std::function<bool(std::string_view)>& isOwn);
// The same for the temporary files of folder/name alone.
int removeStaleTemporaries(const std::string& folder, const std::string& name);

}  // namespace ovix_platform
