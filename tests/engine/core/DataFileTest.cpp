/*
 * Exercises ovix_DataFile, which parses a master data resource into static headers, a flat profile
 * table and an index of names. The input comes from the bundle tool's writeMasterDataFile. It is
 * either written as the "data" resource in a temporary folder for load() or handed to loadFrom
 * through readerOver. reframe rewrites the 16-bit length at bytes 2 and 3 and the CRC at bytes 4
 * to 7, so a change to the body gets past the frame check and reaches the parser. Loaded values
 * live in statics, so TearDown clears them and the resources folder after every test.
 */
#include "engine/core/DataFile.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/DataReader.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/ByteReader.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/MasterDataFile.h"
#include "tools/bundle/PackedResource.h"

namespace {

using ovix_bundle::MasterData;
using ovix_test::Bytes;

using ovix_test::readerOver;

// Copies the string's UTF-16 units so gtest can compare and print it against a u"" literal.
std::u16string unitsOf(const java_lang_String__ref& s) { return std::u16string(s->view()); }

// Slot 1 of names is empty and the sparse entry fills it, so getName(1) gives "placed". The two
// profiles flatten to 16 shorts, with the second one starting at index 8.
MasterData sample() {
  MasterData d;
  d.headers = {"zero", "one", "two", "three"};
  d.profiles = {{1, 2, 3, 4, 5, 6, 7, 8}, {-1, 0, 0, 0, 0, 0, 0, 32767}};
  d.entries = {{"entry", 1, -1}};
  d.names = {"intro", "", "music"};
  d.sparseNames = {{1, "placed"}};
  return d;
}

// Rewrites the length field and the CRC after a test changed the bytes.
void reframe(Bytes& b, uint32_t length) {
  // The length is stored big-endian, and only its low 16 bits are written.
  b[2] = static_cast<uint8_t>(length >> 8);
  b[3] = static_cast<uint8_t>(length);
  // A bitwise reflected CRC-32 starts from all ones and is inverted at the end. It runs over every
  // byte from offset 8, so the length and the stored CRC lie outside it, and it is stored most
  // significant byte first.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 8; i < b.size(); ++i) {
    crc ^= b[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
  }
  crc = ~crc;
  for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

class DataFileTest : public testing::Test {
 protected:
  void TearDown() override {
    ovix_platform::filesConfig().resourcesFolder.clear();
    ovix_DataFile::string1 = nullptr;
    ovix_DataFile::string2 = nullptr;
    ovix_DataFile::string3 = nullptr;
    ovix_DataFile::profiles = nullptr;
    ovix_DataFile::names = nullptr;
  }
};

TEST_F(DataFileTest, LoadsHeadersProfilesAndNamesFromTheResource) {
  ovix_test::TempDir dir;
  ovix_bundle::writeResource(dir.path(), "data", ovix_bundle::writeMasterDataFile(sample()));
  ovix_platform::filesConfig().resourcesFolder = dir.path();
  ovix_DataFile::load();
  EXPECT_EQ(unitsOf(ovix_DataFile::getString1()), u"one");
  EXPECT_EQ(unitsOf(ovix_DataFile::getString3()), u"three");
  short__array__ref p = ovix_DataFile::getProfiles();
  ASSERT_EQ(p->length, 16);
  EXPECT_EQ(p->data[8], -1);
  EXPECT_EQ(p->data[15], 32767);
  EXPECT_EQ(unitsOf(ovix_DataFile::getName(0)), u"intro");
  EXPECT_EQ(unitsOf(ovix_DataFile::getName(1)), u"placed");
  EXPECT_EQ(unitsOf(ovix_DataFile::getName(2)), u"music");
  EXPECT_THROW(ovix_DataFile::getName(3), java_lang_IndexOutOfBoundsException__ref);
}

TEST_F(DataFileTest, TheSmallestValidFileIs24Bytes) {
  Bytes smallest = ovix_bundle::writeMasterDataFile(MasterData{});
  ASSERT_EQ(smallest.size(), 24u);
  ovix_DataFile::loadFrom(readerOver(smallest));
  // An empty table gives a null profiles array, while a header still reads as an empty string
  // rather than null.
  EXPECT_FALSE(ovix_DataFile::getProfiles());
  EXPECT_EQ(unitsOf(ovix_DataFile::getString2()), u"");
  EXPECT_THROW(ovix_DataFile::getName(0), java_lang_IndexOutOfBoundsException__ref);

  // Without its last count, with a matching length and CRC.
  Bytes shorter(smallest.begin(), smallest.end() - 1);
  // The frame now agrees with the body, so only the missing count can make loadFrom fail.
  reframe(shorter, 23);
  EXPECT_THROW(ovix_DataFile::loadFrom(readerOver(shorter)), java_lang_IllegalStateException__ref);
  EXPECT_THROW(ovix_DataFile::loadFrom(readerOver(Bytes(7, 0))), java_lang_IllegalStateException__ref);
}

TEST_F(DataFileTest, DamagedFilesAreRejectedAndKeepTheEarlierLoad) {
  const Bytes good = ovix_bundle::writeMasterDataFile(sample());
  ovix_DataFile::loadFrom(readerOver(good));
  auto damage = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  const Bytes bad[] = {
      damage([](Bytes& b) { b[3] -= 1; }),                         // length one short
      damage([](Bytes& b) { b[3] += 1; }),                         // length one long
      damage([](Bytes& b) { b[0] = 0xAC, b[1] = 0xDD; }),          // magic
      damage([](Bytes& b) { b[7] ^= 1; }),                         // stored CRC
      damage([](Bytes& b) { b[12] ^= 0x20; }),                     // a byte under the CRC
      damage([](Bytes& b) { b.push_back(0); }),                    // a byte more than the length
      damage([&](Bytes& b) {  // the last string cut short, with a matching length and CRC
        b.pop_back();
        // Reframing after the cut keeps the length and CRC consistent, so the parser, not the
        // frame check, has to notice the short string.
        reframe(b, static_cast<uint32_t>(b.size()));
      }),
  };
  for (size_t i = 0; i < std::size(bad); ++i) {
    EXPECT_THROW(ovix_DataFile::loadFrom(readerOver(bad[i])), java_lang_IllegalStateException__ref) << i;
  }
  // Every rejected load above left the values of the first load in place.
  EXPECT_EQ(unitsOf(ovix_DataFile::getName(2)), u"music");
}

TEST_F(DataFileTest, CountsBeyondTheFileOrNegativeAreDamage) {
  Bytes smallest = ovix_bundle::writeMasterDataFile(MasterData{});
  // Offsets 16, 18, 20 and 22 hold the empty file's four counts. A high byte of 0x00 makes a count
  // of 3 with nothing after it, and 0xFF makes 0xFF03, a negative short.
  for (size_t countAt : {16u, 18u, 20u, 22u}) {
    for (uint8_t high : {0x00, 0xFF}) {
      Bytes b = smallest;
      b[countAt] = high;
      b[countAt + 1] = 0x03;
      reframe(b, static_cast<uint32_t>(b.size()));
      // A negative count at offsets 16 and 22 loads as none. At 18 and 20 it is rejected, just
      // like every count of 3.
      if (high == 0xFF && (countAt == 16 || countAt == 22)) {
        ovix_DataFile::loadFrom(readerOver(b));  // no profiles, no sparse entries
        continue;
      }
      EXPECT_THROW(ovix_DataFile::loadFrom(readerOver(b)), java_lang_IllegalStateException__ref)
          << countAt << " " << int(high);
    }
  }
}

TEST_F(DataFileTest, AMissingResourceStopsStartUp) {
  ovix_test::TempDir dir;
  ovix_platform::filesConfig().resourcesFolder = dir.path();
  EXPECT_THROW(ovix_DataFile::load(), java_lang_IllegalStateException__ref);
}

}  // namespace
