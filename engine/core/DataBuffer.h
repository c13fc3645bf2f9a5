// A random-access byte stream over one byte array: big-endian integers, length-prefixed
// modified UTF-8 strings and byte arrays, every access checked against a limit. Save
// records are written into one and read back through one. Main thread only.
//
// Every failure (an overrun of the limit, a bad range of the caller's array, malformed
// text, a text or byte array too long for its length field) throws RuntimeException
// without a message and leaves the position unchanged, except that readUTF and
// readByteArray have consumed their length field when a later check fails.
#pragma once

#include "engine/core/Forward.h"
#include "runtime/Object.h"

struct ovix_DataBuffer : java_lang_Object {
  OVIX_CLASS(ovix_DataBuffer, java_lang_Object)

  // Makes the shared empty array that readByteArray hands out.
  static void clinit();
  static StaticRef<byte__array__ref> emptyBytes;

  // A new zeroed array of n bytes, position 0, limit n.
  explicit ovix_DataBuffer(jint n);

  // Re-points the buffer at a[offset .. offset+length), which must lie inside a.
  void wrap(const byte__array__ref& a, jint offset, jint length);
  byte__array__ref getBuffer() const { return buffer; }
  // After writing a record: the number of bytes used.
  jint getPosition() const noexcept { return position; }
  // Rewinds over the whole array.
  void reset() noexcept;
  // Moves forward n bytes; n must not be negative.
  void skip(jint n);

  jint readByte();
  jint readShort();
  jint readUnsignedShort();
  jint readInt();
  jlong readLong();
  // The empty-string constant for a length of 0.
  java_lang_String__ref readUTF();
  void readFully(const byte__array__ref& dst, jint off, jint len);
  // A signed 16-bit length, then the bytes; emptyBytes for a length of 0.
  byte__array__ref readByteArray();

  void writeByte(jint v);
  void writeShort(jint v);
  void writeInt(jint v);
  void writeLong(jlong v);
  // Null is written as the empty string; at most 65535 encoded bytes.
  void writeUTF(const java_lang_String__ref& s);
  void write(const byte__array__ref& src, jint off, jint len);
  // At most 32767 bytes: the reader takes the 16-bit length as signed.
  void writeByteArray(const byte__array__ref& a);

  // Throws unless off, len >= 0 and off + len <= size.
  static void checkRange(jint off, jint len, jint size);

  byte__array__ref buffer;
  jint position = 0;
  jint limit = 0;

 private:
  // Throws unless n more bytes fit before the limit.
  void need(jint n) const;
  // Moves past n bytes that fit, returning where they start.
  jbyte* take(jint n);
  // The same for a copy of a[off .. off+len), after checking that range of the caller's
  // array; returns the buffer index.
  jint takeFor(const byte__array__ref& a, jint off, jint len);
};
