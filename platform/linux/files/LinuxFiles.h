// The files back end of Linux: content paths in the configured resources folder
// (ContentPath.h) and packed resources unpacked with zlib (PackedResource.h).
#pragma once

#include "engine/core/FilesBackend.h"

namespace ovix_platform {

class LinuxFilesBackend final : public FilesBackend {
 public:
  std::optional<std::string> contentFilePath(const java_lang_String__ref& path,
                                             std::string_view suffix) override;
  byte__array__ref openResource(const java_lang_String__ref& path, std::string* file,
                                std::string* why) override;
};

// Installs the process's one Linux files back end as the engine's, and the record back
// end of RecordFiles.h.
void installFilesBackend();

}  // namespace ovix_platform
