#include "platform/linux/files/RecordFiles.h"

#include <cstdint>
#include <cstring>

#include "platform/linux/files/FileIO.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Array.h"

namespace ovix_platform {
std::string recordFileName(jint record) { return "RMS" + std::to_string(record); }
}  // namespace ovix_platform

byte__array__ref nativeRecordStoreLoad(jint record) {
  std::string folder = ovix_platform::documentsFolder();
  if (folder.empty()) return nullptr;
  auto bytes = ovix_platform::readWholeFile(folder + "/" + ovix_platform::recordFileName(record));
  if (!bytes || bytes->empty()) return nullptr;
  byte__array__ref out = newByteArray(static_cast<jint>(bytes->size()));
  std::memcpy(out->data, bytes->data(), bytes->size());
  return out;
}

bool nativeRecordStoreSave(jint record, const byte__array__ref& bytes, jint offset, jint length) {
  if (!bytes || offset < 0 || length < 0 || int64_t{offset} + length > bytes->length) return false;
  std::string folder = ovix_platform::documentsFolder();
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data) + (length > 0 ? offset : 0);
  return ovix_platform::replaceFile(folder, ovix_platform::recordFileName(record),
                                    length > 0 ? data : nullptr, static_cast<size_t>(length));
}
