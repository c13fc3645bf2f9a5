#include "platform/linux/UrlOpener.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <string>

#include "engine/core/UrlBackend.h"
#include "runtime/Natives.h"

#ifdef OVIX_HAVE_SDL2
#include <SDL.h>
#endif

namespace ovix_platform {

namespace {

#ifdef OVIX_HAVE_SDL2
// The desktop's opener that SDL runs for an address.
constexpr const char* kDesktopOpener = "xdg-open";

// SDL hands the address to the desktop's opener without a shell. It runs the opener in a
// process of its own and does not wait for it, so a machine without one would report
// success: that is looked up first.
class SdlUrlBackend final : public UrlBackend {
 public:
  bool open(const std::string& address) override {
    const char* path = std::getenv("PATH");
    if (!programOnPath(kDesktopOpener, path ? path : "")) {
      nativeLog(std::string("cannot open ") + address + " in a browser: no " + kDesktopOpener +
                " on this machine");
      return false;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
      nativeLog("cannot open " + address + " in a browser: " + SDL_GetError());
      return false;
    }
    return true;
  }
};
#endif

}  // namespace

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
#ifdef OVIX_HAVE_SDL2
  static SdlUrlBackend* sdl = new SdlUrlBackend();  // kept for the process
  if (surface == "sdl") {
    setUrlBackend(sdl);
    return;
  }
#else
  (void)surface;
#endif
  setUrlBackend(nullptr);
}

}  // namespace ovix_platform
