// Opening web addresses goes with the window back end: with the SDL window, the desktop's
// browser through SDL_OpenURL; headless, the engine's null back end, which records each
// address (what tests read). Only web addresses reach it (engine/core/UrlBackend.h).
#pragma once

#include <string_view>

namespace ovix_platform {

// At launch, for the surface named `surface` ("sdl", "headless").
void installUrlBackend(std::string_view surface);

}  // namespace ovix_platform
