// Shared pieces of the application's tests: a documents folder of their own with a fixed
// device identifier, the record store's key and cipher rebuilt independently of the
// store for crafting and opening record files, a front-end of fakes behind the hooks
// table that writes and reads small progress, profile and online blocks and traces
// every call, and a fresh application.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ObjectFactory.h"
#include "game/core/App.h"
#include "runtime/Array.h"
#include "tests/support/TempDir.h"

namespace ovix_test {

inline constexpr char16_t kTestDeviceId[] = u"5d41402abc4b2a76b9719d911017c592";

// The documents folder is a temporary one and the device identifier kTestDeviceId for
// the object's lifetime.
class RecordFolder {
 public:
  RecordFolder();
  ~RecordFolder();
  RecordFolder(const RecordFolder&) = delete;
  RecordFolder& operator=(const RecordFolder&) = delete;

  std::string docs() const { return dir_.file("docs"); }
  // The folder's file names, sorted.
  std::vector<std::string> files() const;
  bool has(const std::string& name) const;
  std::vector<uint8_t> read(const std::string& name) const;
  void write(const std::string& name, const std::vector<uint8_t>& bytes) const;

 private:
  TempDir dir_;
  java_lang_String__ref savedDeviceId_;
};

// The record key of a device identifier, as the file format fixes it.
std::vector<uint8_t> recordKeyFor(std::u16string_view deviceId);
// A whole file enciphered or deciphered under a device's key (whole blocks only).
std::vector<uint8_t> encipherRecord(const std::vector<uint8_t>& plain,
                                    std::u16string_view deviceId = kTestDeviceId);
std::vector<uint8_t> decipherRecord(const std::vector<uint8_t>& file,
                                    std::u16string_view deviceId = kTestDeviceId);
// The plain 1024-byte record file of a payload: magic, used length, CRC-32, version.
std::vector<uint8_t> plainRecord(const std::vector<uint8_t>& payload, int version = 7);

// A front-end of fakes: the progress block is an int, the profile block a short, the
// online record a text; loading puts what it read back into these fields, except a
// progress of kRefusedProgress, which it reads whole and refuses. Every hook call is
// traced: "loadProgress reader@14 v7", "readProfile null v7", "newGame" ...
struct FakeFrontEnd {
  static constexpr int32_t kRefusedProgress = -1;

  // Installs the fakes into game_Hooks for the object's lifetime; the slots are emptied
  // afterwards.
  FakeFrontEnd();
  ~FakeFrontEnd();
  FakeFrontEnd(const FakeFrontEnd&) = delete;
  FakeFrontEnd& operator=(const FakeFrontEnd&) = delete;

  // Leaves only the record-0 block loaders in place (progress and profile), as a later
  // front-end reading a record written by the defaults.
  void onlyBlockLoaders();
  // Record 4's slots.
  void withOnlineService();

  std::vector<std::string> trace;
  int32_t progress = 0;
  int16_t profile = 0;
  std::string online;
  // Written after the progress int, to make the payload as large as wanted.
  int paddingBytes = 0;
  // What the service was created with.
  std::string appId;

  static FakeFrontEnd* current;
};

// A fresh application over a record folder and the fakes; every static of the
// application is reset before and after.
class AppTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  RecordFolder folder;
  FakeFrontEnd fakes;
  game_App__ref app;

 private:
  ovix_ObjectFactory::Creator previousCreator_ = nullptr;
};

}  // namespace ovix_test
