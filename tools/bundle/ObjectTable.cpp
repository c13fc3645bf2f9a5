/*
 * Implements ObjectTableWriter. add declares type ids, and beginRecord makes records start in
 * index order. ref and inlineObject encode references into the shared record stream. finish
 * assembles the count, the type ids, the presence bits and the records.
 */
#include "tools/bundle/ObjectTable.h"

#include <stdexcept>
#include <string>

namespace ovix_bundle {
namespace {

[[noreturn]] void invalidTable(const std::string& what) { throw std::invalid_argument("object table: " + what); }

}  // namespace

int ObjectTableWriter::add(int16_t typeId) {
  if (count() >= kMaxObjects) invalidTable("more than 65535 objects");
  typeIds_.push_back(typeId);
  return count() - 1;
}

void ObjectTableWriter::beginRecord(int index) {
  // nextRecord_ advances only here, so records must be begun as 0, 1, 2 and so on, and only for
  // objects that have been declared.
  if (index != nextRecord_ || index >= count()) {
    invalidTable("record " + std::to_string(index) + " out of table order");
  }
  ++nextRecord_;
}

void ObjectTableWriter::ref(int index) {
  if (index < 0 || index >= count() || index > kMaxReferenced) {
    invalidTable("reference " + std::to_string(index) + " outside the table");
  }
  records_.i16(index);
}

void ObjectTableWriter::inlineObject(int typeId) {
  if (typeId < 0 || typeId > 0x7FFF) invalidTable("inline type id outside 0 to 32767");
  // Bit 15 set marks an inline object, which is why references stay at or below 32767. For
  // example, type 5 is written as 0x8005.
  records_.u16(0x8000u | static_cast<uint32_t>(typeId));
}

std::vector<uint8_t> ObjectTableWriter::finish() const {
  if (nextRecord_ != count()) invalidTable("object " + std::to_string(nextRecord_) + " has no record");
  DataWriter out;
  out.u16(static_cast<uint32_t>(count()));
  for (int16_t id : typeIds_) out.i16(id);
  bits_.writeTo(out);
  out.append(records_.bytes());
  return out.take();
}

}  // namespace ovix_bundle
