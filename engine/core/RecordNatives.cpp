/*
 * Converts between the runtime's byte arrays and the record back end's raw buffers, checking
 * ranges and sizes on the way. Each native asks recordBackend() afresh, so a back end installed
 * later is used from then on.
 */
#include "engine/core/RecordNatives.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "engine/core/RecordBackend.h"
#include "runtime/Array.h"
#include "runtime/Natives.h"

byte__array__ref nativeRecordStoreLoad(jint record) {
  std::optional<std::vector<uint8_t>> bytes = recordBackend().loadRecord(record);
  // An empty file is reported like a missing one, and a size above INT32_MAX cannot be a jint
  // array length.
  if (!bytes || bytes->empty() || bytes->size() > INT32_MAX) return nullptr;
  byte__array__ref out = newByteArray(static_cast<jint>(bytes->size()));
  std::memcpy(out->data, bytes->data(), bytes->size());
  return out;
}

bool nativeRecordStoreSave(jint record, const byte__array__ref& bytes, jint offset, jint length) {
  // Summed in 64 bits so that offset 2000000000 plus length 2000000000 cannot wrap to a value that
  // passes.
  if (!bytes || offset < 0 || length < 0 || int64_t{offset} + length > bytes->length) return false;
  // For length 0 the offset, which may equal the array length, is not added, and the back end gets
  // a null pointer.
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data) + (length > 0 ? offset : 0);
  return recordBackend().saveRecord(record, length > 0 ? data : nullptr,
                                    static_cast<size_t>(length));
}

void nativeRecordStoreSetAside(jint record, const java_lang_String__ref& why) {
  recordBackend().setAsideRecord(record, why ? javaStringToPlatformString(why) : std::string());
}

byte__array__ref nativeMd5(const byte__array__ref& bytes) {
  if (!bytes) return nullptr;
  byte__array__ref digest = newByteArray(16);
  // The back end writes straight into the new 16-byte array.
  if (!recordBackend().md5(reinterpret_cast<const uint8_t*>(bytes->data),
                           static_cast<size_t>(bytes->length),
                           reinterpret_cast<uint8_t*>(digest->data))) {
    return nullptr;
  }
  return digest;
}
