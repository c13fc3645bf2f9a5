#include "engine/core/DisplayGraphics.h"

namespace {

ovix_DisplayGraphics g_nothing;
ovix_DisplayGraphics* g_installed = nullptr;

}  // namespace

ovix_DisplayGraphics& ovix_DisplayGraphics::current() noexcept {
  return g_installed ? *g_installed : g_nothing;
}

void ovix_DisplayGraphics::install(ovix_DisplayGraphics* graphics) noexcept {
  g_installed = graphics;
}
