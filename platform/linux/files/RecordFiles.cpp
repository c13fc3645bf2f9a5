/*
 * Maps record numbers to files in the documents folder, named by the prefix and the decimal
 * number, and gives the record back-end interface its Linux implementation. Each override forwards
 * to the matching free function. Loading removes leftover temporaries of the name before reading,
 * saving goes through replaceFile, and digests use the local Md5 routines.
 */
#include "platform/linux/files/RecordFiles.h"

#include "platform/linux/files/FileIO.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/Md5.h"

namespace ovix_platform {

std::string recordFileName(int32_t record) {
  // Record 7 gives "RMS7"; a negative number keeps the minus sign that std::to_string writes.
  return std::string(kRecordFilePrefix) + std::to_string(record);
}

std::optional<std::vector<uint8_t>> loadRecordFile(int32_t record) {
  std::string folder = documentsFolder();
  // No documents folder means no record, the same result as a missing file.
  if (folder.empty()) return std::nullopt;
  const std::string name = recordFileName(record);
  removeStaleTemporaries(folder, name);
  return readWholeFile(folder + "/" + name);
}

bool saveRecordFile(int32_t record, const uint8_t* bytes, size_t length) {
  return replaceFile(documentsFolder(), recordFileName(record), bytes, length);
}

std::string setAsideRecordFile(int32_t record, std::string_view why) {
  const std::string name = recordFileName(record);
  return setAsideDocumentsFile(name, "record " + name, why);
}

std::optional<std::vector<uint8_t>> LinuxRecordBackend::loadRecord(int32_t record) {
  return loadRecordFile(record);
}

bool LinuxRecordBackend::saveRecord(int32_t record, const uint8_t* bytes, size_t length) {
  return saveRecordFile(record, bytes, length);
}

void LinuxRecordBackend::setAsideRecord(int32_t record, std::string_view why) {
  // The copy's name that setAsideRecordFile returns is dropped, since this interface returns
  // nothing.
  setAsideRecordFile(record, why);
}

bool LinuxRecordBackend::md5(const uint8_t* bytes, size_t length, uint8_t digest[16]) {
  Md5State state;
  md5Init(state);
  // An empty input skips md5Append, so a null `bytes` with zero length is never passed on; the
  // result is then the digest of the empty message.
  if (length > 0) md5Append(state, bytes, length);
  md5Finish(state, digest);
  return true;
}

LinuxRecordBackend& linuxRecordBackend() {
  // Never deleted, so the reference stays valid even during static destruction at exit.
  static LinuxRecordBackend* backend = new LinuxRecordBackend();  // kept for the process
  return *backend;
}

}  // namespace ovix_platform
