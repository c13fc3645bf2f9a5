/*
 * Routes the file back-end accessors through one slot typed with the null back end, and gives the
 * null back end its resource open, which returns null every time.
 */
#include "engine/core/FilesBackend.h"

#include "engine/core/BackendSlot.h"
#include "runtime/Array.h"

namespace {
constinit BackendSlot<FilesBackend, NullFilesBackend> g_filesSlot;
}  // namespace

FilesBackend& filesBackend() { return g_filesSlot.get(); }
FilesBackend* setFilesBackend(FilesBackend* backend) { return g_filesSlot.install(backend); }

byte__array__ref NullFilesBackend::openResource(const java_lang_String__ref&, std::string*,
                                                std::string* why) {
  // A caller that passes a reason buffer learns why nothing opened; the file buffer is left
  // untouched.
  if (why) *why = "no files";
  return nullptr;
}
