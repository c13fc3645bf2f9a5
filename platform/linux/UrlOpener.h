// Opening web addresses goes with the window back end: with the SDL window, the desktop's
// opener (xdg-open) run on the address; headless, the engine's null back end, which
// records each address (what tests read). Only web addresses and the files of the
// bundle's own pages reach it (engine/core/UrlBackend.h); a page opens as the file
// address of its absolute path.
#pragma once

#include <string>
#include <string_view>

namespace ovix_platform {

// At launch, for the surface named `surface` ("sdl", "headless").
void installUrlBackend(std::string_view surface);

// The file address of an absolute path: "file://" and the path, each byte other than
// letters, digits, "-._~" and "/" written as %XX.
std::string fileAddress(std::string_view absolutePath);

// True when one folder of `path` (a PATH value: folders split by ':', an empty one being
// the working folder) holds an executable file named `program`.
bool programOnPath(std::string_view program, std::string_view path);

}  // namespace ovix_platform
