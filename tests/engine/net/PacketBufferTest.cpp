// The packet buffer's wire forms byte for byte, its bounds and its failures, which throw
// before writing and leave the buffer as it was.
#include "engine/net/PacketBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/net/NetTestSupport.h"

namespace {

using ovix_test::Bytes;
using ovix_test::bytesOf;

// The bytes written since the last clear: everything from index 0 up to the current position.
Bytes written(const ovix_PacketBuffer& b) { return bytesOf(b.array, 0, b.pos); }

ovix_PacketBuffer__ref over(const Bytes& bytes) { return ovix_test::packetOf(bytes); }

// Returns true only for a java_lang_RuntimeException__ref, and false when f returns normally. Any
// other exception passes through and fails the test.
bool throwsRuntime(const std::function<void()>& f) {
  try {
    f();
  } catch (const java_lang_RuntimeException__ref&) {
    return true;
  }
  return false;
}

struct WriteCase {
  const char* name;
  std::function<void(ovix_PacketBuffer&)> write;
  Bytes expected;
};

// Numbers are big-endian and keep only their low bytes: put(0x1FF) writes FF, and
// putShort(0x12345) writes 23 45. A UTF string is a two-byte count of encoded bytes followed by
// the bytes, so A, é and € take 1 + 2 + 3 = 6 bytes. U+0000 is written as C0 80, and null writes
// the same count of zero as an empty string.
TEST(PacketBufferTest, WritesEachFormBigEndianByteForByte) {
  const WriteCase cases[] = {
      {"byte", [](auto& b) { b.put(0x1FF); }, {0xFF}},
      {"short", [](auto& b) { b.putShort(0x12345); }, {0x23, 0x45}},
      {"int", [](auto& b) { b.putInt(0x01020304); }, {1, 2, 3, 4}},
      {"long -1", [](auto& b) { b.putLong(-1); }, Bytes(8, 0xFF)},
      {"long", [](auto& b) { b.putLong(0x0102030405060708LL); }, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"null UTF", [](auto& b) { b.putUTF(nullptr); }, {0, 0}},
      {"empty UTF", [](auto& b) { b.putUTF(jstr(u"")); }, {0, 0}},
      {"UTF of three widths",
       [](auto& b) { b.putUTF(jstr(u"A\u00E9\u20AC")); },
       {0x00, 0x06, 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
      {"UTF of U+0000", [](auto& b) { b.putUTF(jstr(std::u16string(1, u'\0'))); }, {0, 2, 0xC0, 0x80}},
      {"null short string", [](auto& b) { b.putShortString(nullptr); }, {0}},
      {"short string keeps low bytes",
       [](auto& b) { b.putShortString(jstr(u"A\u00C9\u0141")); },
       {3, 0x41, 0xC9, 0x41}},
      {"byte array",
       [](auto& b) {
         // Element 1 is never set, so it goes out as 0.
         byte__array__ref a = newByteArray(3);
         a->data[0] = 7;
         // The jbyte -1 goes on the wire as FF, after the two-byte length 00 03.
         a->data[2] = -1;
         b.putByteArray(a);
       },
       {0, 3, 7, 0, 0xFF}},
  };
  for (const WriteCase& c : cases) {
    // Each case gets a fresh 64-byte buffer, so written() shows only that case's bytes.
    ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(64);
    c.write(*b);
    EXPECT_EQ(written(*b), c.expected) << c.name;
  }
}

TEST(PacketBufferTest, ReadsWhatTheWireHolds) {
  // The same bytes read two ways: FF FE is -2 signed and 65534 unsigned, and 80 is -128 signed and
  // 128 unsigned.
  ovix_PacketBuffer__ref b = over({0xFF, 0xFE, 0xFF, 0xFE, 0x80, 0x80});
  EXPECT_EQ(b->getShort(), -2);
  EXPECT_EQ(b->getUnsignedShort(), 65534);
  EXPECT_EQ(b->get(), -128);
  EXPECT_EQ(b->getUnsignedByte(), 128);

  EXPECT_TRUE(over({0, 6, 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC})->getUTF()->equals(jstr(u"A\u00E9\u20AC")));
  EXPECT_TRUE(over({0, 2, 0xC0, 0x80})->getUTF()->equals(jstr(std::u16string(1, u'\0'))));
  // A short string maps each byte to the character with that code, so C9 reads back as U+00C9.
  EXPECT_TRUE(over({3, 0x41, 0x42, 0xC9})->getShortString()->equals(jstr(u"AB\u00C9")));
  EXPECT_EQ(over(Bytes(8, 0xFF))->getLong(), -1);

  // Zero lengths give the shared empty results without allocating.
  EXPECT_EQ(over({0, 0})->getByteArray().get(), ovix_PacketBuffer::emptyBytes.get());
  EXPECT_EQ(over({0, 0})->getUTF()->length(), 0);
  EXPECT_EQ(over({0})->getShortString()->length(), 0);
}

TEST(PacketBufferTest, RoundTripsEveryForm) {
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(128);
  byte__array__ref blob = newByteArray(5);
  for (jint i = 0; i < 5; ++i) blob->data[i] = static_cast<jbyte>(i * 50);
  b->put(-5);
  b->putShort(-300);
  b->putInt(-70000);
  b->putLong(0x7FEDCBA987654321LL);
  b->putUTF(jstr(u"d\u00E9j\u00E0 \U0001F600"));
  b->putShortString(jstr(u"na\u00EFve"));
  b->putByteArray(blob);
  // flip sets the limit to the written end and the position to 0, so the reads start at the first
  // byte.
  b->flip();
  EXPECT_EQ(b->get(), -5);
  EXPECT_EQ(b->getShort(), -300);
  EXPECT_EQ(b->getInt(), -70000);
  EXPECT_EQ(b->getLong(), 0x7FEDCBA987654321LL);
  EXPECT_TRUE(b->getUTF()->equals(jstr(u"d\u00E9j\u00E0 \U0001F600")));
  EXPECT_TRUE(b->getShortString()->equals(jstr(u"na\u00EFve")));
  byte__array__ref back = b->getByteArray();
  ASSERT_EQ(back->length, 5);
  EXPECT_EQ(back->data[4], static_cast<jbyte>(200));
  // Nothing is left over, so each reader consumed exactly the bytes its writer produced.
  EXPECT_EQ(b->remaining(), 0);
}

TEST(PacketBufferTest, FlipClearAndWrapMoveTheBounds) {
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(16);
  // After five puts the position is 5. flip makes that the limit, and clear restores the limit to
  // the capacity of 16.
  for (jint i = 0; i < 5; ++i) b->put(i);
  b->flip();
  EXPECT_EQ(b->position(), 0);
  EXPECT_EQ(b->limit, 5);
  b->clear();
  EXPECT_EQ(b->limit, 16);

  byte__array__ref shared = newByteArray(20);
  ovix_PacketBuffer__ref w = make<ovix_PacketBuffer>();
  // The position becomes the offset 4, and the limit becomes offset plus length: 4 + 10 = 14.
  w->wrap(shared, 4, 10);
  EXPECT_EQ(w->position(), 4);
  EXPECT_EQ(w->limit, 14);
  EXPECT_EQ(w->remaining(), 10);
  // The caller's array is shared, not copied.
  shared->data[4] = 0x5A;
  EXPECT_EQ(w->get(), 0x5A);
  // Writes through the buffer land in the caller's array at the same index.
  w->setPosition(6);
  w->put(0x33);
  EXPECT_EQ(shared->data[6], 0x33);
}

// A failure throws RuntimeException and leaves the position where the table says: where
// it was, or just past a count field that had to be read to find the failure.
struct FailCase {
  const char* name;
  Bytes content;  // the buffer wraps these bytes; empty: a 4-byte buffer for writing
  std::function<void(ovix_PacketBuffer&)> operation;
  // The position expected once the operation has thrown.
  jint positionAfter;
};

// For example, "int from 3 bytes" fails before consuming anything, so the position stays 0. "UTF
// lead byte F0" first reads its two-byte count, so it stops at 2. In "int into 4 bytes after 1",
// put(1) succeeds and moves to 1, then putInt needs 4 bytes where only 3 remain. "UTF into 4
// bytes" needs 2 + 3 = 5 bytes, so nothing, not even the count, is written.
TEST(PacketBufferTest, FailuresThrowAndLeaveTheBufferAsItWas) {
  byte__array__ref four = newByteArray(4);
  const FailCase cases[] = {
      {"int from 3 bytes", {1, 2, 3}, [](auto& b) { b.getInt(); }, 0},
      {"long from 7 bytes", Bytes(7, 1), [](auto& b) { b.getLong(); }, 0},
      {"byte from none", {}, [](auto& b) { b.setPosition(4); b.get(); }, 4},
      {"UTF lead byte F0", {0, 2, 0xF0, 0x80}, [](auto& b) { b.getUTF(); }, 2},
      {"UTF C3 then 41", {0, 2, 0xC3, 0x41}, [](auto& b) { b.getUTF(); }, 2},
      {"UTF lead byte 80", {0, 1, 0x80}, [](auto& b) { b.getUTF(); }, 2},
      {"UTF sequence past its count", {0, 1, 0xE2, 0x82, 0xAC}, [](auto& b) { b.getUTF(); }, 2},
      {"UTF count past the limit", {0, 9, 0x41}, [](auto& b) { b.getUTF(); }, 2},
      {"short string past the limit", {5, 0x41}, [](auto& b) { b.getShortString(); }, 1},
      {"byte array length FF FF", {0xFF, 0xFF, 1}, [](auto& b) { b.getByteArray(); }, 2},
      {"byte array past the limit", {0, 4, 1}, [](auto& b) { b.getByteArray(); }, 2},
      {"int into 4 bytes after 1", {}, [](auto& b) { b.put(1); b.putInt(2); }, 1},
      {"UTF into 4 bytes", {}, [](auto& b) { b.putUTF(jstr(u"abc")); }, 0},
      {"short string into 4 bytes", {}, [](auto& b) { b.putShortString(jstr(u"abcd")); }, 0},
      {"byte array into 4 bytes", {}, [&](auto& b) { b.putByteArray(newByteArray(3)); }, 0},
      {"short string of 256", {}, [](auto& b) { b.putShortString(jstr(std::u16string(256, u'x'))); }, 0},
      {"byte array of 32768", {}, [](auto& b) { b.putByteArray(newByteArray(32768)); }, 0},
      {"get bytes at a negative offset", {1, 2}, [&](auto& b) { b.getBytes(four, -1, 1); }, 0},
      {"get bytes past the array", {1, 2}, [&](auto& b) { b.getBytes(four, 3, 2); }, 0},
      {"put bytes overflowing the range", {}, [&](auto& b) { b.putBytes(four, 1, 0x7FFFFFFF); }, 0},
      {"put bytes of a negative length", {}, [&](auto& b) { b.putBytes(four, 0, -1); }, 0},
      {"wrap past the array", {1, 2}, [&](auto& b) { b.wrap(four, 2, 3); }, 0},
      {"wrap at a negative offset", {1, 2}, [&](auto& b) { b.wrap(four, -1, 2); }, 0},
      {"wrap a null array", {1, 2}, [](auto& b) { b.wrap(nullptr, 0, 0); }, 0},
      {"position past the limit", {1, 2}, [](auto& b) { b.setPosition(3); }, 0},
      {"negative position", {1, 2}, [](auto& b) { b.setPosition(-1); }, 0},
  };
  for (const FailCase& c : cases) {
    // An empty content gives a 4-byte buffer for the write cases; otherwise the buffer wraps the
    // given bytes for reading.
    ovix_PacketBuffer__ref b = c.content.empty() ? make<ovix_PacketBuffer>(4) : over(c.content);
    // The array, its bytes and the limit are captured before the call so they can be compared with
    // what the throw left behind.
    const byte__array__ref array = b->array;
    const Bytes before = bytesOf(array);
    const jint limit = b->limit;
    EXPECT_TRUE(throwsRuntime([&] { c.operation(*b); })) << c.name;
    EXPECT_EQ(b->position(), c.positionAfter) << c.name;
    EXPECT_EQ(b->limit, limit) << c.name;
    EXPECT_EQ(b->array.get(), array.get()) << c.name;
    // Only the one byte the "after 1" case wrote before its failing write has changed.
    Bytes after = bytesOf(array);
    // That case's first put(1) is legitimate, so its byte is copied back into the snapshot before
    // the comparison.
    if (std::string(c.name) == "int into 4 bytes after 1") after[0] = before[0];
    EXPECT_EQ(after, before) << c.name;
  }
}

TEST(PacketBufferTest, UtfLengthStopsAt65535Bytes) {
  // The capacity of 70000 leaves room for the 2 + 65535 bytes, so only the count rule can fail.
  ovix_PacketBuffer__ref b = make<ovix_PacketBuffer>(70000);
  // 21845 three-byte units make 65535 bytes; one more unit of any width is too many.
  const std::u16string most(21845, u'\u20AC');
  b->putUTF(jstr(most));
  EXPECT_EQ(b->position(), 2 + 65535);
  EXPECT_EQ(written(*b)[0], 0xFF);
  EXPECT_EQ(written(*b)[1], 0xFF);
  b->flip();
  // The decoded string has 21845 characters, one per three-byte sequence.
  EXPECT_EQ(b->getUTF()->length(), 21845);

  b->clear();
  // With "a" added the total is 65536 bytes, which does not fit in the count field; the throw
  // leaves the cleared position at 0.
  EXPECT_TRUE(throwsRuntime([&] { b->putUTF(jstr(most + u"a")); }));
  EXPECT_EQ(b->position(), 0);
}

}  // namespace
