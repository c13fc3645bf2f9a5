/*
 * Holds the display's drawing operations in one constant-initialised slot, so current works even
 * before any dynamic initialiser has run.
 */
#include "engine/core/DisplayGraphics.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<ovix_DisplayGraphics, ovix_DisplayGraphics> g_slot;
}  // namespace

ovix_DisplayGraphics& ovix_DisplayGraphics::current() noexcept { return g_slot.get(); }

ovix_DisplayGraphics* ovix_DisplayGraphics::install(ovix_DisplayGraphics* graphics) noexcept {
  return g_slot.install(graphics);
}
