// Record files: "RMS<n>" in the documents folder, read and written whole, and the record
// back end of Linux over them. Their contents (header, checksum, cipher) belong to the
// game's record store; nothing is added here. A record that failed the store's checks is
// copied aside as "RMS<n>.bad-<k>" (SetAside.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RecordBackend.h"
#include "platform/linux/files/SetAside.h"

namespace ovix_platform {

inline constexpr std::string_view kRecordFilePrefix = "RMS";

// kRecordFilePrefix and the record number in decimal.
std::string recordFileName(int32_t record);
// The whole file; nothing when there is no documents folder or the file is missing or
// unreadable. Temporary files of this record that a killed save left are removed first.
std::optional<std::vector<uint8_t>> loadRecordFile(int32_t record);
// Replaces the file with `length` bytes, through a temporary file renamed over it.
// False when that fails; the previous file is then intact.
bool saveRecordFile(int32_t record, const uint8_t* bytes, size_t length);
// setAsideDocumentsFile of the record's file, logged as "record RMS<n> set aside ...".
std::string setAsideRecordFile(int32_t record, std::string_view why);

class LinuxRecordBackend final : public RecordBackend {
 public:
  std::optional<std::vector<uint8_t>> loadRecord(int32_t record) override;
  bool saveRecord(int32_t record, const uint8_t* bytes, size_t length) override;
  void setAsideRecord(int32_t record, std::string_view why) override;
  // MD5 of Md5.h.
  bool md5(const uint8_t* bytes, size_t length, uint8_t digest[16]) override;
};

// The process's one Linux record back end, for the platform's start-up (and tests) to
// install with setRecordBackend.
LinuxRecordBackend& linuxRecordBackend();

}  // namespace ovix_platform
