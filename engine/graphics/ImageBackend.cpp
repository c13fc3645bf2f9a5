/*
 * Routes imageBackend and setImageBackend to one constant-initialised BackendSlot parameterised
 * with NullImageBackend.
 */
#include "engine/graphics/ImageBackend.h"

#include "engine/core/BackendSlot.h"

namespace {
constinit BackendSlot<ImageBackend, NullImageBackend> g_imageSlot;
}  // namespace

ImageBackend& imageBackend() { return g_imageSlot.get(); }
ImageBackend* setImageBackend(ImageBackend* backend) { return g_imageSlot.install(backend); }
