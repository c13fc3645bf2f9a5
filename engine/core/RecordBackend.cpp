/*
 * Holds the back end in use in one slot, which falls back to the null back end.
 */
#include "engine/core/RecordBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<RecordBackend, NullRecordBackend> g_recordSlot;
}  // namespace

RecordBackend& recordBackend() { return g_recordSlot.get(); }
RecordBackend* setRecordBackend(RecordBackend* backend) { return g_recordSlot.install(backend); }
