// The one conversion of a content path (a resource, image or sound name from the engine)
// into the file-system path the platform opens. Each UTF-16 unit up to 0xFF becomes one
// byte, as the platform convention says; anything that would make the path name a file
// other than the one written is refused instead of truncated.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/Forward.h"

namespace ovix_platform {

// The content path, at most this long with its suffix and a terminating zero.
inline constexpr size_t kMaxContentPath = 1024;

// The bytes of `path` followed by `suffix`, placed in the configured resources folder
// when the path is relative. Nothing for a null path, a unit above 0xFF (its low byte
// could read as '/' or '.'), a NUL, a ".." component, or a path too long.
std::optional<std::string> contentFilePath(const java_lang_String__ref& path,
                                           std::string_view suffix);

}  // namespace ovix_platform
