#include "engine/graphics/Graphics2DBackend.h"

namespace {
ovix_Graphics2DBackend* g_installed = nullptr;
}  // namespace

ovix_Graphics2DBackend* ovix_Graphics2DBackend::current() noexcept { return g_installed; }

void ovix_Graphics2DBackend::install(ovix_Graphics2DBackend* backend) noexcept {
  g_installed = backend;
}
