#include "platform/linux/files/FileIO.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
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

bool isLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Whether the file was last written at least kStaleTemporarySeconds ago; a time ahead of
// the clock counts as recent.
bool writtenLongAgo(const struct stat& st) {
  const time_t now = time(nullptr);
  return now >= st.st_mtim.tv_sec && now - st.st_mtim.tv_sec >= kStaleTemporarySeconds;
}

// Removes the temporary file at `path` when no replacement holds it; whether it did.
// The lock taken here is held through the unlink, so that no replacement can take the
// file up in between.
bool removeIfLeftBehind(const std::string& path) {
  // Never a link's target, and never a wait on something that is no regular file.
  int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool leftBehind = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (leftBehind && flock(fd, LOCK_EX | LOCK_NB) != 0) {
    leftBehind = errno != EWOULDBLOCK && writtenLongAgo(st);
  }
  bool removed = false;
  if (leftBehind) {
    removed = unlink(path.c_str()) == 0;
    if (!removed) logFailure("cannot remove", path);
  }
  close(fd);
  return removed;
}

}  // namespace

std::string_view temporaryTarget(std::string_view entry) {
  if (entry.size() < 2 + kTemporarySuffix.size() || entry[0] != '.') return {};
  const size_t dot = entry.size() - kTemporarySuffix.size();
  if (entry[dot] != '.') return {};
  for (char c : entry.substr(dot + 1)) {
    if (!isLetterOrDigit(c)) return {};
  }
  return entry.substr(1, dot - 1);
}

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
  // The file is locked until its rename: another run's clean-up takes only temporary files
  // that no one holds (a dead process's locks go with it). The lock lives on in a second
  // descriptor, since closing the first, which reports a late write error, comes before
  // the rename. Without locks the clean-up goes by the file's age.
  const int lock = flock(fd, LOCK_EX) == 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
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
  if (!ok) unlink(temp.c_str());
  if (lock >= 0) close(lock);
  if (!ok) return false;
  syncFolder(folder);
  return true;
}

int removeStaleTemporariesIf(const std::string& folder,
                             const std::function<bool(std::string_view)>& isOwn) {
  if (folder.empty()) return 0;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return 0;
  int removed = 0;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view target = temporaryTarget(entry->d_name);
    if (target.empty() || !isOwn(target)) continue;
    if (removeIfLeftBehind(folder + "/" + entry->d_name)) ++removed;
  }
  closedir(dir);
  return removed;
}

int removeStaleTemporaries(const std::string& folder, const std::string& name) {
  return removeStaleTemporariesIf(folder, [&name](std::string_view target) { return target == name; });
}

}  // namespace ovix_platform
