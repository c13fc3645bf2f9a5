/*
 * Checks the master data file writer in three ways: the frame it puts around its body, its refusal
 * of content the engine would reject, and the engine's acceptance of the file the build wrote. The
 * frame test rebuilds the magic bytes, the big-endian total length and a zlib CRC-32 of everything
 * after the first eight bytes, then compares each with the written bytes.
 */
#include "tools/bundle/MasterDataFile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <stdexcept>

#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/String.h"
#include "tests/support/BuildPaths.h"

namespace {

using ovix_bundle::MasterData;

TEST(MasterDataFileTest, TheFrameCarriesMagicLengthAndCrc) {
  MasterData d;
  d.headers = {"a", "b", "c", "d"};
  d.names = {"x"};
  std::vector<uint8_t> b = ovix_bundle::writeMasterDataFile(d);
  // The first eight bytes are the frame; the rest is the body that the CRC covers.
  ASSERT_EQ(b.size(), 8u + 4 * 3 + 2 + 2 + 2 + 3 + 2);
  EXPECT_EQ(b[0], 0xAC);
  EXPECT_EQ(b[1], 0xDC);
  // Bytes 2-3 hold the whole file's length, big-endian.
  EXPECT_EQ((b[2] << 8) | b[3], static_cast<int>(b.size()));
  // The CRC starts from 0 and covers only the body, and bytes 4-7 store it big-endian.
  uint32_t crc = static_cast<uint32_t>(crc32(0, b.data() + 8, static_cast<uInt>(b.size() - 8)));
  EXPECT_EQ((uint32_t{b[4]} << 24) | (b[5] << 16) | (b[6] << 8) | b[7], crc);
}

// A sparse name at index 1, past the one dense name at 0, lies outside the name table and is
// refused.
TEST(MasterDataFileTest, ContentTheEngineWouldRejectIsRefused) {
  MasterData sparseOutside;
  sparseOutside.names = {"a"};
  sparseOutside.sparseNames = {{1, "b"}};
  EXPECT_THROW(ovix_bundle::writeMasterDataFile(sparseOutside), std::invalid_argument);

  MasterData tooLarge;
  // 300 names of 250 bytes make 75000 bytes of names.
  tooLarge.names.assign(300, std::string(250, 'n'));
  EXPECT_THROW(ovix_bundle::writeMasterDataFile(tooLarge), std::invalid_argument);

  MasterData tooMany;
  tooMany.entries.resize(32768);
  EXPECT_THROW(ovix_bundle::writeMasterDataFile(tooMany), std::invalid_argument);
}

// The demo bundle that the build wrote is accepted by the engine.
TEST(MasterDataFileTest, TheDemoBundlesFileLoads) {
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  ovix_platform::filesConfig().resourcesFolder.clear();
  ASSERT_TRUE(ovix_DataFile::getProfiles());
  // The profiles' length must be a nonzero multiple of 8.
  EXPECT_EQ(ovix_DataFile::getProfiles()->length % 8, 0);
  EXPECT_GT(ovix_DataFile::getProfiles()->length, 0);
  EXPECT_EQ(std::u16string(ovix_DataFile::getName(0)->view()), u"data");
}

}  // namespace
