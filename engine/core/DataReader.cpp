/*
 * Reads checked big-endian fields from data[position .. limit); each read reserves its bytes
 * through take before touching them, and failures carry a message from fault naming the position
 * and limit. Array reads check that the whole array can be present before allocating it.
 * readObjects creates every object first and then reads each record; readRef, readRefOrNew and the
 * bit stream depend on the state it sets, which a guard clears on every exit.
 */
#include "engine/core/DataReader.h"

#include <cstdint>

#include "engine/core/BigEndian.h"
#include "engine/core/Loadable.h"
#include "engine/core/ModifiedUtf8.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/System.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/core/Strings.h"

StaticRef<byte__array__ref> ovix_DataReader::emptyBytes;
StaticRef<short__array__ref> ovix_DataReader::emptyShorts;
StaticRef<int__array__ref> ovix_DataReader::emptyInts;
StaticRef<float__array__ref> ovix_DataReader::emptyFloats;
StaticRef<java_lang_String__array__ref> ovix_DataReader::emptyStrings;

namespace {

// Failures of the caller's own arguments, which no data can cause.
[[noreturn]] void outOfBounds() { throwNew<java_lang_IndexOutOfBoundsException>(); }
[[noreturn]] void badArgument() { throwNew<java_lang_IllegalArgumentException>(); }
[[noreturn]] void badState() { throwNew<java_lang_IllegalStateException>(); }

// The end is summed in 64 bits, so an offset near the int maximum cannot wrap to a small value and
// pass.
void checkRange(jint offset, jint count, jint length) {
  if (count < 0) badArgument();
  if (offset < 0 || int64_t{offset} + count > length) outOfBounds();
}

std::string text(const java_lang_String__ref& s) { return javaStringToPlatformString(s); }

// Clears the load state however the table read ends, so that a failed load leaves no
// half-read objects reachable through the reader.
struct LoadStateGuard {
  ovix_DataReader& reader;
  // Runs on success too, so after readObjects returns, readRef and readRefOrNew fail until the
  // next table read.
  ~LoadStateGuard() {
    reader.loadingTable = nullptr;
    reader.loadContext = nullptr;
    reader.bitWords = nullptr;
  }
};

// Decrements on every exit, a throw included, so a failed inline read does not stay counted.
struct InlineDepthGuard {
  jint& depth;
  explicit InlineDepthGuard(jint& d) : depth(d) { ++depth; }
  ~InlineDepthGuard() { --depth; }
};

}  // namespace

void ovix_DataReader::clinit() {
  emptyBytes = newByteArray(0);
  emptyShorts = newShortArray(0);
  emptyInts = newIntArray(0);
  emptyFloats = newFloatArray(0);
  emptyStrings = newStringArray(0);
}

ovix_DataReader::ovix_DataReader(const byte__array__ref& data, jint offset, jint limit) {
  if (!data || offset < 0 || offset > limit || limit > data->length) outOfBounds();
  this->data = data;
  position = offset;
  this->limit = limit;
}

void ovix_DataReader::close() {
  // With the limit at 0, every read of one byte or more fails in take before data is used.
  data = nullptr;
  position = 0;
  limit = 0;
}

void ovix_DataReader::setPosition(jint index) {
  if (index < 0 || index > limit) {
    throwNew<java_lang_IndexOutOfBoundsException>(
        fault("a position of " + std::to_string(index) + " outside the data"));
  }
  position = index;
}

java_lang_String__ref ovix_DataReader::fault(const std::string& what) const {
  return platformStringToJavaString(
      (what + " at byte " + std::to_string(position) + " of " + std::to_string(limit)).c_str());
}

void ovix_DataReader::cutShort(jint wanted) const {
  // A 4-byte read at position 10 of limit 12 gives "cut short: 4 bytes wanted, 2 left at byte 10
  // of 12".
  throwNew<java_lang_IndexOutOfBoundsException>(
      fault("cut short: " + std::to_string(wanted) + " bytes wanted, " +
            std::to_string(limit - position) + " left"));
}

void ovix_DataReader::addSourceTo(const java_lang_Throwable__ref& e) const {
  if (!e) return;
  // An exception without a message gets a damage note with the current position instead.
  std::string message = e->message ? text(e->message) : text(fault("damaged"));
  if (source) {
    const std::string name = text(source) + ": ";
    // An inner loader over the same bytes may have named them already.
    if (message.compare(0, name.size(), name) != 0) message = name + message;
  }
  // The message is replaced in the same exception object, which the caller then rethrows.
  e->message = platformStringToJavaString(message.c_str());
}

void ovix_DataReader::skip(jint count) { take(count); }

jint ovix_DataReader::take(jint n) {
  if (n < 0) throwNew<java_lang_IllegalArgumentException>(fault("a negative count"));
  // Compared as a remaining count rather than position + n, which could overflow.
  if (n > limit - position) cutShort(n);
  jint at = position;
  position += n;
  return at;
}

// ---- Primitives ----

// Each read takes its bytes before touching the data, which close() has dropped.
bool ovix_DataReader::readBoolean() { return readByte() != 0; }

jint ovix_DataReader::readByte() {
  jint at = take(1);
  return data->data[at];
}

jint ovix_DataReader::readUnsignedByte() { return static_cast<uint8_t>(readByte()); }

jint ovix_DataReader::readShort() { return static_cast<jshort>(readUnsignedShort()); }

jint ovix_DataReader::readUnsignedShort() {
  jint at = take(2);
  return readBigEndian16(data->data + at);
}

jint ovix_DataReader::readInt() {
  jint at = take(4);
  return static_cast<jint>(readBigEndian32(data->data + at));
}

jint ovix_DataReader::readCompactLength() {
  jint b0 = readUnsignedByte();
  // Bytes 0x81 0x02 0x03: the low 7 bits of the first with the second give 0x102, the set bit 7
  // adds 0x03 << 15, 98562 in all.
  jint value = ((b0 & 0x7F) << 8) | readUnsignedByte();
  if (b0 & 0x80) value |= readUnsignedByte() << 15;
  return value;
}

java_lang_String__ref ovix_DataReader::readString() {
  jint n = readUnsignedShort();
  if (n == 0) return strings::emptyString;
  jint at = take(n);
  const auto* p = reinterpret_cast<const uint8_t*>(data->data + at);
  char__array__ref chars = newCharArray(n);
  // Each byte becomes the character of the same value, 0 to 255, with no decoding.
  for (jint i = 0; i < n; ++i) chars->data[i] = p[i];
  return ovix_System::newSharedString(chars, 0, n);
}

java_lang_String__ref ovix_DataReader::readUTF() {
  jint n = readUnsignedShort();
  if (n == 0) return strings::emptyString;
  jint at = take(n);
  char__array__ref chars = newCharArray(n);
  // Content files are read as they come: a byte that cannot start a character is
  // skipped; only a character cut off by the end of the text is a fault.
  const jint count = modified_utf8::decodeInto(data->data + at, n, chars->data,
                                               modified_utf8::Malformed::kSkip);
  if (count < 0) throwNew<java_lang_IndexOutOfBoundsException>(fault("a character cut short"));
  if (count == 0) return strings::emptyString;
  return ovix_System::newSharedString(chars, 0, count);
}

// ---- Arrays ----

void ovix_DataReader::readFully(const byte__array__ref& destination, jint offset, jint count) {
  if (!destination) outOfBounds();
  checkRange(offset, count, destination->length);
  // An empty copy reserves nothing, so it succeeds even at the limit.
  if (count == 0) return;
  jint at = take(count);
  for (jint i = 0; i < count; ++i) destination->data[offset + i] = data->data[at + i];
}

byte__array__ref ovix_DataReader::readByteArray() {
  jint n = readCompactLength();
  if (n == 0) return emptyBytes;
  // Checked before allocating, so a damaged length of up to 2^23 - 1 cannot allocate more than the
  // data could fill.
  if (n > available()) cutShort(n);
  byte__array__ref out = newByteArray(n);
  readFully(out, 0, n);
  return out;
}

short__array__ref ovix_DataReader::readShortArray() {
  jint n = readCompactLength();
  if (n == 0) return emptyShorts;
  // The whole array must be there before it is allocated.
  if (int64_t{n} * 2 > available()) cutShort(2 * n);
  short__array__ref out = newShortArray(n);
  readShortsInto(out, 0, n);
  return out;
}

int__array__ref ovix_DataReader::readIntArray() {
  jint n = readCompactLength();
  if (n == 0) return emptyInts;
  if (int64_t{n} * 4 > available()) cutShort(4 * n);
  int__array__ref out = newIntArray(n);
  for (jint i = 0; i < n; ++i) out->data[i] = readInt();
  return out;
}

void ovix_DataReader::readShortsInto(const short__array__ref& destination, jint offset, jint count) {
  if (!destination) outOfBounds();
  checkRange(offset, count, destination->length);
  // All count shorts must remain before any is copied, so a short read leaves destination
  // unchanged.
  if (int64_t{count} * 2 > available()) cutShort(2 * count);
  for (jint i = 0; i < count; ++i) destination->data[offset + i] = static_cast<jshort>(readShort());
}

java_lang_String__array__ref ovix_DataReader::readStringArray() {
  jint n = readUnsignedShort();
  if (n == 0) return emptyStrings;
  // Each string takes at least its 2-byte length, so fewer than 2n bytes cannot hold n strings.
  if (int64_t{n} * 2 > available()) cutShort(2 * n);
  java_lang_String__array__ref out = newStringArray(n);
  for (jint i = 0; i < n; ++i) out->data[i] = readString();
  return out;
}

// ---- Bit stream ----

void ovix_DataReader::beginBits() {
  bitPosition = 0;
  bitWords = readIntArray();
}

jint ovix_DataReader::readBit() { return readBits(1); }

jint ovix_DataReader::readBits(jint n) {
  if (n < 0 || n > 32) badArgument();
  if (n == 0) return 0;
  if (!bitWords) badState();
  // 64-bit, so a position near the int maximum cannot wrap past the check.
  if (int64_t{bitPosition} + n > int64_t{bitWords->length} * 32) {
    throwNew<java_lang_IndexOutOfBoundsException>(fault("presence bits past their stream"));
  }
  // Bit position 30 and n = 4: s = 30, w = 0; word 0 shifted right 30 gives two bits, word 1
  // shifted left 2 supplies the rest, and the mask 0xF keeps four.
  jint s = bitPosition & 31;
  jint w = bitPosition >> 5;
  uint32_t value = static_cast<uint32_t>(bitWords->data[w]) >> s;
  // Only when the bits cross a word boundary; with s = 0 and n = 32 no second word is read and
  // every shift stays below 32.
  if (n > 32 - s) value |= static_cast<uint32_t>(bitWords->data[w + 1]) << (32 - s);
  // Skipped at 32, where 1u << 32 would be undefined.
  if (n < 32) value &= (1u << n) - 1;
  bitPosition += n;
  return static_cast<jint>(value);
}

// ---- Object table ----

ovix_Loadable__array__ref ovix_DataReader::readObjects(const ovix_Loadable__ref& context) {
  LoadStateGuard guard{*this};
  jint count = readUnsignedShort();
  // Each type id is a short, so all ids must be present before the table is allocated.
  if (int64_t{count} * 2 > available()) cutShort(2 * count);
  ovix_Loadable__array__ref table = make<ovix_Loadable__array>(count);
  // Every object exists before any record is read, so a reference in an earlier record can name a
  // later entry.
  for (jint i = 0; i < count; ++i) table->data[i] = ovix_ObjectFactory::create(readShort());
  bitPosition = 0;
  bitWords = readIntArray();
  loadingTable = table;
  loadContext = context;
  // Each read gets a reference to this reader; objectIndex tells it which entry it fills.
  ovix_DataReader__ref self(this);
  for (jint i = 0; i < count; ++i) {
    objectIndex = i;
    table->data[i]->read(self);
  }
  return table;
}

ovix_Loadable__ref ovix_DataReader::tableEntry(jint index) const {
  if (!loadingTable) badState();
  if (index < 0 || index >= loadingTable->length) {
    throwNew<java_lang_IndexOutOfBoundsException>(
        fault("a reference to entry " + std::to_string(index) + " of a table of " +
              std::to_string(loadingTable->length)));
  }
  return loadingTable->data[index];
}

ovix_Loadable__ref ovix_DataReader::readRef() {
  if (!loadingTable) badState();
  return tableEntry(readShort());
}

ovix_Loadable__ref ovix_DataReader::readRefOrNew() {
  if (!loadingTable) badState();
  jint v = readUnsignedShort();
  // With bit 15 clear the value is a table index: 0x0005 gives entry 5, while 0x8005 makes a new
  // object of type id 5.
  if ((v & 0x8000) == 0) return tableEntry(v);
  // Each level of inline objects is one more level of recursion through read, so a
  // crafted table could otherwise nest deeply enough to exhaust the stack.
  if (inlineDepth >= kMaxInlineDepth) {
    throwNew<java_lang_IllegalArgumentException>(fault(text(strings::inlineObjectsTooDeep)));
  }
  ovix_Loadable__ref object = ovix_ObjectFactory::create(v & 0x7FFF);
  // Counted only once the object is made, covering its own read and any objects nested inside it.
  InlineDepthGuard depth{inlineDepth};
  object->read(ovix_DataReader__ref(this));
  return object;
}
