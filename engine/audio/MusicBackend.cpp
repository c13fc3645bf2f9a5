/*
 * Holds the installed music back end or the null one, whose takeFinished reports a single play's
 * end once and then clears it.
 */
#include "engine/audio/MusicBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<MusicBackend, NullMusicBackend> g_musicSlot;
}  // namespace

MusicBackend& musicBackend() { return g_musicSlot.get(); }
MusicBackend* setMusicBackend(MusicBackend* backend) { return g_musicSlot.install(backend); }

bool NullMusicBackend::takeFinished() {
  const bool finished = finished_;
  finished_ = false;
  return finished;
}
