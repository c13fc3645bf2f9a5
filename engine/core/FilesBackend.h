// The seam beneath the file natives: content paths (resources, images, sounds) turned
// into files, and packed resources unpacked (the record files have a seam of their own,
// RecordBackend.h). The platform installs its back end at start-up; the null back end
// has no files, so nothing opens.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/Forward.h"

class FilesBackend {
 public:
  virtual ~FilesBackend() = default;

  // The file that a content path names, with `suffix` appended; nothing when the path is
  // refused (a character the platform's file names cannot hold, a parent component, too
  // long) or there are no files.
  virtual std::optional<std::string> contentFilePath(const java_lang_String__ref& path,
                                                     std::string_view suffix) = 0;
  // The unpacked bytes of the packed resource file of a content path; null when the path
  // is refused or the file is missing, unreadable or damaged. `file`, when given,
  // receives the file's path (for messages); `why`, on a failure, "<file>: <reason>".
  virtual byte__array__ref openResource(const java_lang_String__ref& path, std::string* file,
                                        std::string* why) = 0;
};

class NullFilesBackend final : public FilesBackend {
 public:
  std::optional<std::string> contentFilePath(const java_lang_String__ref&,
                                             std::string_view) override {
    return std::nullopt;
  }
  byte__array__ref openResource(const java_lang_String__ref& path, std::string* file,
                                std::string* why) override;
};

// The back end in use.
FilesBackend& filesBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
FilesBackend* setFilesBackend(FilesBackend* backend);
