/*
 * Keeps the installed Game Center back end in a slot that falls back to the null back end.
 */
#include "engine/online/GameCenterBackend.h"

#include "engine/core/BackendSlot.h"
#include "engine/core/DeferredEvent.h"
#include "engine/online/GameCenter.h"

namespace {
constinit BackendSlot<GameCenterBackend, NullGameCenterBackend> g_slot;
}  // namespace

GameCenterBackend& gameCenterBackend() { return g_slot.get(); }
GameCenterBackend* setGameCenterBackend(GameCenterBackend* backend) { return g_slot.install(backend); }

void NullGameCenterBackend::authenticate(const ovix_GameCenter__ref& service) {
  service->authenticated = 0;
  // Posted rather than fired, so listeners hear event 2 only after authenticate has returned.
  ovix_DeferredEvent::post(service, ovix_GameCenter::kNotSignedIn, nullptr);
}
