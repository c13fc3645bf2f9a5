#include "platform/linux/UrlOpener.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "runtime/Natives.h"

extern char** environ;

namespace ovix_platform {

namespace {

constexpr const char* kDesktopOpener = "xdg-open";

// Why the opener did not open the address; empty when it did.
std::string openerFailure(int status) {
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status) == 0 ? std::string()
                                    : std::string(kDesktopOpener) + " ended with status " +
                                          std::to_string(WEXITSTATUS(status));
  }
  return std::string(kDesktopOpener) + " stopped by signal " +
         std::to_string(WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// The desktop's opener gets the address as its one argument, without a shell. An opener
// that finds no browser says so only by its exit status, and it may stay until the
// browser closes: a thread of its own waits for it, and a failure reaches the player on
// the main thread. A machine without an opener is told at once.
class DesktopUrlBackend final : public UrlBackend {
 public:
  bool open(const std::string& address) override { return runOpener(address); }

  // The page's absolute path, the links that lead to it resolved, as a file address.
  bool openFile(const std::string& path) override {
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) {
      nativeLog("cannot open " + path + " in a browser: " + std::strerror(errno));
      return false;
    }
    const std::string absolute = resolved;
    std::free(resolved);
    struct stat facts {};
    if (stat(absolute.c_str(), &facts) != 0 || !S_ISREG(facts.st_mode)) {
      nativeLog("cannot open " + absolute + " in a browser: not a file");
      return false;
    }
    return runOpener(fileAddress(absolute));
  }

 private:
  static bool runOpener(const std::string& address) {
    const char* path = std::getenv("PATH");
    if (!programOnPath(kDesktopOpener, path ? path : "")) {
      nativeLog(std::string("cannot open ") + address + " in a browser: no " + kDesktopOpener +
                " on this machine");
      return false;
    }
    std::string program = kDesktopOpener;
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The opener, and the browser it may start, get the standard streams and nothing
    // more: the game's own descriptors are closed on exec, and this closes any that a
    // library opened without that flag (libcurl's wake-up pair).
    posix_spawn_file_actions_t actions;
    int error = posix_spawn_file_actions_init(&actions);
    if (error == 0) {
      error = posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
      if (error == 0) error = posix_spawnp(&pid, kDesktopOpener, &actions, nullptr, argv, environ);
      posix_spawn_file_actions_destroy(&actions);
    }
    if (error != 0) {
      nativeLog("cannot open " + address + " in a browser: " + std::strerror(error));
      return false;
    }
    std::thread([pid, address] {
      int status = 0;
      pid_t waited = 0;
      do {
        waited = waitpid(pid, &status, 0);
      } while (waited < 0 && errno == EINTR);
      if (waited != pid) return;  // reaped elsewhere: nothing is known of it
      std::string why = openerFailure(status);
      if (why.empty()) return;
      ovix_System::postAction([address, why] {
        nativeLog("cannot open " + address + " in a browser: " + why);
        reportLinkNotOpened(address);
      });
    }).detach();
    return true;
  }
};

}  // namespace

std::string fileAddress(std::string_view absolutePath) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string address = "file://";
  for (const char c : absolutePath) {
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                       u == '-' || u == '.' || u == '_' || u == '~' || u == '/';
    if (plain) {
      address.push_back(c);
    } else {
      address.push_back('%');
      address.push_back(kHex[u >> 4]);
      address.push_back(kHex[u & 15]);
    }
  }
  return address;
}

bool programOnPath(std::string_view program, std::string_view path) {
  if (program.empty() || program.find('/') != std::string_view::npos) return false;
  for (size_t start = 0;;) {
    const size_t end = std::min(path.find(':', start), path.size());
    std::string folder(path.substr(start, end - start));
    const std::string file = (folder.empty() ? std::string(".") : folder) + "/" + std::string(program);
    struct stat facts {};
    if (stat(file.c_str(), &facts) == 0 && S_ISREG(facts.st_mode) && access(file.c_str(), X_OK) == 0) {
      return true;
    }
    if (end == path.size()) return false;
    start = end + 1;
  }
}

void installUrlBackend(std::string_view surface) {
  static DesktopUrlBackend* desktop = new DesktopUrlBackend();  // kept for the process
  setUrlBackend(surface == "sdl" ? desktop : nullptr);
}

}  // namespace ovix_platform
