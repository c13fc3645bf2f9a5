#include "platform/linux/files/FilesConfig.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "runtime/Natives.h"

namespace ovix_platform {
namespace {

// The home folder from $HOME, else from the password database.
std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    return pw->pw_dir;
  }
  return {};
}

// Creates every missing folder of an absolute or relative path with mode 0700; folders
// that exist keep their modes. Empty, or why the folder cannot be had.
std::string makeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string prefix = path.substr(0, i);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      return "cannot create folder " + prefix + ": " + std::strerror(errno);
    }
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "not a folder: " + path;
  return {};
}

// The documents folder's path, made if missing; empty with `why` set when it cannot be.
std::string resolveDocumentsFolder(std::string& why) {
  const FilesConfig& config = filesConfig();
  std::string folder = config.documentsFolder;
  if (folder.empty()) {
    // Relative values of XDG_DATA_HOME are invalid and ignored, as the base-directory
    // convention says.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
      folder = xdg;
    } else {
      std::string home = homeFolder();
      if (home.empty()) {
        why = "no home folder for the documents folder";
        return {};
      }
      folder = home + "/.local/share";
    }
    folder += "/" + config.appName;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  why = makeFolders(folder);
  return why.empty() ? folder : std::string();
}

}  // namespace

FilesConfig& filesConfig() {
  // Never destroyed: the sound loader thread may still resolve a content path while the
  // program's statics are torn down at exit.
  static FilesConfig& config = *new FilesConfig;
  return config;
}

std::string documentsFolder() {
  std::string why;
  std::string folder = resolveDocumentsFolder(why);
  if (!why.empty()) nativeLog(why);
  return folder;
}

std::string documentsFolderProblem() {
  std::string why;
  std::string folder = resolveDocumentsFolder(why);
  if (!why.empty()) return why;
  std::string probe = folder + "/.write-test-XXXXXX";
  int fd = mkostemp(probe.data(), O_CLOEXEC);
  if (fd < 0) return "cannot write in the documents folder " + folder + ": " + std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return {};
}

}  // namespace ovix_platform
