#include "engine/core/FilesBackend.h"

#include "engine/core/BackendSlot.h"
#include "runtime/Array.h"

namespace {
constinit BackendSlot<FilesBackend, NullFilesBackend> g_slot;
}  // namespace

FilesBackend& filesBackend() { return g_slot.get(); }
FilesBackend* setFilesBackend(FilesBackend* backend) { return g_slot.install(backend); }

byte__array__ref NullFilesBackend::openResource(const java_lang_String__ref&, std::string*,
                                                std::string* why) {
  if (why) *why = "no files";
  return nullptr;
}
