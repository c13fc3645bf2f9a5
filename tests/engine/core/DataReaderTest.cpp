/*
 * Exercises ovix_DataReader, a big-endian reader over a window of a byte array that ends at a
 * limit and reports failures with its position. Input is built by readerOver or by the bundle
 * tool's DataWriter and ObjectTableWriter, so reader and writer are checked against each other.
 * The tests cover compact lengths, primitives, counts, UTF and one-byte strings, arrays, failure
 * messages with the source prefix, and a bit stream read from an int array. They also cover the
 * object table: readObjects asks the global ObjectFactory creator for each entry by type id and
 * then has each entry read its record, resolving references to table entries or to inline objects.
 * ObjectTableTest installs createTestObject and restores the previous creator afterwards.
 */
#include "engine/core/DataReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/ByteReader.h"
#include "tools/bundle/DataWriter.h"
#include "tools/bundle/ObjectTable.h"

namespace {

using ovix_bundle::DataWriter;
using ovix_bundle::ObjectTableWriter;

using ovix_test::readerOver;

// Copies the string's UTF-16 units for comparison with u"" literals.
std::u16string text(const java_lang_String__ref& s) { return std::u16string(s->view()); }

// The expectations fit one rule. If the first byte's top bit is clear, the length is the two-byte
// big-endian value. If it is set, the low 15 bits of the first two bytes are joined by a third
// byte as bits 15 to 22. So 80 01 02 gives 1 + 2 × 32768 = 65537, and FF FF FF gives 2^23 − 1.
TEST(DataReaderTest, CompactLengthsAtTheirEdges) {
  const struct {
    std::vector<uint8_t> bytes;
    jint value;
    jint consumed;
  } cases[] = {
      {{0x00, 0x05}, 5, 2},
      {{0x7F, 0xFF}, 32767, 2},
      {{0x80, 0x01, 0x02}, 65537, 3},
      {{0x80, 0x00, 0x00}, 0, 3},
      {{0x80, 0xFF, 0x00}, 255, 3},
      {{0xFF, 0xFF, 0xFF}, (1 << 23) - 1, 3},
  };
  for (const auto& c : cases) {
    auto r = readerOver(c.bytes);
    EXPECT_EQ(r->readCompactLength(), c.value);
    // The position must advance by exactly the two or three bytes the form uses.
    EXPECT_EQ(r->position, c.consumed);
  }
  // A three-byte length whose third byte is missing.
  EXPECT_THROW(readerOver({0x80, 0x01})->readCompactLength(), java_lang_IndexOutOfBoundsException__ref);
}

TEST(DataReaderTest, PrimitivesAreBigEndian) {
  // FF FE is read twice, as -2 and as 65534. Next 80 00 00 01 is read as one int and FF as both -1
  // and 255, then 02 reads as true.
  auto r = readerOver({0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0x00, 0x00, 0x01, 0xFF, 0xFF, 0x02, 0x00});
  EXPECT_EQ(r->readShort(), -2);
  EXPECT_EQ(r->readUnsignedShort(), 65534);
  EXPECT_EQ(r->readInt(), static_cast<jint>(0x80000001u));
  EXPECT_EQ(r->readByte(), -1);
  EXPECT_EQ(r->readUnsignedByte(), 255);
  EXPECT_TRUE(r->readBoolean());
  EXPECT_FALSE(r->readBoolean());
  EXPECT_EQ(r->available(), 0);
}

TEST(DataReaderTest, CountsAreNonNegativeShortsAndANegativeOneThrowsTheFormatsException) {
  auto r = readerOver({0x7F, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x80, 0x00});
  // A count is a two-byte signed value, so 7F FF is the largest one accepted.
  EXPECT_EQ(r->readCount(), 32767);
  EXPECT_EQ(r->readCount(), 0);
  try {
    r->readCount();
    ADD_FAILURE() << "a negative count was accepted";
  } catch (const java_lang_IllegalArgumentException__ref& e) {
    // The message names byte 6, the position after the rejected count. The count stays consumed,
    // so the next read starts at 80 00.
    EXPECT_EQ(text(e->message), u"a negative count of -1 at byte 6 of 8");
  }
  try {
    // The template form reads 80 00, which is -32768, and throws the named type with the given
    // message.
    r->readCount<java_lang_IllegalStateException>(jstr(u"damaged"));
    ADD_FAILURE() << "a negative count was accepted";
  } catch (const java_lang_IllegalStateException__ref& e) {
    EXPECT_EQ(text(e->message), u"damaged");
  }
  // Both rejected counts were consumed, so nothing is left for a fourth.
  EXPECT_THROW(r->readCount(), java_lang_IndexOutOfBoundsException__ref);
}

TEST(DataReaderTest, ReadsStopAtTheLimitNotTheArrayEnd) {
  byte__array__ref a = newByteArray(8);
  // The reader starts at index 2 of an 8-byte array with a limit of 5. Positions are array
  // indices, not offsets from the start.
  auto r = make<ovix_DataReader>(a, 2, 5);
  EXPECT_EQ(r->available(), 3);
  EXPECT_THROW(r->readInt(), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_EQ(r->position, 2);  // a failed read consumes nothing
  r->readShort();
  r->readByte();
  EXPECT_THROW(r->readByte(), java_lang_IndexOutOfBoundsException__ref);
  // setPosition rejects 6, past the limit of 5, and -1. It accepts 0 even though the window began
  // at 2.
  EXPECT_THROW(r->setPosition(6), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(r->setPosition(-1), java_lang_IndexOutOfBoundsException__ref);
  r->setPosition(0);
  EXPECT_THROW(r->skip(-1), java_lang_IllegalArgumentException__ref);
  // From position 0, skipping 6 would pass the limit of 5.
  EXPECT_THROW(r->skip(6), java_lang_IndexOutOfBoundsException__ref);
  r->close();
  // After close, even a single byte cannot be read.
  EXPECT_THROW(r->readByte(), java_lang_IndexOutOfBoundsException__ref);

  // The constructor rejects a limit of 9 past an 8-byte array, a start of 5 past a limit of 4, and
  // a null array.
  EXPECT_THROW(make<ovix_DataReader>(a, 0, 9), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(make<ovix_DataReader>(a, 5, 4), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(make<ovix_DataReader>(nullptr, 0, 0), java_lang_IndexOutOfBoundsException__ref);
}

TEST(DataReaderTest, UtfDecodesModifiedUtf8AndSkipsStrayBytes) {
  const struct {
    std::vector<uint8_t> field;
    std::u16string expected;
  } cases[] = {
      {{0x00, 0x03, 0xE2, 0x82, 0xAC}, u"\u20AC"},
      {{0x00, 0x03, 0x41, 0xFF, 0x42}, u"AB"},
      {{0x00, 0x02, 0xC0, 0x80}, std::u16string(1, u'\0')},
      {{0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}, u"\xD83D\xDE00"},  // a surrogate pair
      {{0x00, 0x03, 0x80, 0xBF, 0xF0}, u""},
      {{0x00, 0x02, 0xC3, 0x41}, u"\u00C1"},  // a continuation byte is not checked
      {{0x00, 0x02, 0xDF, 0xBF}, u"\u07FF"},
      {{0x00, 0x03, 0xEF, 0xBF, 0xBF}, u"\uFFFF"},
      {{0x00, 0x00}, u""},
  };
  // 0xFF is a stray byte and is skipped, and C0 80 decodes to U+0000. A supplementary character
  // arrives as two three-byte surrogate sequences. 80, BF and F0 are all skipped, with F0 not
  // treated as a lead byte. C3 41 gives (0x03 << 6) | (0x41 & 0x3F) = 0xC1, because the second
  // byte is not checked.
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = c.field;
    // 0x7A sits just after the field, so the next read shows where readUTF left the position.
    bytes.push_back(0x7A);  // the next field
    auto r = readerOver(bytes);
    EXPECT_EQ(text(r->readUTF()), c.expected);
    EXPECT_EQ(r->readByte(), 0x7A);  // the position ends at the field's end whatever was skipped
  }
}

TEST(DataReaderTest, UtfSequenceCutAtTheFieldEndThrows) {
  // A sequence must end within the field's stated length. The E2 lead at the last field byte fails
  // even though its continuation bytes follow in the data.
  for (const std::vector<uint8_t>& field : std::vector<std::vector<uint8_t>>{
           {0x00, 0x02, 0x41, 0xE2, 0x82, 0xAC},  // the sequence runs into the next field
           {0x00, 0x01, 0xC3, 0xA9},
           {0x00, 0x05, 0x41}}) {  // the field runs past the data
    EXPECT_THROW(readerOver(field)->readUTF(), java_lang_IndexOutOfBoundsException__ref);
  }
}

TEST(DataReaderTest, StringsTakeOneCharacterPerByte) {
  // readString maps each byte to the code unit of the same value, so E9 gives U+00E9 with no UTF-8
  // decoding. 00 00 is an empty string.
  auto r = readerOver({0x00, 0x03, 0x41, 0xE9, 0xFF, 0x00, 0x00});
  EXPECT_EQ(text(r->readString()), u"A\u00E9\u00FF");
  EXPECT_EQ(text(r->readString()), u"");
  // A length of 4 is followed by only one byte.
  EXPECT_THROW(readerOver({0x00, 0x04, 0x41})->readString(), java_lang_IndexOutOfBoundsException__ref);
}

TEST(DataReaderTest, EmptyArraysAreShared) {
  // Each array read takes a zero length from two zero bytes and returns the class's shared empty
  // instance instead of a new array.
  auto r = readerOver({0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(r->readByteArray().object, ovix_DataReader::emptyBytes.get());
  EXPECT_EQ(r->readShortArray().object, ovix_DataReader::emptyShorts.get());
  EXPECT_EQ(r->readIntArray().object, ovix_DataReader::emptyInts.get());
  EXPECT_EQ(r->readStringArray().object, ovix_DataReader::emptyStrings.get());
}

TEST(DataReaderTest, ArraysShorterThanTheirCountThrowBeforeAllocating) {
  // Each states more elements than follow (the largest compact length for the arrays).
  EXPECT_THROW(readerOver({0xFF, 0xFF, 0xFF, 1, 2})->readByteArray(), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(readerOver({0xFF, 0xFF, 0xFF, 1, 2})->readShortArray(), java_lang_IndexOutOfBoundsException__ref);
  // A count of 2 four-byte ints needs 8 bytes, but only 4 follow.
  EXPECT_THROW(readerOver({0x00, 0x02, 0, 0, 0, 1})->readIntArray(), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(readerOver({0xFF, 0xFF, 0, 0})->readStringArray(), java_lang_IndexOutOfBoundsException__ref);

  auto r = readerOver({1, 2, 3, 4});
  byte__array__ref dst = newByteArray(4);
  // A negative length is an argument error. A range of 2 + 3 past the 4-element destination, and 1
  // + 2 past a 2-element one, are bounds errors.
  EXPECT_THROW(r->readFully(dst, 0, -1), java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(r->readFully(dst, 2, 3), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_THROW(r->readShortsInto(newShortArray(2), 1, 2), java_lang_IndexOutOfBoundsException__ref);
  // The failed calls consumed nothing, so this copies source bytes 1, 2 and 3 into dst[1..3].
  r->readFully(dst, 1, 3);
  EXPECT_EQ(dst->data[3], 3);
}

// Bit k of the stream is bit (k mod 32) of word k / 32.
uint32_t referenceBits(const std::vector<int32_t>& words, int from, int n) {
  // Builds the value least significant bit first. For from = 30 and n = 4 it takes bits 30 and 31
  // of word 0, then bits 0 and 1 of word 1, as result bits 0 to 3.
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) {
    int k = from + i;
    v |= ((static_cast<uint32_t>(words[k / 32]) >> (k % 32)) & 1u) << i;
  }
  return v;
}

TEST(DataReaderTest, AFailureSaysWhatAndWhereAndTheLoaderNamesTheSource) {
  // What each failed read says, with the position it had reached.
  const struct {
    std::vector<uint8_t> bytes;
    void (*read)(ovix_DataReader&);
    std::u16string message;
  } cases[] = {
      {{0, 0, 7}, [](ovix_DataReader& r) { r.readShort(); r.readInt(); },
       u"cut short: 4 bytes wanted, 1 left at byte 2 of 3"},
      {{0, 9, 'a'}, [](ovix_DataReader& r) { r.readString(); },
       u"cut short: 9 bytes wanted, 1 left at byte 2 of 3"},
      {{0, 1, 0xC3}, [](ovix_DataReader& r) { r.readUTF(); },
       u"a character cut short at byte 3 of 3"},
      {{0, 5, 1}, [](ovix_DataReader& r) { r.readIntArray(); },
       u"cut short: 20 bytes wanted, 1 left at byte 2 of 3"},
      {{0, 1}, [](ovix_DataReader& r) { r.setPosition(3); },
       u"a position of 3 outside the data at byte 0 of 2"},
  };
  // readShort leaves one byte at position 2, so the int asks for 4 bytes with 1 left. The string
  // case asks for its stated 9 bytes. readIntArray asks for 5 × 4 = 20 bytes after its two-byte
  // count. readUTF reports byte 3, the field end where the C3 sequence was cut.
  for (const auto& c : cases) {
    auto r = readerOver(c.bytes);
    try {
      c.read(*r);
      ADD_FAILURE() << "no failure";
    } catch (const java_lang_RuntimeException__ref& e) {
      ASSERT_TRUE(e->getMessage());
      EXPECT_EQ(text(e->getMessage()), c.message);
      // The loader adds the file once, however many handlers the exception passes.
      r->source = jstr(u"/bundle/data.rsc");
      // addSourceTo prefixes the reader's source and a colon. The second call leaves the message
      // as the first one made it.
      r->addSourceTo(e);
      r->addSourceTo(e);
      EXPECT_EQ(text(e->getMessage()), u"/bundle/data.rsc: " + c.message);
    }
  }
  // An exception of the loader's own without a message says where the reading was.
  auto r = readerOver(ovix_test::Bytes{1, 2, 3});
  // Only two bytes have been read, so the generated message gives byte 2 of 3.
  r->readShort();
  auto e = make<java_lang_IllegalStateException>();
  r->addSourceTo(e);
  EXPECT_EQ(text(e->getMessage()), u"damaged at byte 2 of 3");
}

TEST(DataReaderTest, BitsAcrossWordEdgesMatchBitByBitReading) {
  // The fixed seed keeps the three words the same on every run.
  std::mt19937 random(7);
  std::vector<int32_t> words = {static_cast<int32_t>(random()), static_cast<int32_t>(random()),
                                static_cast<int32_t>(random())};
  DataWriter w;
  w.intArray(words);
  auto r = readerOver(w.bytes());
  // beginBits takes the int array just written as the bit stream.
  r->beginBits();
  // from goes up to 64 and n up to 32, so every read ends at or before bit 96, the end of the
  // three words, and many cross a word edge.
  for (int from = 0; from <= 64; ++from) {
    for (int n = 0; n <= 32; ++n) {
      // bitPosition is set directly, and readBits must advance it by exactly n.
      r->bitPosition = from;
      EXPECT_EQ(static_cast<uint32_t>(r->readBits(n)), referenceBits(words, from, n)) << from << "+" << n;
      EXPECT_EQ(r->bitPosition, from + n);
    }
  }
  r->bitPosition = 31;
  // Bit 31 of word 0 is its sign bit, and (words[0] >> 31) & 1 yields it whether the word is
  // negative or not.
  EXPECT_EQ(r->readBit(), (words[0] >> 31) & 1);
}

TEST(DataReaderTest, BitsPastTheStreamThrow) {
  DataWriter w;
  w.intArray(std::vector<int32_t>{-1, 5});
  auto r = readerOver(w.bytes());
  EXPECT_THROW(r->readBits(1), java_lang_IllegalStateException__ref);  // no stream begun
  r->beginBits();
  // All 32 bits of -1 come back as -1.
  EXPECT_EQ(r->readBits(32), -1);
  r->bitPosition = 40;
  // A zero-width read returns 0 and leaves the position unchanged.
  EXPECT_EQ(r->readBits(0), 0);
  EXPECT_EQ(r->bitPosition, 40);
  // 40 + 25 = 65 would pass the 64 bits of two words.
  EXPECT_THROW(r->readBits(25), java_lang_IndexOutOfBoundsException__ref);
  // A width must lie between 0 and 32.
  EXPECT_THROW(r->readBits(33), java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(r->readBits(-1), java_lang_IllegalArgumentException__ref);
  // The failed reads left bitPosition at 40, so 24 bits end exactly at bit 64. They are bits 8 to
  // 31 of 5, which are all 0.
  EXPECT_EQ(r->readBits(24), 0);
}

// ---- Object table ----

// Type 1: an int, a presence bit, then when present a reference to another object.
// Type 2: an object by readRefOrNew. Other type ids are unknown to the factory.
struct Node : ovix_Loadable {
  void read(const ovix_DataReader__ref& r) override {
    value = r->readInt();
    if (r->readBit()) {
      next = r->readRef();
      // This records the target's value at the moment of linking. A target whose record is still
      // to come shows 0.
      nextValueWhenLinked = static_cast<Node*>(next.object)->value;
    }
    // objectIndex is the table entry being read. An inline object read inside entry 0 sees 0 as
    // well.
    index = r->objectIndex;
  }
  jint value = 0;
  jint index = -1;
  jint nextValueWhenLinked = -1;
  ovix_Loadable__ref next;
};

struct Holder : ovix_Loadable {
  // readRefOrNew takes either a table reference or an inline object written in place.
  void read(const ovix_DataReader__ref& r) override { child = r->readRefOrNew(); }
  ovix_Loadable__ref child;
};

// Type 1 makes a Node and type 2 a Holder. Any other id throws IllegalArgumentException, which
// readObjects lets through.
ovix_Loadable__ref createTestObject(jint typeId) {
  if (typeId == 1) return make<Node>();
  if (typeId == 2) return make<Holder>();
  throwNew<java_lang_IllegalArgumentException>(jstr(u"unknown type id"));
}

class ObjectTableTest : public testing::Test {
 protected:
  // setCreator returns the creator it replaces, and TearDown puts that one back, so the global
  // factory is the same after each test.
  void SetUp() override { previous_ = ovix_ObjectFactory::setCreator(&createTestObject); }
  void TearDown() override { ovix_ObjectFactory::setCreator(previous_); }

  // The reader is handed out before reading, so a test can inspect it even when readObjects
  // throws.
  static ovix_Loadable__array__ref load(const std::vector<uint8_t>& bytes,
                                        ovix_DataReader__ref* readerOut = nullptr) {
    auto r = readerOver(bytes);
    if (readerOut) *readerOut = r;
    return r->readObjects(make<ovix_LoadContext>());
  }

 private:
  ovix_ObjectFactory::Creator previous_ = nullptr;
};

TEST_F(ObjectTableTest, ForwardReferencesReachObjectsThatExistButAreNotYetRead) {
  ObjectTableWriter t;
  // add registers an entry with its type id and returns that entry's index.
  int a = t.add(1), b = t.add(1), c = t.add(1);
  t.beginRecord(a);
  t.data().i32(10);
  t.bits().bit(true);
  t.ref(c);  // forward
  t.beginRecord(b);
  t.data().i32(20);
  t.bits().bit(true);
  t.ref(a);  // backward
  t.beginRecord(c);
  t.data().i32(30);
  t.bits().bit(false);

  ovix_DataReader__ref reader;
  auto table = load(t.finish(), &reader);
  ASSERT_EQ(table->length, 3);
  auto* na = static_cast<Node*>(table->data[0].object);
  auto* nb = static_cast<Node*>(table->data[1].object);
  auto* nc = static_cast<Node*>(table->data[2].object);
  // a reaches c before c's record is read, so every entry exists before the records are read, and
  // a target's fields may still be unset.
  EXPECT_EQ(na->next.object, nc);
  EXPECT_EQ(na->nextValueWhenLinked, 0);  // c existed, unread
  EXPECT_EQ(nb->next.object, na);
  EXPECT_EQ(nb->nextValueWhenLinked, 10);
  EXPECT_FALSE(nc->next);
  EXPECT_EQ(nc->value, 30);
  EXPECT_EQ(nb->index, 1);
  // The load state is gone once the table is read.
  EXPECT_FALSE(reader->loadingTable);
  EXPECT_FALSE(reader->loadContext);
  EXPECT_FALSE(reader->bitWords);
  EXPECT_EQ(reader->available(), 0);
}

TEST_F(ObjectTableTest, InlineObjectsAreReadInPlaceAndNotEntered) {
  ObjectTableWriter t;
  int h = t.add(2), n = t.add(1), h2 = t.add(2);
  t.beginRecord(h);
  // inlineObject(1) starts a new type-1 object whose record follows in place inside the holder's
  // record.
  t.inlineObject(1);
  t.data().i32(77);  // the inline node's record
  t.bits().bit(false);
  t.beginRecord(n);
  t.data().i32(5);
  t.bits().bit(false);
  t.beginRecord(h2);
  t.ref(n);

  auto table = load(t.finish());
  ASSERT_EQ(table->length, 3);
  auto* child = static_cast<Node*>(static_cast<Holder*>(table->data[0].object)->child.object);
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->value, 77);
  EXPECT_EQ(child->index, 0);  // read while object 0 was being read
  // The inline node is a separate object, not entry 1 of the table.
  EXPECT_NE(static_cast<ovix_Loadable*>(child), table->data[1].get());
  // readRefOrNew also accepts a plain reference to a table entry.
  EXPECT_EQ(static_cast<Holder*>(table->data[2].object)->child.object, table->data[1].object);
}

TEST_F(ObjectTableTest, InlineNestingIsBoundedWithANamedFault) {
  // A holder whose record nests `levels` inline holders, the innermost referring to the
  // table's second entry, a node.
  auto nested = [](int levels) {
    ObjectTableWriter t;
    int holder = t.add(2), node = t.add(1);
    t.beginRecord(holder);
    for (int i = 0; i < levels; ++i) t.inlineObject(2);
    t.ref(node);
    t.beginRecord(node);
    t.data().i32(1);
    t.bits().bit(false);
    return t.finish();
  };
  const int bound = ovix_DataReader::kMaxInlineDepth;
  // Exactly kMaxInlineDepth nested inline holders still load.
  auto table = load(nested(bound));
  int depth = 0;
  auto* h = static_cast<Holder*>(table->data[0].object);
  // Follows child links from the outer holder until one reaches the table's node, counting the
  // inline holders on the way.
  for (; h->child.object != table->data[1].object; h = static_cast<Holder*>(h->child.object)) {
    ++depth;
  }
  EXPECT_EQ(depth, bound);

  // One level more, and a crafted table deep enough to exhaust the stack if it were
  // followed, both fail cleanly and leave the reader's load state cleared.
  for (int levels : {bound + 1, 30000}) {
    ovix_DataReader__ref reader;
    try {
      load(nested(levels), &reader);
      ADD_FAILURE() << levels << " levels were read";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      ASSERT_TRUE(e->getMessage());
      EXPECT_NE(text(e->getMessage()).find(u"nested too deeply"), std::u16string::npos);
    }
    ASSERT_TRUE(reader);
    // A failure also leaves the nesting depth back at 0.
    EXPECT_EQ(reader->inlineDepth, 0);
    EXPECT_FALSE(reader->loadingTable);
  }
}

TEST_F(ObjectTableTest, FactoryErrorsAndBadReferencesPropagate) {
  {
    ObjectTableWriter t;
    t.add(1);
    // createTestObject does not know type 99, and its exception comes out of readObjects
    // unchanged.
    t.add(99);
    t.beginRecord(0);
    t.beginRecord(1);
    EXPECT_THROW(load(t.finish()), java_lang_IllegalArgumentException__ref);
  }
  // A reference outside the table (written by hand: the builder refuses it).
  DataWriter w;
  // This reads as a one-entry table of type 1 and a one-word bit stream whose first bit is set.
  // Then come the node's value 0 and a reference to index 1, one past the only entry.
  w.u16(1);
  w.i16(1);
  w.intArray(std::vector<int32_t>{1});
  w.i32(0);
  w.i16(1);
  ovix_DataReader__ref reader;
  EXPECT_THROW(load(w.bytes(), &reader), java_lang_IndexOutOfBoundsException__ref);
  EXPECT_FALSE(reader->loadingTable);  // cleared on failure too

  // Type ids stated but missing.
  EXPECT_THROW(load({0x00, 0x05, 0x00, 0x01}), java_lang_IndexOutOfBoundsException__ref);

  // References outside an object-table read.
  EXPECT_THROW(readerOver({0, 0})->readRef(), java_lang_IllegalStateException__ref);
  EXPECT_THROW(readerOver({0, 0})->readRefOrNew(), java_lang_IllegalStateException__ref);
}

TEST_F(ObjectTableTest, NoCreatorOrNoObjectIsAClearFailure) {
  // A null creator, and a creator that returns no object, both make create throw
  // IllegalStateException.
  ovix_ObjectFactory::setCreator(nullptr);
  EXPECT_THROW(ovix_ObjectFactory::create(1), java_lang_IllegalStateException__ref);
  ovix_ObjectFactory::setCreator([](jint) { return ovix_Loadable__ref(); });
  EXPECT_THROW(ovix_ObjectFactory::create(1), java_lang_IllegalStateException__ref);
}

}  // namespace
