/*
 * Tests the DataBuffer byte stream, which writes and reads big-endian integers, text as a byte
 * count followed by modified UTF-8, and byte arrays with a signed 16-bit length, all over one
 * array with a position and a limit. A buffer is either made with a capacity for writing or
 * pointed at a range of an existing array by wrap for reading. reset moves the position back to
 * zero. Failures raise runtime exceptions, and the tests check the position each failing call
 * leaves.
 */
#include "engine/core/DataBuffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Strings.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"

namespace {

using ovix_test::byteArrayOf;
using ovix_test::Bytes;

// The bytes written so far: the buffer's array up to the position.
Bytes written(const ovix_DataBuffer__ref& b) { return ovix_test::bytesOf(b->buffer, 0, b->getPosition()); }

// Wraps the whole vector, so reads stop at its end; the zero-capacity buffer reads from the
// wrapped array.
ovix_DataBuffer__ref reading(const Bytes& bytes) {
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(0);
  b->wrap(byteArrayOf(bytes), 0, static_cast<jint>(bytes.size()));
  return b;
}

std::u16string text(const java_lang_String__ref& s) { return std::u16string(s->view()); }

using Failure = java_lang_RuntimeException__ref;

TEST(DataBufferTest, WritesBigEndianFieldsAndReadsThemBack) {
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(64);
  // Only the low eight bits are kept: 300 is 0x12C, written as 0x2C and read back as 44.
  b->writeByte(300);
  b->writeShort(-2);
  b->writeInt(0x01020304);
  b->writeLong(static_cast<jlong>(0x8899AABBCCDDEEFFull));
  // Text is a two-byte byte count followed by the encoding: A takes one byte and é two, so the
  // count is 3.
  b->writeUTF(jstr(u"A\u00E9"));
  // The array's length goes first as two bytes, 0x0003, then its contents.
  b->writeByteArray(byteArrayOf({7, 8, 9}));
  EXPECT_EQ(written(b), (Bytes{0x2C, 0xFF, 0xFE, 0x01, 0x02, 0x03, 0x04, 0x88, 0x99, 0xAA, 0xBB,
                               0xCC, 0xDD, 0xEE, 0xFF, 0x00, 0x03, 0x41, 0xC3, 0xA9, 0x00, 0x03, 7,
                               8, 9}));

  ovix_DataBuffer__ref r = reading(written(b));
  EXPECT_EQ(r->readByte(), 44);
  EXPECT_EQ(r->readShort(), -2);
  EXPECT_EQ(r->readInt(), 0x01020304);
  EXPECT_EQ(r->readLong(), static_cast<jlong>(0x8899AABBCCDDEEFFull));
  EXPECT_EQ(text(r->readUTF()), u"A\u00E9");
  byte__array__ref a = r->readByteArray();
  ASSERT_EQ(a->length, 3);
  EXPECT_EQ(a->data[2], 9);
  // Everything has been consumed, so the next read passes the limit.
  EXPECT_THROW(r->readByte(), Failure);
}

TEST(DataBufferTest, SignedAndUnsignedShortsAndBytes) {
  // The same two bytes read as -2 signed and 65534 unsigned, and 0x80 is -128 as a signed byte.
  ovix_DataBuffer__ref r = reading({0xFF, 0xFE, 0xFF, 0xFE, 0x80});
  EXPECT_EQ(r->readShort(), -2);
  EXPECT_EQ(r->readUnsignedShort(), 65534);
  EXPECT_EQ(r->readByte(), -128);
}

TEST(DataBufferTest, ModifiedUtf8OfNulAndSurrogatesBothWays) {
  struct Case {
    std::u16string text;
    Bytes bytes;
  };
  // NUL is written as C0 80 rather than a zero byte, and a character beyond 16 bits is written as
  // its two surrogates at three bytes each. The last case sits at the one-, two- and three-byte
  // boundaries: 2 + 3 + 1 = 6.
  const Case cases[] = {
      {std::u16string(1, u'\0'), {0x00, 0x02, 0xC0, 0x80}},
      {u"\u00E9", {0x00, 0x02, 0xC3, 0xA9}},
      {u"\u20AC", {0x00, 0x03, 0xE2, 0x82, 0xAC}},
      {u"\U0001F600", {0x00, 0x06, 0xED, 0xA0, 0xBD, 0xED, 0xB8, 0x80}},  // each half alone
      {u"\u07FF\u0800\u007F", {0x00, 0x06, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0x7F}},
  };
  for (const Case& c : cases) {
    ovix_DataBuffer__ref b = make<ovix_DataBuffer>(16);
    b->writeUTF(jstr(c.text));
    EXPECT_EQ(written(b), c.bytes);
    EXPECT_EQ(text(reading(c.bytes)->readUTF()), c.text);
  }
}

TEST(DataBufferTest, NullAndEmptyTextsAreWrittenAlikeAndReadAsTheSharedEmptyString) {
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(4);
  b->writeUTF(nullptr);
  b->writeUTF(jstr(u""));
  // Each is written as a zero byte count alone, two bytes per text.
  EXPECT_EQ(written(b), (Bytes{0, 0, 0, 0}));
  // Reading an empty text returns the shared empty string itself.
  EXPECT_EQ(reading({0, 0})->readUTF(), strings::emptyString.ref());
}

TEST(DataBufferTest, TextsUpTo65535EncodedBytes) {
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(70000);
  // 21845 characters at three bytes each make 65535, the largest count the two-byte field holds;
  // with the field added, the position is 65537.
  b->writeUTF(jstr(std::u16string(21845, u'\u20AC')));  // 3 bytes each
  EXPECT_EQ(b->getPosition(), 65537);
  EXPECT_EQ(static_cast<uint8_t>(b->buffer->data[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(b->buffer->data[1]), 0xFF);

  b->reset();
  // One more character makes 65536 encoded bytes, and 65536 one-byte characters also overflow the
  // field; both are refused before any byte is written.
  EXPECT_THROW(b->writeUTF(jstr(std::u16string(21845, u'\u20AC') + u"a")), Failure);
  EXPECT_THROW(b->writeUTF(jstr(std::u16string(65536, u'a'))), Failure);
  EXPECT_EQ(b->getPosition(), 0) << "nothing written";

  // Fits the length field but not the room left.
  ovix_DataBuffer__ref small = make<ovix_DataBuffer>(4);
  // abc needs 2 + 3 = 5 bytes, but the buffer holds 4.
  EXPECT_THROW(small->writeUTF(jstr(u"abc")), Failure);
  EXPECT_EQ(small->getPosition(), 0);
}

TEST(DataBufferTest, MalformedTextThrowsAfterTheLengthField) {
  const Bytes cases[] = {
      {0x00, 0x05, 0x41},              // length past the limit
      {0x00, 0x01, 0xF0},              // lead byte 1111xxxx
      {0x00, 0x01, 0x80},              // a continuation byte as lead
      {0x00, 0x01, 0xC3},              // sequence cut by the length
      {0x00, 0x02, 0xE2, 0x82},        // three-byte sequence cut by the length
      {0x00, 0x02, 0xC3, 0x41},        // bad continuation
      {0x00, 0x03, 0xE2, 0x82, 0x41},  // bad second continuation
      {0x00},                          // no room for the length itself
  };
  for (const Bytes& c : cases) {
    ovix_DataBuffer__ref r = reading(c);
    EXPECT_THROW(r->readUTF(), Failure);
    // Each failure comes after the two-byte count has been consumed; the one-byte case cannot even
    // read the count, so its position stays at 0.
    EXPECT_EQ(r->getPosition(), c.size() >= 2 ? 2 : 0);
  }
}

TEST(DataBufferTest, ByteArraysOfSignedSixteenBitLength) {
  // A zero length returns the class's shared empty array.
  EXPECT_EQ(reading({0, 0})->readByteArray(), ovix_DataBuffer::emptyBytes.ref());

  // The length field is signed: 0x8000 reads as -32768 and is refused.
  ovix_DataBuffer__ref negative = reading({0x80, 0x00, 1, 2});
  EXPECT_THROW(negative->readByteArray(), Failure);
  EXPECT_EQ(negative->getPosition(), 2) << "the length was consumed";

  // Three bytes are announced but only two follow.
  ovix_DataBuffer__ref shortData = reading({0x00, 0x03, 1, 2});
  EXPECT_THROW(shortData->readByteArray(), Failure);

  // The longest array that reads back; one more byte is refused before writing.
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(40000);
  // 32768 does not fit the signed field, so the write is refused before anything is written; 32767
  // is the longest array that fits.
  EXPECT_THROW(b->writeByteArray(newByteArray(32768)), Failure);
  EXPECT_EQ(b->getPosition(), 0);
  byte__array__ref longest = newByteArray(32767);
  longest->data[32766] = 42;
  b->writeByteArray(longest);
  // Wraps the bytes just written so they can be read back, with the limit at the write position.
  b->wrap(b->getBuffer(), 0, b->getPosition());
  byte__array__ref back = b->readByteArray();
  ASSERT_EQ(back->length, 32767);
  EXPECT_EQ(back->data[32766], 42);
}

TEST(DataBufferTest, ReadsUpToTheLimitAndNoFurther) {
  byte__array__ref a = byteArrayOf({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(0);
  b->wrap(a, 8, 4);
  for (jint i = 8; i < 12; ++i) EXPECT_EQ(b->readByte(), i);
  EXPECT_THROW(b->readByte(), Failure);
  EXPECT_EQ(b->getPosition(), 12);

  // Every width fails as a whole at the limit, leaving the position.
  b->wrap(a, 0, 7);
  // After skipping one byte six remain, too few for a long, so readLong fails without moving; an
  // int then takes bytes 1 to 4 and leaves two.
  b->skip(1);
  EXPECT_THROW(b->readLong(), Failure);
  EXPECT_EQ(b->getPosition(), 1);
  EXPECT_EQ(b->readInt(), 0x01020304);
  EXPECT_THROW(b->readInt(), Failure);
  // Writes are bounded by the same limit as reads.
  EXPECT_THROW(b->writeInt(0), Failure);
  EXPECT_EQ(b->readShort(), 0x0506);
  EXPECT_THROW(b->readShort(), Failure);
  EXPECT_THROW(b->skip(1), Failure);
  // A negative skip is refused, and does not move the position back.
  EXPECT_THROW(b->skip(-1), Failure);
  EXPECT_EQ(b->getPosition(), 7);

  // After reset, skip(14) reaches the end of the 14-byte array, so the next write has no room.
  b->reset();
  EXPECT_EQ(b->getPosition(), 0);
  b->skip(14);
  EXPECT_THROW(b->writeByte(0), Failure);
}

TEST(DataBufferTest, WrapChecksItsRange) {
  byte__array__ref a = newByteArray(12);
  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(2);
  byte__array__ref before = b->getBuffer();
  // 10 + 4 runs past the 12-byte array; the later calls have a negative offset, a negative length,
  // an offset whose sum with the length overflows int, and no array.
  EXPECT_THROW(b->wrap(a, 10, 4), Failure);
  EXPECT_THROW(b->wrap(a, -1, 2), Failure);
  EXPECT_THROW(b->wrap(a, 2, -1), Failure);
  EXPECT_THROW(b->wrap(a, 0x7FFFFFFF, 1), Failure);
  EXPECT_THROW(b->wrap(nullptr, 0, 0), Failure);
  // Failed wraps leave the old buffer in place.
  EXPECT_EQ(b->getBuffer(), before);
  // An empty range at the very end is accepted but has nothing to read.
  b->wrap(a, 12, 0);
  EXPECT_THROW(b->readByte(), Failure);
}

TEST(DataBufferTest, CallerRangesAreCheckedBeforeTheBuffer) {
  // Each row holds the offset, length, array size and whether checkRange accepts it; in the last
  // row the offset plus the length overflows int, and it must still be refused.
  const jint ranges[][4] = {
      // off, len, size, passes
      {0, 0, 0, 1}, {2, 2, 4, 1}, {2, 3, 4, 0}, {-1, 1, 4, 0}, {1, -1, 4, 0}, {0x7FFFFFFF, 1, 4, 0},
  };
  for (const auto& r : ranges) {
    if (r[3]) {
      EXPECT_NO_THROW(ovix_DataBuffer::checkRange(r[0], r[1], r[2]));
    } else {
      EXPECT_THROW(ovix_DataBuffer::checkRange(r[0], r[1], r[2]), Failure) << r[0] << ", " << r[1];
    }
  }

  ovix_DataBuffer__ref b = make<ovix_DataBuffer>(8);
  byte__array__ref src = byteArrayOf({1, 2, 3, 4});
  // The range 2 to 5 runs past the four-byte source, as does 3 to 5 for readFully; neither call
  // moves the position.
  EXPECT_THROW(b->write(src, 2, 3), Failure);
  EXPECT_THROW(b->readFully(src, 3, 2), Failure);
  EXPECT_EQ(b->getPosition(), 0);
  b->write(src, 1, 3);
  EXPECT_EQ(written(b), (Bytes{2, 3, 4}));
  EXPECT_THROW(b->write(newByteArray(6), 0, 6), Failure) << "only five bytes of room left";
  EXPECT_EQ(b->getPosition(), 3);

  b->reset();
  byte__array__ref dst = newByteArray(4);
  // reset rewinds to the three bytes written, which land in dst[1] to dst[3].
  b->readFully(dst, 1, 3);
  EXPECT_EQ(dst->data[1], 2);
  EXPECT_EQ(dst->data[3], 4);
}

}  // namespace
