/*
 * Holds the single back-end slot: current gives the installed back end or the renderer's default,
 * and install swaps it.
 */
#include "engine/graphics/Graphics2DBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<ovix_Graphics2DBackend, RendererGraphics2D> g_slot;
}  // namespace

ovix_Graphics2DBackend& ovix_Graphics2DBackend::current() noexcept { return g_slot.get(); }

ovix_Graphics2DBackend* ovix_Graphics2DBackend::install(ovix_Graphics2DBackend* backend) noexcept {
  return g_slot.install(backend);
}
