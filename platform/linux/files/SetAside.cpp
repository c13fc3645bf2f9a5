#include "platform/linux/files/SetAside.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

#include "platform/linux/files/FileIO.h"
#include "platform/linux/files/FilesConfig.h"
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

std::string_view setAsideOriginal(std::string_view entry) {
  const size_t mark = entry.rfind(kSetAsideMark);
  if (mark == std::string_view::npos || mark == 0) return {};
  const std::string_view digits = entry.substr(mark + kSetAsideMark.size());
  // As the copies are numbered: from 1, in plain decimal.
  if (digits.empty() || digits.size() > 10 || digits[0] == '0') return {};
  for (char c : digits) {
    if (c < '0' || c > '9') return {};
  }
  return entry.substr(0, mark);
}

std::string setAsideDocumentsFile(const std::string& name, std::string_view what, std::string_view why) {
  std::string folder = documentsFolder();
  if (folder.empty()) return {};
  const std::string path = folder + "/" + name;
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
  const std::string refused = std::string(what) + " was refused (" + std::string(why) + ")";
  std::string problem;
  std::optional<std::vector<uint8_t>> bytes = readWholeFile(path, &problem);
  if (!bytes) {
    nativeLog(refused + " and could not be read to set it aside: " + problem);
    return {};
  }
  std::vector<int> numbers = setAsideNumbers(folder, name);
  int next = 1;
  for (int k : numbers) next = std::max(next, k == INT_MAX ? k : k + 1);
  // A file refused again at the next start (none saved in between) is the one already
  // kept: a second copy would only push an older one out.
  const std::string newest = name + std::string(kSetAsideMark) + std::to_string(next - 1);
  if (next > 1 && readWholeFile(folder + "/" + newest) == bytes) {
    nativeLog(refused + ", kept as " + newest);
    return newest;
  }
  // Copied, never moved: the file stays in place until a save replaces it, so a run that
  // ends in between finds it again. A copy of its own (not a second name of the file),
  // so that nothing written over the file later reaches it.
  const std::string aside = name + std::string(kSetAsideMark) + std::to_string(next);
  removeStaleTemporaries(folder, aside);  // of a copy to this name that a kill cut short
  if (!replaceFile(folder, aside, bytes->data(), bytes->size())) {
    nativeLog(refused + " and could not be set aside");
    return {};
  }
  nativeLog(std::string(what) + " set aside as " + aside + ": " + std::string(why));
  for (int k : numbers) {
    if (k <= next - kSetAsideKept) {
      std::string old = folder + "/" + name + std::string(kSetAsideMark) + std::to_string(k);
      std::remove(old.c_str());
    }
  }
  return aside;
}

}  // namespace ovix_platform
