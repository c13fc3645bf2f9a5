// Images from outside (the bundle's files, downloaded bytes) decoded into 8-bit pixels by
// libraries made for untrusted input: PNG by libpng, JPEG by libjpeg-turbo, WebP by
// libwebp. The first bytes decide the format; every other format is refused, and so is
// an image larger than kMaxImageSide on a side, before any pixel is decoded. Plain data
// only, so any thread may decode.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ovix_platform {

inline constexpr int kMaxImageSide = 8192;

enum class ImageFormat : uint8_t { kUnknown, kPng, kJpeg, kWebp };

// The formats a caller accepts, one bit per format.
using ImageFormatSet = unsigned;
constexpr ImageFormatSet formatBit(ImageFormat f) { return 1u << static_cast<unsigned>(f); }
inline constexpr ImageFormatSet kPngOrJpeg =
    formatBit(ImageFormat::kPng) | formatBit(ImageFormat::kJpeg);
inline constexpr ImageFormatSet kAnyImageFormat = kPngOrJpeg | formatBit(ImageFormat::kWebp);

// The format whose signature `head` begins with (WebP needs 12 bytes to be told).
ImageFormat imageFormatOf(std::span<const uint8_t> head);

// Tightly packed pixels, rows top to bottom, `channels` interleaved values of 8 bits:
// grey, grey and alpha, RGB or RGBA as the image stores them (WebP: RGB or RGBA).
struct ImagePixels {
  std::vector<uint8_t> bytes;
  int width = 0;
  int height = 0;
  int channels = 0;
};

// The image, or no image and why not.
struct ImageDecoding {
  std::optional<ImagePixels> image;
  std::string error;
};

// maxSide (at most kMaxImageSide) lowers the largest side accepted, for bytes from outside
// whose pictures are known to be small.
ImageDecoding decodeImageBytes(std::span<const uint8_t> bytes, ImageFormatSet accepted,
                               int maxSide = kMaxImageSide);
// The file is read as it is decoded (WebP in chunks with the incremental decoder).
ImageDecoding decodeImageFileAt(const std::string& path, ImageFormatSet accepted);

}  // namespace ovix_platform
