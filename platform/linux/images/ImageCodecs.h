// The three format decoders behind ImageDecoder, each given the image's bytes from memory
// or from a file at its start. Each checks the size against the input's largest side
// (at most kMaxImageSide) from the header, before it allocates or decodes any pixel.
#pragma once

#include <cstdio>
#include <span>
#include <string>

#include "platform/linux/images/ImageDecoder.h"

namespace ovix_platform {

struct ImageInput {
  std::span<const uint8_t> memory;  // the bytes, when `file` is null
  std::FILE* file = nullptr;        // read from its start
  int maxSide = kMaxImageSide;      // the largest side accepted
};

ImageDecoding decodePng(const ImageInput& input);
ImageDecoding decodeJpeg(const ImageInput& input);
ImageDecoding decodeWebp(const ImageInput& input);

// Empty when the size may be decoded (each side from 1 to maxSide), else why not.
std::string imageSizeRefusal(long long width, long long height, int maxSide);
ImageDecoding failedDecoding(std::string error);

}  // namespace ovix_platform
