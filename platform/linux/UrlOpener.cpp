#include "platform/linux/UrlOpener.h"

#include <string>

#include "engine/core/UrlBackend.h"
#include "runtime/Natives.h"

#ifdef OVIX_HAVE_SDL2
#include <SDL.h>
#endif

namespace ovix_platform {

namespace {

#ifdef OVIX_HAVE_SDL2
// SDL hands the address to the desktop's opener (xdg-open) without a shell.
class SdlUrlBackend final : public UrlBackend {
 public:
  void open(const std::string& address) override {
    if (SDL_OpenURL(address.c_str()) != 0) {
      nativeLog("cannot open " + address + " in a browser: " + SDL_GetError());
    }
  }
};
#endif

}  // namespace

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
