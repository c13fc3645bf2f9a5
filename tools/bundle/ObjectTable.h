// The object-table writer: the game data's serialised object graph as the engine's data
// reader loads it. Objects are declared first (their type ids), then their records are
// written in table order through one shared data stream and one shared presence-bit
// stream, exactly in the order the classes' read operations consume them.
//
//   ObjectTableWriter t;
//   int a = t.add(3), b = t.add(4);
//   t.beginRecord(a); t.data().i32(7); t.bits().bit(true); t.ref(b);
//   t.beginRecord(b); t.inlineObject(5); t.data().i16(1);  // the inline record
//   std::vector<uint8_t> bytes = t.finish();
#pragma once

#include <cstdint>
#include <vector>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {

class ObjectTableWriter {
 public:
  // References are 15-bit table indices; the count field itself holds up to 65535.
  static constexpr int kMaxObjects = 65535;
  static constexpr int kMaxReferenced = 32767;

  // Declares the next object; returns its index.
  int add(int16_t typeId);
  int count() const { return static_cast<int>(typeIds_.size()); }
  const std::vector<int16_t>& typeIds() const { return typeIds_; }

  // Starts the record of object `index`; records must start in table order.
  void beginRecord(int index);
  DataWriter& data() { return records_; }
  BitWriter& bits() { return bits_; }

  // A reference to an object of the table (read by readRef or readRefOrNew).
  void ref(int index);
  // The marker of an inline object of that type id (read by readRefOrNew); its record
  // follows at once in data() and bits().
  void inlineObject(int typeId);

  // The table's bytes: count, type ids, presence bits, records. Throws
  // std::invalid_argument when a record was not begun.
  std::vector<uint8_t> finish() const;

 private:
  std::vector<int16_t> typeIds_;
  DataWriter records_;
  BitWriter bits_;
  int nextRecord_ = 0;
};

}  // namespace ovix_bundle
