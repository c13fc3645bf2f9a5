#include "platform/linux/files/RecordFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>

#include "platform/linux/files/FileIO.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/Md5.h"
#include "runtime/Natives.h"

namespace ovix_platform {
namespace {

constexpr std::string_view kSetAsideMark = ".bad-";

// The k of every "<name>.bad-<k>" in the folder (k plain decimal digits).
std::vector<int> setAsideNumbers(const std::string& folder, const std::string& name) {
  std::vector<int> numbers;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return numbers;
  const std::string prefix = name + std::string(kSetAsideMark);
  while (const dirent* entry = readdir(dir)) {
    std::string_view entryName(entry->d_name);
    if (!entryName.starts_with(prefix) || entryName.size() == prefix.size()) continue;
    std::string_view digits = entryName.substr(prefix.size());
    int k = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    if (ec == std::errc() && end == digits.data() + digits.size() && k >= 0) numbers.push_back(k);
  }
  closedir(dir);
  return numbers;
}

}  // namespace

std::string recordFileName(int32_t record) { return "RMS" + std::to_string(record); }

std::optional<std::vector<uint8_t>> loadRecordFile(int32_t record) {
  std::string folder = documentsFolder();
  if (folder.empty()) return std::nullopt;
  const std::string name = recordFileName(record);
  removeStaleTemporaries(folder, name);
  return readWholeFile(folder + "/" + name);
}

bool saveRecordFile(int32_t record, const uint8_t* bytes, size_t length) {
  return replaceFile(documentsFolder(), recordFileName(record), bytes, length);
}

std::string setAsideRecordFile(int32_t record, std::string_view why) {
  std::string folder = documentsFolder();
  if (folder.empty()) return {};
  const std::string name = recordFileName(record);
  const std::string path = folder + "/" + name;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  std::string problem;
  std::optional<std::vector<uint8_t>> bytes = readWholeFile(path, &problem);
  if (!bytes) {
    nativeLog("record " + name + " failed a check (" + std::string(why) +
              ") and could not be read to set it aside: " + problem);
    return {};
  }
  std::vector<int> numbers = setAsideNumbers(folder, name);
  int next = 1;
  for (int k : numbers) next = std::max(next, k == INT_MAX ? k : k + 1);
  // A record refused again at the next start (none saved in between) is the one already
  // kept: a second copy would only push an older one out.
  const std::string newest = name + std::string(kSetAsideMark) + std::to_string(next - 1);
  if (next > 1 && readWholeFile(folder + "/" + newest) == bytes) {
    nativeLog("record " + name + " failed a check (" + std::string(why) + "), kept as " + newest);
    return newest;
  }
  // Copied, never moved: the record stays in place until a save replaces it, so a run
  // that ends in between finds it again. A copy of its own (not a second name of the
  // file), so that nothing written over the record later reaches it.
  const std::string aside = name + std::string(kSetAsideMark) + std::to_string(next);
  removeStaleTemporaries(folder, aside);  // of a copy to this name that a kill cut short
  if (!replaceFile(folder, aside, bytes->data(), bytes->size())) {
    nativeLog("record " + name + " failed a check (" + std::string(why) +
              ") and could not be set aside");
    return {};
  }
  nativeLog("record " + name + " set aside as " + aside + ": " + std::string(why));
  for (int k : numbers) {
    if (k <= next - kSetAsideKept) {
      std::string old = folder + "/" + name + std::string(kSetAsideMark) + std::to_string(k);
      std::remove(old.c_str());
    }
  }
  return aside;
}

std::optional<std::vector<uint8_t>> LinuxRecordBackend::loadRecord(int32_t record) {
  return loadRecordFile(record);
}

bool LinuxRecordBackend::saveRecord(int32_t record, const uint8_t* bytes, size_t length) {
  return saveRecordFile(record, bytes, length);
}

void LinuxRecordBackend::setAsideRecord(int32_t record, std::string_view why) {
  setAsideRecordFile(record, why);
}

bool LinuxRecordBackend::md5(const uint8_t* bytes, size_t length, uint8_t digest[16]) {
  Md5State state;
  md5Init(state);
  if (length > 0) md5Append(state, bytes, length);
  md5Finish(state, digest);
  return true;
}

LinuxRecordBackend& linuxRecordBackend() {
  static LinuxRecordBackend* backend = new LinuxRecordBackend();  // kept for the process
  return *backend;
}

}  // namespace ovix_platform
