// The native that opens a packed resource as a data reader, over the files back end in
// use (FilesBackend.h).
#pragma once

#include "engine/core/Forward.h"

// A reader over the unpacked bytes of the resource file path + ".rsc" (offset 0, the
// unpacked size as limit, the file's path as its source), with one count; null when the
// path is refused, the file is missing or unreadable, or it fails to unpack.
ovix_DataReader__ref nativeOpenResource(const java_lang_String__ref& path);

// For a loader whose resource did not open: the file and why it cannot be read
// ("…/data.rsc: No such file or directory").
java_lang_String__ref nativeResourceProblem(const java_lang_String__ref& path);
// The same as the message of an IllegalStateException.
[[noreturn]] void nativeThrowResourceUnavailable(const java_lang_String__ref& path);
