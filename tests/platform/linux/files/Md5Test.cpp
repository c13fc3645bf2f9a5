/*
 * Checks the MD5 routines against the RFC 1321 vectors and checks that feeding a message to
 * md5Append in pieces gives the same digest as one call. It also checks that nativeMd5 digests a
 * whole byte array into a 16-byte array and gives null for null. md5Init, md5Append and md5Finish
 * run in that order on one Md5State.
 */
#include "platform/linux/files/Md5.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RecordNatives.h"
#include "platform/linux/files/DeviceFacts.h"
#include "runtime/Array.h"
#include "tests/support/Bytes.h"

namespace {

using ovix_platform::md5Hex;

// The test suite of RFC 1321, appendix A.5.
TEST(Md5Test, MatchesTheRfcVectors) {
  const struct {
    const char* message;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(md5Hex(c.message), c.digest) << '"' << c.message << '"';
}

// Lengths around the 56-byte padding edge and the 64-byte block, fed whole and in
// uneven pieces, must agree.
TEST(Md5Test, PiecewiseAppendEqualsOneAppend) {
  // MD5 padding needs 9 bytes after the data in the last 64-byte block. So 55 bytes still fit in
  // one block, 56 spill into a second, and 119 and 120 sit on the same edge one block later.
  for (size_t n : {55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 200u}) {
    std::string text;
    for (size_t i = 0; i < n; ++i) text += static_cast<char>('a' + i * 7 % 26);
    ovix_platform::Md5State md5;
    ovix_platform::md5Init(md5);
    // Piece sizes grow 1, 3, 7, 15, 31, 63, 127. For n=200 the pieces start at 0, 1, 4, 11, 26, 57
    // and 120, and the min cuts the last piece to 80 bytes.
    for (size_t at = 0, step = 1; at < n; at += step, step = step * 2 + 1) {
      size_t len = std::min(step, n - at);
      ovix_platform::md5Append(md5, reinterpret_cast<const uint8_t*>(text.data()) + at, len);
    }
    uint8_t digest[16];
    ovix_platform::md5Finish(md5, digest);
    uint8_t whole[16];
    // md5Init resets the state left by md5Finish, so one Md5State serves both runs.
    ovix_platform::md5Init(md5);
    ovix_platform::md5Append(md5, reinterpret_cast<const uint8_t*>(text.data()), n);
    ovix_platform::md5Finish(md5, whole);
    EXPECT_EQ(0, std::memcmp(digest, whole, 16)) << n;
  }
}

TEST(Md5Test, NativeMd5DigestsTheWholeArray) {
  byte__array__ref empty = newByteArray(0);
  byte__array__ref digest = nativeMd5(empty);
  ASSERT_TRUE(digest);
  ASSERT_EQ(digest->length, 16);
  // 0xd4 and 0x7e are the first and last bytes of the empty message's digest in the RFC vectors
  // above, and 0x90 and 0x72 are those of "abc".
  EXPECT_EQ(static_cast<uint8_t>(digest->data[0]), 0xd4);
  EXPECT_EQ(static_cast<uint8_t>(digest->data[15]), 0x7e);

  digest = nativeMd5(ovix_test::byteArrayOfText("abc"));
  EXPECT_EQ(static_cast<uint8_t>(digest->data[0]), 0x90);
  EXPECT_EQ(static_cast<uint8_t>(digest->data[15]), 0x72);

  EXPECT_FALSE(nativeMd5(nullptr));
}

}  // namespace
