/*
 * Adapts the Linux file helpers to the engine's files back end: both overrides forward to the free
 * functions, and installFilesBackend registers one back-end object and the record back end.
 */
#include "platform/linux/files/LinuxFiles.h"

#include "platform/linux/files/ContentPath.h"
#include "platform/linux/files/PackedResource.h"
#include "platform/linux/files/RecordFiles.h"
#include "runtime/Array.h"

namespace ovix_platform {

std::optional<std::string> LinuxFilesBackend::contentFilePath(const java_lang_String__ref& path,
                                                              std::string_view suffix) {
  return ovix_platform::contentFilePath(path, suffix);
}

byte__array__ref LinuxFilesBackend::openResource(const java_lang_String__ref& path,
                                                 std::string* file, std::string* why) {
  return openResourceBytes(path, file, why);
}

void installFilesBackend() {
  // The function-local static makes repeated installs reuse the same object.
  static LinuxFilesBackend* backend = new LinuxFilesBackend();  // kept for the process
  setFilesBackend(backend);
  setRecordBackend(&linuxRecordBackend());
}

}  // namespace ovix_platform
