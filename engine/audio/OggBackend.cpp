/*
 * Holds the installed Ogg decoder back end, or the null one when none is installed.
 */
#include "engine/audio/OggBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<OggBackend, NullOggBackend> g_oggSlot;
}  // namespace

OggBackend& oggBackend() { return g_oggSlot.get(); }
OggBackend* setOggBackend(OggBackend* backend) { return g_oggSlot.install(backend); }
