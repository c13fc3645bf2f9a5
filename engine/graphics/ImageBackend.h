// The seam beneath image decoding (ImageNatives.h): PNG, JPEG and WebP bytes or files
// turned into pixels by decoders made for untrusted input. The platform installs its
// decoders at start-up; the null back end decodes nothing, so every image load gives
// null.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/Array.h"

// Tightly packed 8-bit pixels, rows top to bottom, 1 to 4 interleaved channels (grey,
// grey and alpha, RGB or RGBA), stored values (not premultiplied).
struct DecodedImage {
  byte__array__ref pixels;
  int width = 0;
  int height = 0;
  int channels = 0;
};

// The formats a caller accepts; the content's signature decides among them.
enum class ImageFormats : uint8_t { kAny, kPngOrJpeg, kWebp };

class ImageBackend {
 public:
  virtual ~ImageBackend() = default;

  // The image in the file, read as it is decoded. Nothing when the file cannot be read,
  // its signature is not an accepted format's, it is damaged, or a side is 0 or beyond
  // the decoders' limit (refused before any pixel is decoded); `why` then says which.
  virtual std::optional<DecodedImage> decodeFile(const std::string& path,
                                                 ImageFormats accepted, std::string& why) = 0;
  // The same for bytes in memory, of any of the three formats; maxSide, when above 0,
  // lowers the largest side accepted (still refused before any pixel is decoded).
  virtual std::optional<DecodedImage> decodeMemory(const uint8_t* bytes, size_t length,
                                                   int maxSide) = 0;
};

class NullImageBackend final : public ImageBackend {
 public:
  std::optional<DecodedImage> decodeFile(const std::string&, ImageFormats,
                                         std::string& why) override {
    why = "no image decoder";
    return std::nullopt;
  }
  std::optional<DecodedImage> decodeMemory(const uint8_t*, size_t, int) override {
    return std::nullopt;
  }
};

// The back end in use.
ImageBackend& imageBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces.
ImageBackend* setImageBackend(ImageBackend* backend);
