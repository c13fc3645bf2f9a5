#include "game/core/RecordStore.h"

#include <cstring>

#include "engine/core/CAST128.h"
#include "engine/core/CRC32.h"
#include "engine/core/DataBuffer.h"
#include "engine/core/RecordNatives.h"
#include "engine/core/StringUtil.h"
#include "engine/core/System.h"
#include "game/core/Strings.h"
#include "runtime/Array.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

StaticRef<java_lang_String__ref> game_RecordStore::appIdText;

namespace {

constexpr jint kMaxUsedLength = 0xFFFF;

// MD5 of the UTF-8 of device identifier + application text. This only obfuscates: the
// text is in the program and the identifier in a plain settings file, so anyone with
// both can read and forge a record. It keeps a record from being edited by hand or
// moved to another device unnoticed, and saves already made depend on exactly this key.
byte__array__ref recordKey() {
  java_lang_String__ref text =
      ovix_System::valueOf(ovix_System::getDeviceId())->concat(game_RecordStore::appIdText);
  byte__array__ref key = nativeMd5(ovix_StringUtil::toUTF8(text));
  // Without a platform digest there are no record files either (the null back end keeps
  // none), so any fixed key serves.
  return key ? key : newByteArray(16);
}

jint unsignedAt(const byte__array__ref& bytes, jint offset) {
  return static_cast<uint8_t>(bytes->data[offset]);
}

}  // namespace

void game_RecordStore::clinit() { appIdText = strings::applicationId.ref(); }

game_RecordStore::game_RecordStore(jint capacity)
    : cipher(make<ovix_CAST128>(recordKey())) {
  jint size = ovix_CAST128::getOutputSize(capacity);
  if (size < kPayloadOffset || size > kMaxUsedLength) {
    throwNew<java_lang_IllegalArgumentException>(strings::recordCapacityOutOfRange->concat(
        java_lang_String::valueOfInt(capacity)));
  }
  buffer = make<ovix_DataBuffer>(size);
  bytes = buffer->getBuffer();
}

ovix_DataBuffer__ref game_RecordStore::begin() {
  // Whatever an earlier record or load left in the array would otherwise travel in the
  // unused tail of this file.
  std::memset(bytes->data, 0, static_cast<size_t>(bytes->length));
  buffer->wrap(bytes, 0, bytes->length);
  buffer->skip(kHeaderSize);
  buffer->writeByte(kVersion);
  return buffer;
}

bool game_RecordStore::save(jint n) {
  const jint used = buffer->getPosition();
  if (used < kPayloadOffset) {
    nativeLog(strings::recordSaveWithoutBegin->concat(java_lang_String::valueOfInt(n)));
    return false;
  }
  jint crc = ovix_CRC32::crc(bytes, kHeaderSize, used - kHeaderSize);
  buffer->wrap(bytes, 0, bytes->length);
  buffer->writeShort(kMagic);
  buffer->writeShort(used);
  buffer->writeInt(crc);
  cipher->encrypt(bytes, 0, bytes->length, bytes, 0);
  // The header now belongs to ciphertext: a save without a new begin is refused.
  buffer->wrap(bytes, 0, bytes->length);
  return nativeRecordStoreSave(n, bytes, 0, bytes->length);
}

ovix_DataBuffer__ref game_RecordStore::load(jint n) {
  version = -1;
  byte__array__ref file = nativeRecordStoreLoad(n);
  if (!file) return nullptr;
  const jint fileLength = file->length;
  if (fileLength < kPayloadOffset) return refuse(n, strings::recordTooShort);
  if (fileLength > bytes->length) return refuse(n, strings::recordTooLong);
  // Only whole blocks are deciphered: bytes past them are not the file's.
  const jint deciphered = fileLength & ~7;
  cipher->decrypt(file, 0, deciphered, bytes, 0);
  buffer->wrap(bytes, 0, deciphered);
  if (buffer->readUnsignedShort() != kMagic) return refuse(n, strings::recordForeign);
  const jint used = buffer->readUnsignedShort();
  if (used < kPayloadOffset || used > deciphered) return refuse(n, strings::recordBadLength);
  if (buffer->readInt() != ovix_CRC32::crc(bytes, kHeaderSize, used - kHeaderSize)) {
    return refuse(n, strings::recordBadChecksum);
  }
  const jint recordVersion = unsignedAt(bytes, kHeaderSize);
  if (recordVersion > kVersion) return refuse(n, strings::recordNewerVersion);
  // The payload ends at the used length: a reader that runs past it throws instead of
  // reading the file's meaningless tail.
  buffer->wrap(bytes, kPayloadOffset, used - kPayloadOffset);
  version = recordVersion;
  return buffer;
}

void game_RecordStore::setAside(jint n, const java_lang_String__ref& why) {
  nativeRecordStoreSetAside(n, why);
}

ovix_DataBuffer__ref game_RecordStore::refuse(jint n, const java_lang_String__ref& why) {
  setAside(n, why);
  // The refused file's plaintext is not left for the next begin to skip over.
  buffer->wrap(bytes, 0, bytes->length);
  version = -1;
  return nullptr;
}
