/*
 * Round-trips each DataWriter and BitWriter output through the engine's DataReader, by way of
 * readerOver on the written bytes. The tests check byte counts at the edges of each encoding and
 * the invalid_argument throws for values that do not fit.
 */
#include "tools/bundle/DataWriter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/DataReader.h"
#include "runtime/String.h"
#include "tests/support/ByteReader.h"

namespace {

using ovix_bundle::BitWriter;
using ovix_bundle::DataWriter;

// Reads back exactly the bytes written so far.
ovix_DataReader__ref readerOf(const DataWriter& w) { return ovix_test::readerOver(w.bytes()); }

std::u16string text(const java_lang_String__ref& s) { return std::u16string(s->view()); }

// A compact length takes 2 bytes up to 0x7FFF and 3 bytes from 0x8000 up to 2^23 - 1. So 65537
// takes 3 bytes, and 2^23 is refused.
TEST(DataWriterTest, CompactLengthsRoundTripAtTheirEdges) {
  const struct {
    size_t value;
    size_t bytes;
  } cases[] = {{0, 2}, {1, 2}, {0x7FFF, 2}, {0x8000, 3}, {65537, 3}, {(1u << 23) - 1, 3}};
  for (const auto& c : cases) {
    DataWriter w;
    w.compactLength(c.value);
    EXPECT_EQ(w.size(), c.bytes) << c.value;
    EXPECT_EQ(readerOf(w)->readCompactLength(), static_cast<jint>(c.value));
  }
  DataWriter w;
  EXPECT_THROW(w.compactLength(1u << 23), std::invalid_argument);
}

// Each byte of a string written with string() comes back as one UTF-16 unit, embedded zeros
// included. An empty byte array reads back as the shared emptyBytes object, and the zero left in
// available() shows that nothing extra was written.
TEST(DataWriterTest, PrimitivesStringsAndArraysRoundTrip) {
  std::vector<uint8_t> bytes(40000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 13);
  const std::vector<int16_t> shorts = {-32768, -1, 0, 1, 32767};
  const std::vector<int32_t> ints = {INT32_MIN, -1, 0, INT32_MAX};
  const std::vector<std::string> names = {"a", "", std::string("\xFF\x00\x80", 3)};
  DataWriter w;
  w.boolean(true);
  w.i8(-5);
  w.u8(250);
  w.i16(-2);
  w.u16(65534);
  w.i32(-123456789);
  w.string(std::string("\x00\xE9z", 3));
  w.byteArray(bytes);
  w.shortArray(shorts);
  w.intArray(ints);
  w.stringArray(names);
  w.byteArray({});

  auto r = readerOf(w);
  EXPECT_TRUE(r->readBoolean());
  EXPECT_EQ(r->readByte(), -5);
  EXPECT_EQ(r->readUnsignedByte(), 250);
  EXPECT_EQ(r->readShort(), -2);
  EXPECT_EQ(r->readUnsignedShort(), 65534);
  EXPECT_EQ(r->readInt(), -123456789);
  EXPECT_EQ(text(r->readString()), (std::u16string{0, 0xE9, u'z'}));
  byte__array__ref b = r->readByteArray();
  ASSERT_EQ(b->length, 40000);
  EXPECT_EQ(static_cast<uint8_t>(b->data[39999]), static_cast<uint8_t>(39999 * 13));
  short__array__ref s = r->readShortArray();
  ASSERT_EQ(s->length, 5);
  EXPECT_EQ(s->data[0], -32768);
  EXPECT_EQ(s->data[4], 32767);
  int__array__ref n = r->readIntArray();
  ASSERT_EQ(n->length, 4);
  EXPECT_EQ(n->data[0], INT32_MIN);
  java_lang_String__array__ref strings = r->readStringArray();
  ASSERT_EQ(strings->length, 3);
  EXPECT_EQ(text(strings->data[2]), (std::u16string{0xFF, 0, 0x80}));
  EXPECT_EQ(r->readByteArray().object, ovix_DataReader::emptyBytes.get());
  EXPECT_EQ(r->available(), 0);
}

TEST(DataWriterTest, ModifiedUtf8RoundTripsEveryKindOfUnit) {
  const std::u16string texts[] = {
      u"",
      std::u16string(u"a\0b", 3),  // U+0000 as two bytes, never a zero byte
      u"\u007F\u0080\u07FF\u0800\uFFFF",
      u"\xD83D\xDE00",             // a surrogate pair, each half on its own
      u"\xDC00\xD800",             // lone surrogates pass unchanged
  };
  for (const auto& t : texts) {
    DataWriter w;
    w.utf(t);
    // Starts after the 2-byte length, so only the encoded units are checked for zero bytes.
    for (size_t i = 2; i < w.size(); ++i) EXPECT_NE(w.bytes()[i], 0);
    EXPECT_EQ(text(readerOf(w)->readUTF()), t);
  }
  DataWriter w;
  w.utf8("caf\xC3\xA9 \xF0\x9F\x98\x80");
  // The 2-byte length, then 5 bytes for "café" (é takes 2), 1 for the space and 6 for the emoji,
  // whose two surrogate halves take 3 bytes each.
  EXPECT_EQ(w.size(), 2u + 5 + 1 + 6);
  EXPECT_EQ(text(readerOf(w)->readUTF()), u"caf\u00E9 \xD83D\xDE00");
  EXPECT_THROW(w.utf8("\xC3"), std::invalid_argument);
  EXPECT_THROW(w.utf8("\xED\xA0\x80"), std::invalid_argument);  // an encoded surrogate
  // 21846 units of 3 bytes each make 65538 bytes, past the 65535 that the 16-bit length holds.
  EXPECT_THROW(w.utf(std::u16string(21846, u'\u0800')), std::invalid_argument);
  // 65536 bytes is one past what a 16-bit length can count.
  EXPECT_THROW(w.string(std::string(65536, 'a')), std::invalid_argument);
}

TEST(DataWriterTest, BitStreamsRoundTripAcrossWordEdges) {
  BitWriter bits;
  bits.bit(true);
  bits.bits(0x2AAAAAAA, 30);
  bits.bits(0xB, 4);        // crosses into the second word
  bits.bits(0xDEADBEEF, 32);
  bits.bits(0, 0);
  bits.bit(false);
  bits.bits(0x1FF, 9);
  // 1 + 30 + 4 + 32 + 0 + 1 + 9 = 77 bits, which need three 32-bit words (64 < 77 ≤ 96).
  EXPECT_EQ(bits.bitCount(), 77u);
  EXPECT_EQ(bits.words().size(), 3u);
  EXPECT_THROW(bits.bits(0, 33), std::invalid_argument);

  DataWriter w;
  bits.writeTo(w);
  auto r = readerOf(w);
  r->beginBits();
  EXPECT_EQ(r->readBit(), 1);
  EXPECT_EQ(r->readBits(30), 0x2AAAAAAA);
  EXPECT_EQ(r->readBits(4), 0xB);
  EXPECT_EQ(static_cast<uint32_t>(r->readBits(32)), 0xDEADBEEFu);
  EXPECT_EQ(r->readBit(), 0);
  EXPECT_EQ(r->readBits(9), 0x1FF);
  // The last word's remaining 96 - 77 = 19 bits are written as zeros.
  EXPECT_EQ(r->readBits(19), 0);  // the rest of the last word
}

}  // namespace
