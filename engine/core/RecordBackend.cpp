#include "engine/core/RecordBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<RecordBackend, NullRecordBackend> g_slot;
}  // namespace

RecordBackend& recordBackend() { return g_slot.get(); }
RecordBackend* setRecordBackend(RecordBackend* backend) { return g_slot.install(backend); }
