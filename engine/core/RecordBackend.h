// The seam beneath the record natives (RecordNatives.h): the record files "RMS<n>" of the
// documents folder, read and written whole, the setting aside of a record that failed
// its checks, and the MD5 digest that keys the record store. The platform installs its
// back end at start-up; the null back end keeps no record and has no digest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class RecordBackend {
 public:
  virtual ~RecordBackend() = default;

  // The whole record file `record`; nothing when it is missing or unreadable. Temporary
  // files that an interrupted save of this record left behind are removed first.
  virtual std::optional<std::vector<uint8_t>> loadRecord(int32_t record) = 0;
  // Replaces record file `record` with `length` bytes (none for 0) at once: a reader sees
  // the old or the new file, never a mix. False when that fails; the previous file is
  // then intact.
  virtual bool saveRecord(int32_t record, const uint8_t* bytes, size_t length) = 0;
  // Keeps a copy of record file `record` under a new name, so that the next save cannot
  // destroy it; the record itself stays in place until then (a run that ends first finds
  // it again). Only the last few copies are kept. `why` names the check it failed, for
  // the log. Nothing when there is no such file.
  virtual void setAsideRecord(int32_t /*record*/, std::string_view /*why*/) {}
  // The MD5 digest (RFC 1321) of the bytes into `digest`; false when there is none.
  virtual bool md5(const uint8_t* /*bytes*/, size_t /*length*/, uint8_t /*digest*/[16]) {
    return false;
  }
};

class NullRecordBackend final : public RecordBackend {
 public:
  std::optional<std::vector<uint8_t>> loadRecord(int32_t) override { return std::nullopt; }
  bool saveRecord(int32_t, const uint8_t*, size_t) override { return false; }
};

// The back end in use; the null one until the platform installs its own.
RecordBackend& recordBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces, so a test
// can put it back. The caller keeps it alive while it is installed.
RecordBackend* setRecordBackend(RecordBackend* backend);
