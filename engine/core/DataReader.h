// The big-endian reader of every binary resource and of the game data: primitives, two
// string encodings, compact lengths, typed arrays, a bit stream for presence flags, and
// the object table that turns the game data into a graph of loadable objects.
//
// Every read is checked against the limit. Failures throw with a message that says what
// is wrong and at which byte: IndexOutOfBoundsException for a read past the limit (also
// a text sequence cut off at the field's end, bits past the stream's end, a bad range of
// the caller's array, a reference outside the table), IllegalArgumentException for a
// negative count, a bit count outside 0 to 32 or inline objects nested too deeply,
// IllegalStateException for a reference read outside an object-table read or bits read
// with no stream begun. A failed read leaves the position wherever the field had got to.
// The loaders add the source's name (addSourceTo), so that a user reads which file is
// damaged and how.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "runtime/Exceptions.h"

struct ovix_DataReader : ovix_Object {
  OVIX_CLASS(ovix_DataReader, ovix_Object)

  // The shared empty arrays handed out for every empty array read.
  static void clinit();
  static StaticRef<byte__array__ref> emptyBytes;
  static StaticRef<short__array__ref> emptyShorts;
  static StaticRef<int__array__ref> emptyInts;
  static StaticRef<float__array__ref> emptyFloats;
  static StaticRef<java_lang_String__array__ref> emptyStrings;

  // Reads data[offset .. limit); `limit` is an index, not a length. A range outside the
  // array throws IndexOutOfBoundsException.
  ovix_DataReader(const byte__array__ref& data, jint offset, jint limit);

  // Drops the data early; every later read fails.
  void close();
  // Makes an exception raised while reading these bytes name them: "<source>: <its
  // message>", or "<source>: damaged at byte N of L" for one without a message (without
  // "<source>: " when the source is not known). Loaders call it in their handler and
  // rethrow with `throw;`.
  void addSourceTo(const java_lang_Throwable__ref& e) const;
  jint available() const noexcept { return limit - position; }
  // An index from 0 to the limit.
  void setPosition(jint index);
  // Forward only, up to the limit.
  void skip(jint count);

  bool readBoolean();
  jint readByte();
  jint readUnsignedByte();
  jint readShort();
  jint readUnsignedShort();
  // A count stored as a signed 16-bit number. A negative one is damaged data: each
  // format names what it throws then (E), with `message`, or else with "a negative
  // count of N" and the position.
  template <class E = java_lang_IllegalArgumentException>
  jint readCount(const java_lang_String__ref& message = nullptr) {
    const jint n = readShort();
    if (n < 0) throwNew<E>(message ? message : fault("a negative count of " + std::to_string(n)));
    return n;
  }
  jint readInt();
  // Two bytes, or three when bit 7 of the first is set: up to 2^23 - 1.
  jint readCompactLength();
  // An unsigned 16-bit length, then one character per byte.
  java_lang_String__ref readString();
  // An unsigned 16-bit length, then modified UTF-8; bytes that cannot start a character
  // are skipped, continuation bytes are not checked.
  java_lang_String__ref readUTF();

  void readFully(const byte__array__ref& destination, jint offset, jint count);
  // A compact length, then the elements; the shared empty array for a length of 0.
  byte__array__ref readByteArray();
  short__array__ref readShortArray();
  int__array__ref readIntArray();
  void readShortsInto(const short__array__ref& destination, jint offset, jint count);
  // An unsigned 16-bit count, then that many readString.
  java_lang_String__array__ref readStringArray();

  // Starts a bit stream read as an int array; bits run from bit 0 of word 0 upwards.
  void beginBits();
  jint readBit();
  // The next n bits (0 to 32), the first in the lowest bit of the result.
  jint readBits(jint n);

  // Reads an object table: the count, the type ids (each object made by the object
  // factory before any is read), the presence bits, then each object's record through
  // its read, in table order. Errors of the factory or of a read pass through.
  ovix_Loadable__array__ref readObjects(const ovix_Loadable__ref& context);
  // Within an object-table read: the table's entry of the next short.
  ovix_Loadable__ref readRef();
  // Within an object-table read: a table entry, or with bit 15 set a new object of type
  // id (value AND 0x7FFF) whose record follows at once; it is not entered in the table.
  // Inline objects nest at most kMaxInlineDepth levels; a deeper one throws
  // IllegalArgumentException with a message.
  ovix_Loadable__ref readRefOrNew();
  static constexpr jint kMaxInlineDepth = 256;

  jint position = 0;
  jint limit = 0;
  byte__array__ref data;
  // What the bytes are, for messages: the file they were read from; may be null.
  java_lang_String__ref source;
  ovix_Loadable__ref loadContext;
  jint bitPosition = 0;
  int__array__ref bitWords;
  jint objectIndex = 0;
  ovix_Loadable__array__ref loadingTable;
  // Inline objects being read inside one another right now.
  jint inlineDepth = 0;

 private:
  // The index of the next n bytes, which must lie before the limit; position moves on.
  jint take(jint n);
  // `what` and the position, as an exception's message.
  java_lang_String__ref fault(const std::string& what) const;
  [[noreturn]] void cutShort(jint wanted) const;
  ovix_Loadable__ref tableEntry(jint index) const;
};
