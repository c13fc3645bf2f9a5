#include "platform/linux/files/FilesConfig.h"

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
// that exist keep their modes.
bool makeFolders(const std::string& path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    std::string prefix = path.substr(0, i);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      nativeLog("cannot create folder " + prefix + ": " + std::strerror(errno));
      return false;
    }
  }
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    nativeLog("not a folder: " + path);
    return false;
  }
  return true;
}

}  // namespace

FilesConfig& filesConfig() {
  static FilesConfig config;
  return config;
}

std::string documentsFolder() {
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
        nativeLog(std::string_view("no home folder for the documents folder"));
        return {};
      }
      folder = home + "/.local/share";
    }
    folder += "/" + config.appName;
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return makeFolders(folder) ? folder : std::string();
}

}  // namespace ovix_platform
