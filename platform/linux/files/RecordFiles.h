// Record files: "RMS<n>" in the documents folder, read and written whole, and the record
// back end of Linux over them. Their contents (header, checksum, cipher) belong to the
// game's record store; nothing is added here. A record that failed the store's checks is
// copied aside as "RMS<n>.bad-<k>" (k counting up, the last kSetAsideKept kept), so that
// the next save cannot destroy what may still be rescued; the record itself stays until
// that save replaces it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RecordBackend.h"

namespace ovix_platform {

inline constexpr int kSetAsideKept = 3;

// "RMS" and the record number in decimal.
std::string recordFileName(int32_t record);
// The whole file; nothing when there is no documents folder or the file is missing or
// unreadable. Temporary files of this record that a killed save left are removed first.
std::optional<std::vector<uint8_t>> loadRecordFile(int32_t record);
// Replaces the file with `length` bytes, through a temporary file renamed over it.
// False when that fails; the previous file is then intact.
bool saveRecordFile(int32_t record, const uint8_t* bytes, size_t length);
// Copies the file to the next "RMS<n>.bad-<k>" (the file stays), removes the older ones
// beyond the last kSetAsideKept, and logs the copy with `why`. The copy's name; the
// newest one's when it already holds the same bytes (no new copy); empty when there was
// no file or it could not be copied.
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
