/*
 * Builds the shared fixtures for the application's tests. RecordFolder points the platform's
 * documents folder at a temporary directory and swaps in the test device identifier for its
 * lifetime. The record helpers hash the device identifier into a key, run CAST-128 over whole
 * 8-byte blocks and lay out a plain record with its header and CRC. FakeFrontEnd installs free
 * functions into game_Hooks::installed; these act on the most recently constructed fake through
 * the static `current`. AppTest resets the application's statics and volumes around each test and
 * restores the object factory's creator.
 */
#include "tests/game/core/AppFixture.h"

#include <zlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/core/CAST128.h"
#include "engine/core/DataBuffer.h"
#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "game/core/Hooks.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/Md5.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/Bytes.h"

namespace ovix_test {

// ---- Record folder ----------------------------------------------------------------

RecordFolder::RecordFolder() : savedDeviceId_(ovix_System::deviceId.ref()) {
  // The store is directed at the temp folder's docs subfolder. The destructor clears this setting
  // rather than restoring an earlier one.
  ovix_platform::filesConfig().documentsFolder = docs();
  ovix_System::deviceId = jstr(kTestDeviceId);
}

RecordFolder::~RecordFolder() {
  ovix_platform::filesConfig().documentsFolder.clear();
  ovix_System::deviceId = savedDeviceId_;
}

std::vector<std::string> RecordFolder::files() const {
  std::vector<std::string> names;
  std::error_code ec;
  // With the error_code form, a folder not yet created gives an empty list instead of throwing.
  for (const auto& e : std::filesystem::directory_iterator(docs(), ec)) {
    names.push_back(e.path().filename());
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool RecordFolder::has(const std::string& name) const {
  return std::filesystem::exists(docs() + "/" + name);
}

std::vector<uint8_t> RecordFolder::read(const std::string& name) const {
  return dir_.read("docs/" + name);
}

void RecordFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const {
  // The folder may not exist before the store first writes, so it is created here.
  std::filesystem::create_directories(docs());
  TempDir::writeFile(docs() + "/" + name, bytes);
}

// ---- The record format, rebuilt for the tests ------------------------------------------

std::vector<uint8_t> recordKeyFor(std::u16string_view deviceId) {
  // The key is the 16-byte MD5 digest of the device identifier's platform string followed by a
  // fixed suffix.
  std::string text = javaStringToPlatformString(jstr(deviceId)) + "ovix-game";
  ovix_platform::Md5State md5;
  ovix_platform::md5Init(md5);
  ovix_platform::md5Append(md5, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  std::vector<uint8_t> key(16);
  ovix_platform::md5Finish(md5, key.data());
  return key;
}

namespace {

std::vector<uint8_t> applyCipher(const std::vector<uint8_t>& in, std::u16string_view deviceId,
                                 bool encipher) {
  auto cipher = make<ovix_CAST128>(byteArrayOf(recordKeyFor(deviceId)));
  // Only whole 8-byte blocks are processed, and any tail stays as it is: 1027 bytes give 1024
  // processed and 3 untouched.
  const jint whole = static_cast<jint>(in.size() & ~size_t{7});
  byte__array__ref bytes = byteArrayOf(in);
  if (encipher) {
    cipher->encrypt(bytes, 0, whole, bytes, 0);
  } else {
    cipher->decrypt(bytes, 0, whole, bytes, 0);
  }
  return bytesOf(bytes);
}

}  // namespace

std::vector<uint8_t> encipherRecord(const std::vector<uint8_t>& plain, std::u16string_view deviceId) {
  return applyCipher(plain, deviceId, true);
}

std::vector<uint8_t> decipherRecord(const std::vector<uint8_t>& file, std::u16string_view deviceId) {
  return applyCipher(file, deviceId, false);
}

// The header holds two magic bytes, the used length big-endian in bytes 2-3 and the CRC-32
// big-endian in bytes 4-7. The version sits at byte 8, the payload starts at 9, and zeros follow.
// For a 5-byte payload, used is 14, bytes 2-3 are 0 and 14, and the CRC covers the 6 bytes from
// the version on.
std::vector<uint8_t> plainRecord(const std::vector<uint8_t>& payload, int version) {
  std::vector<uint8_t> plain(1024);
  const size_t used = 9 + payload.size();
  plain[8] = static_cast<uint8_t>(version);
  std::copy(payload.begin(), payload.end(), plain.begin() + 9);
  const uint32_t crc = static_cast<uint32_t>(crc32(0, plain.data() + 8, static_cast<uInt>(used - 8)));
  const uint8_t header[8] = {0xFA, 0xCE, static_cast<uint8_t>(used >> 8), static_cast<uint8_t>(used),
                             static_cast<uint8_t>(crc >> 24), static_cast<uint8_t>(crc >> 16),
                             static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc)};
  std::copy(std::begin(header), std::end(header), plain.begin());
  return plain;
}

// ---- Fake front-end -------------------------------------------------------------------

FakeFrontEnd* FakeFrontEnd::current = nullptr;

namespace {

FakeFrontEnd& fakes() { return *FakeFrontEnd::current; }

std::string describe(const ovix_DataBuffer__ref& reader) {
  // The reader's position in the trace shows where each block started, or "null" when the hook got
  // no block.
  return reader ? "reader@" + std::to_string(reader->getPosition()) : std::string("null");
}

void saveProgress(const ovix_DataBuffer__ref& writer) {
  fakes().trace.push_back("saveProgress");
  writer->writeInt(fakes().progress);
  for (int i = 0; i < fakes().paddingBytes; ++i) writer->writeByte(i);
}

bool loadProgress(const ovix_DataBuffer__ref& reader, jint version) {
  fakes().trace.push_back("loadProgress " + describe(reader) + " v" + std::to_string(version));
  // A null reader stands for a missing block: progress becomes 0 and the load succeeds. A refused
  // value is read in full, then rejected with progress left unchanged.
  const int32_t read = reader ? reader->readInt() : 0;
  if (reader && read == FakeFrontEnd::kRefusedProgress) return false;
  fakes().progress = read;
  return true;
}

void newGame() { fakes().trace.push_back("newGame"); }

void writeProfile(const ovix_DataBuffer__ref& writer) {
  fakes().trace.push_back("writeProfile");
  writer->writeShort(fakes().profile);
}

void readProfile(const ovix_DataBuffer__ref& reader, jint version) {
  fakes().trace.push_back("readProfile " + describe(reader) + " v" + std::to_string(version));
  // With no block, the profile falls back to 1000.
  fakes().profile = static_cast<int16_t>(reader ? reader->readShort() : 1000);
}

void clearProfile() { fakes().trace.push_back("clearProfile"); }

void createOnlineService(const java_lang_String__ref& appId) {
  fakes().trace.push_back("createOnlineService");
  fakes().appId = javaStringToPlatformString(appId);
}

bool loadOnline(const ovix_DataBuffer__ref& reader) {
  fakes().trace.push_back("loadOnline " + describe(reader));
  fakes().online = reader ? javaStringToPlatformString(reader->readUTF()) : "";
  return true;
}

void saveOnline(const ovix_DataBuffer__ref& writer) {
  fakes().trace.push_back("saveOnline");
  writer->writeUTF(jstrLatin1(fakes().online));
}

}  // namespace

// Emptying the slots first keeps nothing from an earlier test. The online slots stay empty until
// withOnlineService.
FakeFrontEnd::FakeFrontEnd() {
  current = this;
  game_Hooks::clear();
  game_Hooks& h = game_Hooks::installed;
  h.saveProgress = &saveProgress;
  h.loadProgress = &loadProgress;
  h.newGame = &newGame;
  h.writeProfile = &writeProfile;
  h.readProfile = &readProfile;
  h.clearProfile = &clearProfile;
}

FakeFrontEnd::~FakeFrontEnd() {
  game_Hooks::clear();
  current = nullptr;
}

// Emptying and then reinstalling leaves the save and write slots empty, so only loading and resets
// are wired.
void FakeFrontEnd::onlyBlockLoaders() {
  game_Hooks::clear();
  game_Hooks::installed.loadProgress = &loadProgress;
  game_Hooks::installed.readProfile = &readProfile;
  game_Hooks::installed.newGame = &newGame;
  game_Hooks::installed.clearProfile = &clearProfile;
}

void FakeFrontEnd::withOnlineService() {
  game_Hooks::installed.createOnlineService = &createOnlineService;
  game_Hooks::installed.loadOnline = &loadOnline;
  game_Hooks::installed.saveOnline = &saveOnline;
}

// ---- Application ----------------------------------------------------------------------

void AppTest::SetUp() {
  // setCreator returns the creator in place, which is kept to restore in TearDown. The statics are
  // reset before the application is built.
  previousCreator_ = ovix_ObjectFactory::setCreator(nullptr);
  game_App::resetState();
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(1, 100);
  app = make<game_App>();
}

void AppTest::TearDown() {
  // The application is dropped before the statics are reset and the display instance is cleared.
  app = nullptr;
  game_App::resetState();
  ovix_Display::instance = nullptr;
  ovix_System::setVolume(0, 100);
  ovix_System::setVolume(1, 100);
  ovix_ObjectFactory::setCreator(previousCreator_);
}

}  // namespace ovix_test
