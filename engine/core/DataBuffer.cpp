/*
 * Reads and writes big-endian fields in place over one byte array, between the position and the
 * limit. Each access first reserves its bytes through take or takeFor, which check them against
 * the limit and move the position, and only then touches them. Length-prefixed text and byte
 * arrays check room for the prefix and the body together before the prefix is written, so a write
 * that cannot finish writes nothing.
 */
#include "engine/core/DataBuffer.h"

#include <cstdint>

#include "engine/core/BigEndian.h"
#include "engine/core/ByteRange.h"
#include "engine/core/ModifiedUtf8.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

// Returned by every readByteArray of a zero length, so a caller never gets a distinct empty array.
StaticRef<byte__array__ref> ovix_DataBuffer::emptyBytes;

namespace {

using byte_range::fail;

// The largest byte array whose 16-bit length reads back as non-negative.
constexpr jint kMaxByteArray = 32767;
// The unsigned 16-bit length field of writeUTF cannot state more encoded bytes than this.
constexpr jint kMaxUtfBytes = 65535;

}  // namespace

void ovix_DataBuffer::clinit() { emptyBytes = newByteArray(0); }

ovix_DataBuffer::ovix_DataBuffer(jint n) : buffer(newByteArray(n)), position(0), limit(n) {}

void ovix_DataBuffer::wrap(const byte__array__ref& a, jint offset, jint length) {
  // An unchecked range would let reads and writes leave the array.
  byte_range::checkArray(a, offset, length);
  // Assigned only after the check, so a bad range keeps the old array, position and limit.
  buffer = a;
  position = offset;
  limit = offset + length;
}

void ovix_DataBuffer::reset() noexcept {
  position = 0;
  // The limit goes back to the whole array, dropping any range set by wrap.
  limit = buffer->length;
}

void ovix_DataBuffer::skip(jint n) {
  if (n < 0) fail();
  take(n);
}

void ovix_DataBuffer::need(jint n) const { byte_range::need(position, limit, n); }

jbyte* ovix_DataBuffer::take(jint n) { return buffer->data + byte_range::take(position, limit, n); }

jint ovix_DataBuffer::takeFor(const byte__array__ref& a, jint off, jint len) {
  return byte_range::takeFor(a, off, len, position, limit);
}

void ovix_DataBuffer::checkRange(jint off, jint len, jint size) { byte_range::check(off, len, size); }

// ---- Reading ----

jint ovix_DataBuffer::readByte() { return *take(1); }

// Narrowing to jshort sign-extends: 0xFFFF reads as -1 and 0x7FFF as 32767.
jint ovix_DataBuffer::readShort() { return static_cast<jshort>(readUnsignedShort()); }

jint ovix_DataBuffer::readUnsignedShort() { return readBigEndian16(take(2)); }

jint ovix_DataBuffer::readInt() { return static_cast<jint>(readBigEndian32(take(4))); }

jlong ovix_DataBuffer::readLong() { return static_cast<jlong>(readBigEndian64(take(8))); }

java_lang_String__ref ovix_DataBuffer::readUTF() {
  jint n = readUnsignedShort();
  if (n == 0) return strings::emptyString;
  // The length is already consumed; the text must fit before it is decoded, and the position moves
  // only after decoding succeeds.
  need(n);
  java_lang_String__ref s = modified_utf8::decode(buffer->data + position, n);
  if (!s) fail();
  position += n;
  return s;
}

void ovix_DataBuffer::readFully(const byte__array__ref& dst, jint off, jint len) {
  arraycopyBytes(buffer, takeFor(dst, off, len), dst, off, len);
}

byte__array__ref ovix_DataBuffer::readByteArray() {
  // Read as signed, so a length field of 0x8000 or above comes back negative and fails below.
  jint len = readShort();
  if (len == 0) return emptyBytes;
  if (len < 0) fail();
  byte__array__ref a = newByteArray(len);
  readFully(a, 0, len);
  return a;
}

// ---- Writing ----

void ovix_DataBuffer::writeByte(jint v) { *take(1) = static_cast<jbyte>(v); }

void ovix_DataBuffer::writeShort(jint v) { writeBigEndian16(static_cast<uint32_t>(v), take(2)); }

void ovix_DataBuffer::writeInt(jint v) { writeBigEndian32(static_cast<uint32_t>(v), take(4)); }

void ovix_DataBuffer::writeLong(jlong v) { writeBigEndian64(static_cast<uint64_t>(v), take(8)); }

void ovix_DataBuffer::writeUTF(const java_lang_String__ref& s) {
  if (!s) {
    writeShort(0);
    return;
  }
  // For an empty string no character array is read.
  const jchar* units = s->count > 0 ? s->value->data + s->offset : nullptr;
  const jint n = modified_utf8::encodedLengthWithin(units, s->count, kMaxUtfBytes);
  if (n < 0) fail();
  // Room for the length field and the text is checked together, so running out of space writes
  // nothing.
  need(2 + n);
  writeShort(n);
  modified_utf8::encode(units, s->count, take(n));
}

void ovix_DataBuffer::write(const byte__array__ref& src, jint off, jint len) {
  arraycopyBytes(src, off, buffer, takeFor(src, off, len), len);
}

void ovix_DataBuffer::writeByteArray(const byte__array__ref& a) {
  // A longer array would be written as if saved but could never be read back.
  if (!a || a->length > kMaxByteArray) fail();
  need(2 + a->length);
  writeShort(a->length);
  write(a, 0, a->length);
}
