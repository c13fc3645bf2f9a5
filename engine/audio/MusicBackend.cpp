#include "engine/audio/MusicBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<MusicBackend, NullMusicBackend> g_slot;
}  // namespace

MusicBackend& musicBackend() { return g_slot.get(); }
MusicBackend* setMusicBackend(MusicBackend* backend) { return g_slot.install(backend); }

bool NullMusicBackend::takeFinished() {
  const bool finished = finished_;
  finished_ = false;
  return finished;
}
