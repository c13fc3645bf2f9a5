/*
 * Checks the bundle tool's object-table writer against the engine's own reader. The round trip
 * declares a thousand type ids, writes one record per object in table order, and mixes empty
 * links, references in both directions and inline objects. It then reads the bytes back through a
 * factory that builds Item objects and compares each one. The second test lists the calls the
 * writer refuses, such as records out of order, references outside the table or past 15 bits, and
 * a finish with records missing.
 */
#include "tools/bundle/ObjectTable.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/DataReader.h"
#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "runtime/Exceptions.h"
#include "tests/support/ByteReader.h"

namespace {

using ovix_bundle::ObjectTableWriter;

// Reads a short, a presence bit and, when present, a reference or inline object.
struct Item : ovix_Loadable {
  // Fields come back in the order the writer put them: the short from the data stream, then the
  // presence bit from the bit stream, then the link.
  void read(const ovix_DataReader__ref& r) override {
    typeSeen = r->readShort();
    if (r->readBit()) other = r->readRefOrNew();
  }
  jint typeSeen = 0;
  ovix_Loadable__ref other;
};

ovix_Loadable__ref createItem(jint typeId) {
  // The table's type ids 100 to 1099 and the inline 30000 all fall in this range; any other id
  // throws.
  if (typeId >= 100 && typeId <= 30000) return make<Item>();
  throwNew<java_lang_IllegalArgumentException>();
}

TEST(ObjectTableWriterTest, TablesRoundTripThroughTheReader) {
  // The creator is swapped only around the read and the previous one restored afterwards, so other
  // tests keep the factory as it was.
  auto previous = ovix_ObjectFactory::setCreator(&createItem);
  ObjectTableWriter t;
  const int kCount = 1000;
  for (int i = 0; i < kCount; ++i) t.add(static_cast<int16_t>(100 + i));
  for (int i = 0; i < kCount; ++i) {
    t.beginRecord(i);
    t.data().i16(100 + i);
    // i % 3 picks the link: 0 none, 1 a reference to object 999 - i (i = 1 points forward to 998,
    // i = 997 back to 2), 2 an inline object.
    bool linked = i % 3 != 0;
    t.bits().bit(linked);
    if (!linked) continue;
    if (i % 3 == 1) {
      t.ref(kCount - 1 - i);  // forward and backward references
    } else {
      t.inlineObject(30000);
      // The inline object's body follows Item::read's layout, and its false bit means it links
      // nothing further.
      t.data().i16(30000);
      t.bits().bit(false);
    }
  }
  const std::vector<uint8_t> bytes = t.finish();
  auto reader = ovix_test::readerOver(bytes);
  ovix_Loadable__array__ref table = reader->readObjects(make<ovix_LoadContext>());
  ovix_ObjectFactory::setCreator(previous);

  ASSERT_EQ(table->length, kCount);
  // With nothing left unread, the reader and writer agree on every record's length.
  EXPECT_EQ(reader->available(), 0);
  for (int i = 0; i < kCount; ++i) {
    auto* item = static_cast<Item*>(table->data[i].object);
    ASSERT_EQ(item->typeSeen, 100 + i);
    if (i % 3 == 0) {
      EXPECT_FALSE(item->other);
    } else if (i % 3 == 1) {
      EXPECT_EQ(item->other.object, table->data[kCount - 1 - i].object) << i;
    } else {
      EXPECT_EQ(static_cast<Item*>(item->other.object)->typeSeen, 30000);
    }
  }
}

TEST(ObjectTableWriterTest, ContentTheReaderCouldNotLoadIsRefused) {
  ObjectTableWriter t;
  t.add(1);
  t.add(2);
  EXPECT_THROW(t.beginRecord(1), std::invalid_argument);  // out of table order
  EXPECT_THROW(t.ref(2), std::invalid_argument);
  EXPECT_THROW(t.ref(-1), std::invalid_argument);
  EXPECT_THROW(t.inlineObject(0x8000), std::invalid_argument);
  t.beginRecord(0);
  EXPECT_THROW(t.finish(), std::invalid_argument);  // object 1 has no record
  t.beginRecord(1);
  EXPECT_THROW(t.beginRecord(2), std::invalid_argument);
  EXPECT_EQ(t.finish().size(), 2u + 4 + 2);  // count, type ids, empty bit stream

  ObjectTableWriter big;
  for (int i = 0; i < ObjectTableWriter::kMaxObjects; ++i) big.add(1);
  EXPECT_THROW(big.add(1), std::invalid_argument);
  EXPECT_THROW(big.ref(32768), std::invalid_argument);  // beyond a 15-bit reference
  // Accepted, because the table holds more than 32767 objects and 32767 is the largest 15-bit
  // value.
  big.ref(32767);
}

}  // namespace
