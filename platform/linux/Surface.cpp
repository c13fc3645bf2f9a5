#include "platform/linux/Surface.h"

namespace ovix_platform {

namespace {
struct Row {
  const char* name;
  std::unique_ptr<Surface> (*create)();
};
// The window first; the headless one is chosen only by name.
const Row kSurfaces[] = {
#ifdef OVIX_HAVE_SDL2
    {"sdl", &createSdlSurface},
#endif
    {"headless", &createHeadlessSurface},
};
}  // namespace

std::unique_ptr<Surface> createSurface(std::string_view name) {
  for (const Row& row : kSurfaces) {
    if (name == row.name) return row.create();
  }
  return nullptr;
}

}  // namespace ovix_platform
