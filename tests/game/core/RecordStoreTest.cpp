// The record store against real files: what it writes (pinned by a golden file made
// without the game's code), which files it refuses and sets aside, and what a reader of
// a record may read.
#include "game/core/RecordStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

#include "engine/core/DataBuffer.h"
#include "engine/core/System.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/game/core/AppFixture.h"
#include "tests/support/BuildPaths.h"

namespace {

using ovix_test::decipherRecord;
using ovix_test::encipherRecord;
using ovix_test::plainRecord;

std::vector<uint8_t> goldenFile(const std::string& name) {
  std::ifstream in(std::string(ovix_build::gameCoreTestDir) + "/golden/" + name);
  std::vector<uint8_t> bytes;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    for (size_t i = 0; i + 1 < line.size(); i += 2) {
      bytes.push_back(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
    }
  }
  return bytes;
}

class RecordStoreTest : public testing::Test {
 protected:
  ovix_test::RecordFolder folder;  // first: the store's key takes its device identifier
  game_RecordStore__ref store = make<game_RecordStore>(1024);

  void saveBytes(jint record, const std::vector<uint8_t>& payload) {
    ovix_DataBuffer__ref writer = store->begin();
    for (uint8_t b : payload) writer->writeByte(b);
    ASSERT_TRUE(store->save(record));
  }
  std::vector<uint8_t> readAll(const ovix_DataBuffer__ref& reader) {
    std::vector<uint8_t> out;
    while (reader->position < reader->limit) out.push_back(static_cast<uint8_t>(reader->readByte()));
    return out;
  }
};

TEST_F(RecordStoreTest, SavesTheGoldenFile) {
  saveBytes(0, {100, 100, 0xDF, 0, 0});
  std::vector<uint8_t> golden = goldenFile("RMS0-defaults.hex");
  ASSERT_EQ(golden.size(), 1024u);
  EXPECT_EQ(folder.read("RMS0"), golden);
  // And the golden file loads as that payload.
  ovix_DataBuffer__ref reader = store->load(0);
  ASSERT_TRUE(reader);
  EXPECT_EQ(store->version, 7);
  EXPECT_EQ(reader->getPosition(), 9);
  EXPECT_EQ(readAll(reader), (std::vector<uint8_t>{100, 100, 0xDF, 0, 0}));
}

TEST_F(RecordStoreTest, AnEmptyPayloadFramesTheVersionByteAlone) {
  store->begin();
  ASSERT_TRUE(store->save(3));
  std::vector<uint8_t> file = folder.read("RMS3");
  ASSERT_EQ(file.size(), 1024u);
  EXPECT_EQ(decipherRecord(file), plainRecord({}));
  ovix_DataBuffer__ref reader = store->load(3);
  ASSERT_TRUE(reader);
  EXPECT_TRUE(readAll(reader).empty());
}

// Whatever an earlier record or load left in the buffer never reaches a file: the same
// payload makes the same file.
TEST_F(RecordStoreTest, AFileDependsOnlyOnItsPayload) {
  saveBytes(0, std::vector<uint8_t>(900, 0xEE));
  ASSERT_TRUE(store->load(0));
  saveBytes(1, {1, 2, 3});
  game_RecordStore__ref fresh = make<game_RecordStore>(1024);
  ovix_DataBuffer__ref writer = fresh->begin();
  for (uint8_t b : {1, 2, 3}) writer->writeByte(b);
  ASSERT_TRUE(fresh->save(2));
  EXPECT_EQ(folder.read("RMS1"), folder.read("RMS2"));
  EXPECT_EQ(decipherRecord(folder.read("RMS1")), plainRecord({1, 2, 3}));
}

TEST_F(RecordStoreTest, TwoRecordsThroughOneStoreBothLoad) {
  saveBytes(0, {10, 11});
  saveBytes(4, {40});
  ovix_DataBuffer__ref reader = store->load(0);
  ASSERT_TRUE(reader);
  EXPECT_EQ(readAll(reader), (std::vector<uint8_t>{10, 11}));
  reader = store->load(4);
  ASSERT_TRUE(reader);
  EXPECT_EQ(readAll(reader), (std::vector<uint8_t>{40}));
}

// The reader ends at the used length: a payload reader that wants more throws rather
// than reading the file's meaningless tail.
TEST_F(RecordStoreTest, TheReaderStopsAtTheUsedLength) {
  saveBytes(0, {1, 2, 3});
  ovix_DataBuffer__ref reader = store->load(0);
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->readShort(), 0x0102);
  EXPECT_THROW(reader->readShort(), java_lang_RuntimeException__ref);
}

TEST_F(RecordStoreTest, APayloadBeyondTheBufferThrowsAndSavesNothing) {
  ovix_DataBuffer__ref writer = store->begin();
  for (int i = 0; i < 1024 - 9; ++i) writer->writeByte(i);
  EXPECT_THROW(writer->writeByte(0), java_lang_RuntimeException__ref);
  EXPECT_TRUE(folder.files().empty());
}

TEST_F(RecordStoreTest, ASaveWithoutBeginIsRefused) {
  saveBytes(0, {1});
  EXPECT_FALSE(store->save(0));  // the buffer holds the last save's ciphertext
  ASSERT_TRUE(store->load(0));
}

// Every check of a load, on a file made outside the store. A refused non-empty file is
// set aside; an absent or empty one is simply missing.
TEST_F(RecordStoreTest, LoadRefusesDamagedFilesAndSetsThemAside) {
  const std::vector<uint8_t> payload = {5, 6, 7, 8};
  auto patched = [&](std::function<void(std::vector<uint8_t>&)> patch) {
    std::vector<uint8_t> plain = plainRecord(payload);
    patch(plain);
    return encipherRecord(plain);
  };
  auto setUsedLength = [](std::vector<uint8_t>& p, int used) {
    p[2] = static_cast<uint8_t>(used >> 8);
    p[3] = static_cast<uint8_t>(used);
  };
  // 1012 bytes, whole blocks up to 1008, a used length of 1010.
  std::vector<uint8_t> unevenTail = encipherRecord(plainRecord(std::vector<uint8_t>(1001, 1)));
  unevenTail.resize(1012);

  const struct {
    const char* what;
    std::optional<std::vector<uint8_t>> file;
    bool setAside;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"an empty file", std::vector<uint8_t>{}, false},
      {"8 bytes", std::vector<uint8_t>(8, 0), true},
      {"1032 bytes", std::vector<uint8_t>(1032, 0), true},
      {"used length 8", patched([&](auto& p) { setUsedLength(p, 8); }), true},
      {"used length 0", patched([&](auto& p) { setUsedLength(p, 0); }), true},
      {"used length beyond the file", patched([&](auto& p) { setUsedLength(p, 1025); }), true},
      {"used length beyond the whole blocks", unevenTail, true},
      {"a flipped payload bit", patched([](auto& p) { p[10] ^= 0x10; }), true},
      {"another device's key", encipherRecord(plainRecord(payload), u"another-device"), true},
      {"version 8", encipherRecord(plainRecord(payload, 8)), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ovix_test::RecordFolder fresh;
    if (c.file) fresh.write("RMS0", *c.file);
    store->version = 7;
    EXPECT_FALSE(store->load(0));
    EXPECT_EQ(store->version, -1);
    if (c.setAside) {
      EXPECT_EQ(fresh.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1"}));
      EXPECT_EQ(fresh.read("RMS0.bad-1"), *c.file);
    } else {
      EXPECT_EQ(fresh.has("RMS0"), c.file.has_value());
      EXPECT_FALSE(fresh.has("RMS0.bad-1"));
    }
  }
}

// Every byte of the file is guarded as far as the used length reaches into the cipher's
// 8-byte blocks: a change there deciphers to a different block, which the magic, the
// length or the checksum catches, and the file is set aside with a line in the log. A
// change past the last such block cannot matter: the store reads nothing there. A fresh
// record 0 (five bytes of options) has a used length of 14, so its byte 20 is such a byte.
TEST_F(RecordStoreTest, AChangedByteIsCaughtWhereverTheUsedLengthReaches) {
  saveBytes(0, {100, 100, 0, 0, 0});
  const std::vector<uint8_t> good = folder.read("RMS0");
  ASSERT_EQ(good.size(), 1024u);
  const size_t used = 14;
  const size_t guarded = (used + 7) / 8 * 8;
  for (size_t at = 0; at < good.size(); at += at < 40 ? 1 : 61) {
    SCOPED_TRACE("byte " + std::to_string(at));
    ovix_test::RecordFolder fresh;
    std::vector<uint8_t> file = good;
    file[at] ^= 0x01;
    fresh.write("RMS0", file);
    testing::internal::CaptureStderr();
    ovix_DataBuffer__ref reader = store->load(0);
    const std::string log = testing::internal::GetCapturedStderr();
    if (at < guarded) {
      EXPECT_FALSE(reader);
      EXPECT_EQ(fresh.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1"}));
      EXPECT_NE(log.find("record RMS0 set aside as RMS0.bad-1: "), std::string::npos) << log;
    } else {
      ASSERT_TRUE(reader);
      EXPECT_EQ(readAll(reader), (std::vector<uint8_t>{100, 100, 0, 0, 0}));
      EXPECT_EQ(fresh.files(), std::vector<std::string>{"RMS0"});
      EXPECT_EQ(log, "");
    }
  }
}

TEST_F(RecordStoreTest, ValidFilesOfEveryAcceptedVersionAndLengthLoad) {
  const struct {
    const char* what;
    std::vector<uint8_t> file;
    jint version;
  } cases[] = {
      {"version 7", encipherRecord(plainRecord({5, 6})), 7},
      {"version 1", encipherRecord(plainRecord({5, 6}, 1)), 1},
      // A shorter file than the store writes, with bytes past its whole blocks.
      {"16 bytes and a tail", [] {
         std::vector<uint8_t> f = encipherRecord(plainRecord({5, 6}));
         f.resize(19);
         return f;
       }(), 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    folder.write("RMS0", c.file);
    ovix_DataBuffer__ref reader = store->load(0);
    ASSERT_TRUE(reader);
    EXPECT_EQ(store->version, c.version);
    EXPECT_EQ(readAll(reader), (std::vector<uint8_t>{5, 6}));
  }
  EXPECT_EQ(folder.files(), std::vector<std::string>{"RMS0"});
}

// The identifier is part of the key: with it lost (none, so the null text) every record
// made before reads as foreign, and is kept aside instead of being overwritten.
TEST_F(RecordStoreTest, ALostDeviceIdentifierMakesEveryRecordForeign) {
  saveBytes(0, {1});
  saveBytes(4, {4});
  ovix_System::deviceId = nullptr;
  game_RecordStore__ref other = make<game_RecordStore>(1024);
  EXPECT_FALSE(other->load(0));
  EXPECT_FALSE(other->load(4));
  EXPECT_EQ(folder.files(), (std::vector<std::string>{"RMS0", "RMS0.bad-1", "RMS4", "RMS4.bad-1"}));
}

TEST_F(RecordStoreTest, ACapacityBeyondTheLengthFieldIsRefused) {
  EXPECT_THROW(make<game_RecordStore>(65529), java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(make<game_RecordStore>(0), java_lang_IllegalArgumentException__ref);
  EXPECT_EQ(make<game_RecordStore>(65528)->bytes->length, 65528);
}

}  // namespace
