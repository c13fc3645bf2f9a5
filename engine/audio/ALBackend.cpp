/*
 * Holds the installed AL back end in a slot that falls back to the silent one, and gives the
 * silent back end its sequential names and its always-stopped source state.
 */
#include "engine/audio/ALBackend.h"

#include "engine/core/BackendSlot.h"

namespace {

constinit BackendSlot<ALBackend, NullALBackend> g_alSlot;

constexpr int32_t kSourceState = 0x1010;
constexpr int32_t kStopped = 0x1014;

}  // namespace

ALBackend& alBackend() { return g_alSlot.get(); }
ALBackend* setALBackend(ALBackend* backend) { return g_alSlot.install(backend); }

void NullALBackend::genSources(int32_t n, uint32_t* out) {
  for (int32_t i = 0; i < n; ++i) out[i] = newName();
}

int32_t NullALBackend::getSourcei(uint32_t, int32_t param) {
  return param == kSourceState ? kStopped : 0;
}
