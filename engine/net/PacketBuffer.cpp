/*
 * Reads and writes big-endian values at a position that moves toward a limit within a byte array.
 * Each fixed-width get and put claims its bytes through take, which checks them against the limit
 * and moves the position past them. flip turns a filled buffer into one read from 0 up to what was
 * written, and clear makes the whole array writable again. Strings and byte arrays carry a length
 * prefix: two bytes for modified UTF-8 and for byte arrays, one byte for short strings.
 */
#include "engine/net/PacketBuffer.h"

#include <cstdint>

#include "engine/core/ByteRange.h"
#include "engine/core/CryptoBytes.h"
#include "engine/core/ModifiedUtf8.h"
#include "engine/core/Strings.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

StaticRef<byte__array__ref> ovix_PacketBuffer::emptyBytes;

using byte_range::fail;

void ovix_PacketBuffer::clinit() { emptyBytes = newByteArray(0); }

void ovix_PacketBuffer::allocate(jint capacity) {
  if (capacity < 0) fail();
  array = newByteArray(capacity);
  pos = 0;
  limit = capacity;
}

void ovix_PacketBuffer::wrap(const byte__array__ref& bytes, jint offset, jint length) {
  // Unchecked, a later read or write would run past the caller's array.
  byte_range::checkArray(bytes, offset, length);
  array = bytes;
  pos = offset;
  limit = offset + length;
}

void ovix_PacketBuffer::setPosition(jint p) {
  if (p < 0 || p > limit) fail();
  pos = p;
}

void ovix_PacketBuffer::flip() noexcept {
  // E.g. after 10 bytes are written into a 256-byte buffer, position 10 and limit 256 become
  // position 0 and limit 10.
  limit = pos;
  pos = 0;
}

void ovix_PacketBuffer::clear() noexcept {
  pos = 0;
  // The limit returns to the array's full capacity, so earlier contents can be overwritten from
  // the start.
  limit = capacity();
}

void ovix_PacketBuffer::checkRange(jint offset, jint length, jint arrayLength) {
  byte_range::check(offset, length, arrayLength);
}

void ovix_PacketBuffer::need(jint n) const { byte_range::need(pos, limit, n); }

jbyte* ovix_PacketBuffer::take(jint n) { return array->data + byte_range::take(pos, limit, n); }

// ---- Reading ----

jint ovix_PacketBuffer::get() { return *take(1); }

jint ovix_PacketBuffer::getUnsignedByte() { return static_cast<uint8_t>(*take(1)); }

// The 16 bits are cast to a signed short, so 0xFFFF reads as -1 here but as 65535 in
// getUnsignedShort.
jint ovix_PacketBuffer::getShort() { return static_cast<jshort>(readBigEndian16(take(2))); }

jint ovix_PacketBuffer::getUnsignedShort() { return readBigEndian16(take(2)); }

jint ovix_PacketBuffer::getInt() { return static_cast<jint>(readBigEndian32(take(4))); }

jlong ovix_PacketBuffer::getLong() { return static_cast<jlong>(readBigEndian64(take(8))); }

java_lang_String__ref ovix_PacketBuffer::getUTF() {
  const jint n = getUnsignedShort();
  // A zero length returns the shared empty string and reads no further bytes.
  if (n == 0) return strings::emptyString;
  need(n);
  // The position moves only after decoding succeeds, so a bad encoding leaves it just past the
  // length prefix.
  java_lang_String__ref s = modified_utf8::decode(current(), n);
  if (!s) fail();
  pos += n;
  return s;
}

java_lang_String__ref ovix_PacketBuffer::getShortString() {
  const jint n = getUnsignedByte();
  if (n == 0) return strings::emptyString;
  need(n);
  java_lang_String__ref s = make<java_lang_String>(array, pos, n);
  pos += n;
  return s;
}

void ovix_PacketBuffer::getBytes(const byte__array__ref& dst, jint offset, jint length) {
  const jint at = byte_range::takeFor(dst, offset, length, pos, limit);
  if (length > 0) arraycopyBytes(array, at, dst, offset, length);
}

byte__array__ref ovix_PacketBuffer::getByteArray() {
  // The length is read signed. Zero returns the shared empty array, a negative length fails, and
  // the rest must fit before the limit.
  const jint n = getShort();
  if (n == 0) return emptyBytes;
  if (n < 0) fail();
  need(n);
  byte__array__ref bytes = newByteArray(n);
  getBytes(bytes, 0, n);
  return bytes;
}

// ---- Writing ----

void ovix_PacketBuffer::put(jint value) { *take(1) = static_cast<jbyte>(value); }

void ovix_PacketBuffer::putShort(jint value) { writeBigEndian16(static_cast<uint32_t>(value), take(2)); }

void ovix_PacketBuffer::putInt(jint value) { writeBigEndian32(static_cast<uint32_t>(value), take(4)); }

void ovix_PacketBuffer::putLong(jlong value) {
  writeBigEndian64(static_cast<uint64_t>(value), take(8));
}

void ovix_PacketBuffer::putUTF(const java_lang_String__ref& s) {
  const std::u16string_view units = s ? s->view() : std::u16string_view();
  // The encoded length is measured against kMaxUtfBytes first; a negative result means the text is
  // too long and nothing is written.
  const jint n = modified_utf8::encodedLengthWithin(units.data(), static_cast<jint>(units.size()),
                                                    kMaxUtfBytes);
  if (n < 0) fail();
  // Room for the prefix and the text is checked before the prefix is written, so a failure leaves
  // no length without its bytes.
  need(2 + n);
  putShort(n);
  modified_utf8::encode(units.data(), static_cast<jint>(units.size()), take(n));
}

void ovix_PacketBuffer::putShortString(const java_lang_String__ref& s) {
  const std::u16string_view units = s ? s->view() : std::u16string_view();
  // A longer text would wrap its one-byte count and be read back as another text.
  if (units.size() > static_cast<size_t>(kMaxShortString)) fail();
  const jint n = static_cast<jint>(units.size());
  jbyte* out = take(1 + n);
  out[0] = static_cast<jbyte>(n);
  // Each unit keeps only its low byte: 'A' (0x41) is stored as 0x41.
  for (jint i = 0; i < n; ++i) out[1 + i] = static_cast<jbyte>(units[i]);
}

void ovix_PacketBuffer::putBytes(const byte__array__ref& src, jint offset, jint length) {
  // takeFor checks the source range, claims length bytes in this buffer and returns where they
  // start.
  const jint at = byte_range::takeFor(src, offset, length, pos, limit);
  if (length > 0) arraycopyBytes(src, offset, array, at, length);
}

void ovix_PacketBuffer::putByteArray(const byte__array__ref& src) {
  // A longer array would read back with a negative length; and the whole field is
  // checked first so that a failure leaves no length without its bytes.
  if (!src || src->length > kMaxByteArray) fail();
  need(2 + src->length);
  putShort(src->length);
  putBytes(src, 0, src->length);
}
