// The Linux natives of image decoding: PNG, JPEG and WebP through the platform's
// decoders, into a new texture and an image covering it. They live beside the engine's
// classes because they build textures and images. Every failure gives null, silently.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/graphics/Forward.h"
#include "runtime/Array.h"

// Tightly packed 8-bit pixels, rows top to bottom, 1 to 4 interleaved channels.
struct DecodedImage {
  byte__array__ref pixels;
  int width = 0;
  int height = 0;
  int channels = 0;
};

// By the text after the path's last '.': "png"/"jpg" admit PNG or JPEG, "webp" WebP
// only (read in chunks), anything else any of the three; the file's signature decides
// among them. Stored values are kept (not premultiplied).
std::optional<DecodedImage> decodeImageFile(const java_lang_String__ref& path);
// PNG, JPEG or WebP by the signature; a 4-channel result is premultiplied by its alpha.
std::optional<DecodedImage> decodeImageMemory(const uint8_t* bytes, size_t length);
// A texture of the image's size and channel-count format with the pixels uploaded, and
// an image over the whole of it.
ovix_Image__ref createImageFromPixels(const DecodedImage& image);

ovix_Image__ref nativeLoadImageFile(const java_lang_String__ref& path);
// Null for a range outside the array.
ovix_Image__ref nativeLoadImageBytes(const byte__array__ref& bytes, jint offset, jint length);
