// Record files: "RMS<n>" in the documents folder, read and written whole. Their contents
// (header, checksum, cipher) belong to the game's record store; nothing is added here.
#pragma once

#include <string>

#include "runtime/Forward.h"

// The record's bytes as a new array; null when the file is missing, unreadable or empty.
byte__array__ref nativeRecordStoreLoad(jint record);

// Replaces the record file with bytes[offset .. offset+length) (length 0 writes an empty
// file). False when the range is not inside the array or the write fails; the previous
// file is then intact.
bool nativeRecordStoreSave(jint record, const byte__array__ref& bytes, jint offset, jint length);

namespace ovix_platform {
// "RMS" and the record number in decimal.
std::string recordFileName(jint record);
}  // namespace ovix_platform
