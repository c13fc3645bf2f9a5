// The graphics back ends of Linux: GL over GLES 3 in the current context, and image
// decoding with the decoders of platform/linux/images (libpng, libjpeg-turbo, libwebp).
#pragma once

#include "engine/graphics/GLBackend.h"
#include "engine/graphics/ImageBackend.h"

namespace ovix_platform {

// The back end over GLES 3; one for the process.
GLBackend& glesBackend();

// The engine's image seam over the decoders of ImageDecoder.h.
class LinuxImageBackend final : public ImageBackend {
 public:
  std::optional<DecodedImage> decodeFile(const std::string& path, ImageFormats accepted,
                                         std::string& why) override;
  std::optional<DecodedImage> decodeMemory(const uint8_t* bytes, size_t length,
                                           int maxSide) override;
};

// Installs both as the engine's GL and image back ends.
void installGraphicsBackends();

}  // namespace ovix_platform
