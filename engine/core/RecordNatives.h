// The natives of record files ("RMS<n>" in the documents folder) and of the digest that
// keys them, over the record back end in use (RecordBackend.h). The files' contents
// (header, checksum, cipher) belong to the game's record store; nothing is added here.
#pragma once

#include "runtime/Forward.h"

// The record's bytes as a new array; null when the file is missing, unreadable or empty.
byte__array__ref nativeRecordStoreLoad(jint record);

// Replaces the record file with bytes[offset .. offset+length) (length 0 writes an empty
// file), atomically. False when the range is not inside the array or the write fails;
// the previous file is then intact.
bool nativeRecordStoreSave(jint record, const byte__array__ref& bytes, jint offset, jint length);

// Moves the record file aside ("RMS<n>.bad-<k>", the last few kept) so that it survives
// the next save; `why` names the check it failed and goes to the log.
void nativeRecordStoreSetAside(jint record, const java_lang_String__ref& why);

// The MD5 digest of every byte of the array as a new 16-byte array; null for a null
// array or when the platform gives no digest.
byte__array__ref nativeMd5(const byte__array__ref& bytes);
