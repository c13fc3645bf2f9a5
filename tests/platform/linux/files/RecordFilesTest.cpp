#include "platform/linux/files/RecordFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <vector>

#include "engine/core/RecordNatives.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Array.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempDir.h"

namespace {

using ovix_test::byteArrayOf;
using ovix_test::bytesOf;

mode_t modeOf(const std::string& path) {
  struct stat st{};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

class RecordFilesTest : public testing::Test {
 protected:
  // A documents folder that does not exist yet: the first save makes it.
  void SetUp() override { ovix_platform::filesConfig().documentsFolder = docs(); }
  void TearDown() override { ovix_platform::filesConfig().documentsFolder.clear(); }
  std::string docs() const { return dir_.file("docs"); }
  // Every file of the documents folder, to see that no temporary file is left.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(docs())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
  void put(const std::string& name, std::vector<uint8_t> bytes) const {
    std::filesystem::create_directories(docs());
    ovix_test::TempDir::writeFile(docs() + "/" + name, bytes);
  }

  ovix_test::TempDir dir_;
};

TEST_F(RecordFilesTest, SavedRecordsLoadBackPrivately) {
  ASSERT_TRUE(nativeRecordStoreSave(4, byteArrayOf({9, 1, 2, 3, 9}), 1, 3));
  byte__array__ref loaded = nativeRecordStoreLoad(4);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(bytesOf(loaded), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(modeOf(docs()), 0700u);
  EXPECT_EQ(modeOf(docs() + "/RMS4"), 0600u);
  EXPECT_EQ(files(), std::vector<std::string>{"RMS4"});

  ASSERT_TRUE(nativeRecordStoreSave(4, byteArrayOf({5}), 0, 1));
  EXPECT_EQ(bytesOf(nativeRecordStoreLoad(4)), std::vector<uint8_t>{5});
  EXPECT_FALSE(nativeRecordStoreLoad(0));
}

TEST_F(RecordFilesTest, AnEmptyRecordLoadsAsNull) {
  ASSERT_TRUE(nativeRecordStoreSave(0, byteArrayOf({1, 2}), 1, 0));
  EXPECT_TRUE(std::filesystem::exists(docs() + "/RMS0"));
  EXPECT_EQ(std::filesystem::file_size(docs() + "/RMS0"), 0u);
  EXPECT_FALSE(nativeRecordStoreLoad(0));
}

TEST_F(RecordFilesTest, ABadRangeIsRefusedAndKeepsTheFile) {
  ASSERT_TRUE(nativeRecordStoreSave(0, byteArrayOf({1, 2}), 0, 2));
  auto a = byteArrayOf({7, 7, 7});
  EXPECT_FALSE(nativeRecordStoreSave(0, a, 2, 2));
  EXPECT_FALSE(nativeRecordStoreSave(0, a, -1, 1));
  EXPECT_FALSE(nativeRecordStoreSave(0, a, 0, -1));
  EXPECT_FALSE(nativeRecordStoreSave(0, nullptr, 0, 0));
  EXPECT_EQ(bytesOf(nativeRecordStoreLoad(0)), (std::vector<uint8_t>{1, 2}));
}

// A write that fails half-way (here: the file-size limit, which holds for every user)
// leaves the previous record whole and no temporary file behind.
TEST_F(RecordFilesTest, AFailedSaveKeepsThePreviousFile) {
  std::vector<uint8_t> old(100, 0xAB);
  ASSERT_TRUE(nativeRecordStoreSave(0, byteArrayOf(old), 0, 100));

  auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = 512;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool ok = nativeRecordStoreSave(0, byteArrayOf(std::vector<uint8_t>(4096, 0xCD)), 0, 4096);
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previousHandler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(bytesOf(nativeRecordStoreLoad(0)), old);
  EXPECT_EQ(files(), std::vector<std::string>{"RMS0"});
}

TEST_F(RecordFilesTest, ADocumentsFolderThatCannotBeMadeFailsTheSave) {
  dir_.write("file", std::string("x"));
  ovix_platform::filesConfig().documentsFolder = dir_.file("file") + "/docs";
  EXPECT_FALSE(nativeRecordStoreSave(0, byteArrayOf({1}), 0, 1));
  EXPECT_FALSE(nativeRecordStoreLoad(0));
}

// A record that failed the store's checks is copied out of the way of the next save and
// stays itself, for a run that ends before that save; the numbers count on, the same
// record refused again is the copy already kept, and only the last few copies stay.
TEST_F(RecordFilesTest, SetAsideRecordsAreCopiedNumberedAndTheOldestGo) {
  EXPECT_EQ(ovix_platform::setAsideRecordFile(0, "no file"), "");
  for (uint8_t i = 1; i <= 5; ++i) {
    put("RMS0", {i});
    EXPECT_EQ(ovix_platform::setAsideRecordFile(0, "CRC-32 mismatch"), "RMS0.bad-" + std::to_string(i));
    EXPECT_EQ(ovix_platform::setAsideRecordFile(0, "CRC-32 mismatch"), "RMS0.bad-" + std::to_string(i));
    EXPECT_EQ(bytesOf(nativeRecordStoreLoad(0)), std::vector<uint8_t>{i});
  }
  put("RMS1", {9});
  EXPECT_EQ(files(), (std::vector<std::string>{"RMS0", "RMS0.bad-3", "RMS0.bad-4", "RMS0.bad-5", "RMS1"}));
  EXPECT_EQ(dir_.read("docs/RMS0.bad-4"), std::vector<uint8_t>{4});
  EXPECT_EQ(dir_.read("docs/RMS0.bad-5"), std::vector<uint8_t>{5});
  EXPECT_EQ(modeOf(docs() + "/RMS0.bad-5"), 0600u);

  // What a killed copy left goes with the next copy to that name.
  put(".RMS0.bad-6.a1B2c3", {7});
  put("RMS0", {6});
  EXPECT_EQ(ovix_platform::setAsideRecordFile(0, "CRC-32 mismatch"), "RMS0.bad-6");
  EXPECT_EQ(files(), (std::vector<std::string>{"RMS0", "RMS0.bad-4", "RMS0.bad-5", "RMS0.bad-6", "RMS1"}));
}

// Temporary files of a save that died before its rename go at the next load of that
// record; those of other records and other files stay.
TEST_F(RecordFilesTest, LoadingRemovesTheRecordsStaleTemporaries) {
  put("RMS0", {1, 2});
  for (const char* name : {".RMS0.a1B2c3", ".RMS0.zzzzzz", ".RMS1.a1B2c3", ".RMS00.a1B2c3",
                           ".RMS0.toolong1", "RMS0.bad-1"}) {
    put(name, {7});
  }
  EXPECT_EQ(bytesOf(nativeRecordStoreLoad(0)), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(files(), (std::vector<std::string>{".RMS0.toolong1", ".RMS00.a1B2c3", ".RMS1.a1B2c3",
                                               "RMS0", "RMS0.bad-1"}));
}

}  // namespace
