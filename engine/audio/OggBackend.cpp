#include "engine/audio/OggBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<OggBackend, NullOggBackend> g_slot;
}  // namespace

OggBackend& oggBackend() { return g_slot.get(); }
OggBackend* setOggBackend(OggBackend* backend) { return g_slot.install(backend); }
