#include "engine/graphics/ImageBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<ImageBackend, NullImageBackend> g_slot;
}  // namespace

ImageBackend& imageBackend() { return g_slot.get(); }
ImageBackend* setImageBackend(ImageBackend* backend) { return g_slot.install(backend); }
