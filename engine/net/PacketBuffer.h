// The message buffer of everything that travels between two players or a player and
// the rendezvous server: a fixed byte array with a position and a limit, big-endian
// integers, three string forms and one byte-array form. It never grows. Main thread.
//
// Every failure throws RuntimeException without a message before anything is written
// and leaves position and bytes unchanged, except that a failed string or byte-array
// read has consumed its count field.
#pragma once

#include "engine/net/Forward.h"
#include "runtime/Object.h"

struct ovix_PacketBuffer : java_lang_Object {
  OVIX_CLASS(ovix_PacketBuffer, java_lang_Object)

  static constexpr jint kMaxUtfBytes = 65535;
  static constexpr jint kMaxShortString = 255;
  // The byte-array length is read back as a signed 16-bit value.
  static constexpr jint kMaxByteArray = 32767;

  // Makes the shared empty array that every zero-length byte-array read returns.
  static void clinit();
  static StaticRef<byte__array__ref> emptyBytes;

  // No array, position 0, limit 0.
  ovix_PacketBuffer() = default;
  // A buffer of its own zeroed array of `capacity` bytes (allocate).
  explicit ovix_PacketBuffer(jint capacity) { allocate(capacity); }

  // Replaces the array by a new zeroed one; position 0, limit = capacity.
  void allocate(jint capacity);
  // Shares the caller's array: position = offset, limit = offset + length. A range
  // outside the array throws and leaves the buffer as it was.
  void wrap(const byte__array__ref& bytes, jint offset, jint length);
  jint remaining() const noexcept { return limit - pos; }
  jint position() const noexcept { return pos; }
  // Throws unless 0 <= p <= limit.
  void setPosition(jint p);
  // Limit = position, position = 0.
  void flip() noexcept;
  // Position 0, limit = the array's length.
  void clear() noexcept;
  jint capacity() const noexcept { return array ? array->length : 0; }

  jint get();
  jint getUnsignedByte();
  jint getShort();
  jint getUnsignedShort();
  jint getInt();
  jlong getLong();
  // The empty string for a count of 0, never null.
  java_lang_String__ref getUTF();
  java_lang_String__ref getShortString();
  void getBytes(const byte__array__ref& dst, jint offset, jint length);
  // emptyBytes for a length of 0.
  byte__array__ref getByteArray();

  void put(jint value);
  void putShort(jint value);
  void putInt(jint value);
  void putLong(jlong value);
  // Null is written as the empty string.
  void putUTF(const java_lang_String__ref& s);
  // At most kMaxShortString characters, the low byte of each.
  void putShortString(const java_lang_String__ref& s);
  void putBytes(const byte__array__ref& src, jint offset, jint length);
  // At most kMaxByteArray bytes; src not null.
  void putByteArray(const byte__array__ref& src);

  // Passes when offset and length are not negative and [offset, offset + length) lies
  // inside an array of arrayLength bytes.
  static void checkRange(jint offset, jint length, jint arrayLength);

  // The bytes from the position to the limit, for the natives and the connection.
  jbyte* current() const noexcept { return array->data + pos; }

  byte__array__ref array;
  jint pos = 0;
  jint limit = 0;

 private:
  // Throws unless n more bytes fit before the limit.
  void need(jint n) const;
  // Moves past n bytes that fit, returning where they start.
  jbyte* take(jint n);
};
