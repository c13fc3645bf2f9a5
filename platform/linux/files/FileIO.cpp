#include "platform/linux/files/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "runtime/Natives.h"

namespace ovix_platform {
namespace {

void logFailure(const char* what, const std::string& path) {
  nativeLog(std::string(what) + " " + path + ": " + std::strerror(errno));
}

bool writeAll(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// The rename is durable only once the folder's entry is on disk too.
void syncFolder(const std::string& folder) {
  int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  if (fsync(fd) != 0 && errno != EINVAL) logFailure("cannot sync folder", folder);
  close(fd);
}

// The temporary file of a replacement: "." + name + "." + mkostemp's six characters.
constexpr std::string_view kTemporarySuffix = ".XXXXXX";

std::string temporaryPattern(const std::string& folder, const std::string& name) {
  return folder + "/." + name + std::string(kTemporarySuffix);
}

bool isTemporaryOf(std::string_view entry, const std::string& name) {
  return entry.size() == 1 + name.size() + kTemporarySuffix.size() && entry[0] == '.' &&
         entry.substr(1, name.size()) == name && entry[1 + name.size()] == '.';
}

}  // namespace

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path, std::string* why) {
  std::string problem;
  std::optional<std::vector<uint8_t>> result;
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0) {
    problem = std::strerror(errno);
  } else if (fstat(fd, &st) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = "not a regular file";
  } else if (st.st_size < 0 || static_cast<uint64_t>(st.st_size) > kMaxWholeFile) {
    problem = "larger than " + std::to_string(kMaxWholeFile) + " bytes";
  } else {
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
      ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) problem = std::strerror(errno);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    if (done == bytes.size()) {
      result = std::move(bytes);
    } else if (problem.empty()) {
      problem = "fewer bytes than its size";
    }
  }
  if (fd >= 0) close(fd);
  if (!result && why) *why = problem;
  return result;
}

bool replaceFile(const std::string& folder, const std::string& name, const uint8_t* data,
                 size_t size) {
  if (folder.empty()) return false;
  std::string target = folder + "/" + name;
  std::string temp = temporaryPattern(folder, name);
  // mkostemp creates the file with mode 0600, whatever the umask leaves.
  int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    logFailure("cannot create a temporary file in", folder);
    return false;
  }
  bool ok = writeAll(fd, data, size);
  if (!ok) logFailure("cannot write", temp);
  if (ok && fsync(fd) != 0) {
    logFailure("cannot sync", temp);
    ok = false;
  }
  if (close(fd) != 0 && ok) {
    logFailure("cannot close", temp);
    ok = false;
  }
  if (ok && rename(temp.c_str(), target.c_str()) != 0) {
    logFailure("cannot replace", target);
    ok = false;
  }
  if (!ok) {
    unlink(temp.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

int removeStaleTemporaries(const std::string& folder, const std::string& name) {
  if (folder.empty()) return 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    if (!isTemporaryOf(entry->d_name, name)) continue;
    std::string path = folder + "/" + entry->d_name;
    if (unlink(path.c_str()) == 0) {
      ++removed;
    } else {
      logFailure("cannot remove", path);
    }
  }
  closedir(dir);
  return removed;
}

}  // namespace ovix_platform
