/*
 * Sends image bytes or a file to one of three decoders. The signature at the head chooses the
 * format, and the caller's accepted set may still refuse it. Every refusal becomes an
 * ImageDecoding with no image and an error text. Byte input is capped at kMaxImageSide whatever
 * the caller asks. File input reads up to 12 bytes to tell the format, rewinds, hands the open
 * file to the decoder and closes it afterwards.
 */
#include "platform/linux/images/ImageDecoder.h"

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/linux/images/ImageCodecs.h"

namespace ovix_platform {

namespace {

// True only when head holds all of text at offset at, so a head shorter than a signature never
// matches. strlen ends text at its first zero byte, and none of the signatures here contain one.
bool startsWith(std::span<const uint8_t> head, size_t at, const char* text) {
  size_t n = std::strlen(text);
  return head.size() >= at + n && std::memcmp(head.data() + at, text, n) == 0;
}

const char* formatName(ImageFormat format) {
  switch (format) {
    case ImageFormat::kPng: return "PNG";
    case ImageFormat::kJpeg: return "JPEG";
    case ImageFormat::kWebp: return "WebP";
    case ImageFormat::kUnknown: break;
  }
  return "unknown";
}

// "PNG, JPEG or WebP".
std::string acceptedNames(ImageFormatSet accepted) {
  std::vector<std::string> names;
  for (ImageFormat f : {ImageFormat::kPng, ImageFormat::kJpeg, ImageFormat::kWebp}) {
    if (accepted & formatBit(f)) names.push_back(formatName(f));
  }
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += names[i];
  }
  return out;
}

ImageDecoding decodeAs(ImageFormat format, ImageFormatSet accepted, const ImageInput& input) {
  if (format == ImageFormat::kUnknown) {
    return failedDecoding("not a " + acceptedNames(accepted) + " image");
  }
  if (!(accepted & formatBit(format))) {
    return failedDecoding(std::string("a ") + formatName(format) + " image where only " +
                          acceptedNames(accepted) + " is accepted");
  }
  switch (format) {
    case ImageFormat::kPng: return decodePng(input);
    case ImageFormat::kJpeg: return decodeJpeg(input);
    // Reached only by kWebp, since kUnknown and unaccepted formats have already returned.
    default: return decodeWebp(input);
  }
}

}  // namespace

ImageFormat imageFormatOf(std::span<const uint8_t> head) {
  if (startsWith(head, 0, "\x89PNG\r\n\x1a\n")) return ImageFormat::kPng;
  if (startsWith(head, 0, "\xff\xd8\xff")) return ImageFormat::kJpeg;
  // Bytes 4 to 7, the RIFF size, are not checked. A head needs all 12 bytes for WebP to be
  // recognised.
  if (startsWith(head, 0, "RIFF") && startsWith(head, 8, "WEBP")) return ImageFormat::kWebp;
  return ImageFormat::kUnknown;
}

std::string imageSizeRefusal(long long width, long long height, int maxSide) {
  // long long keeps header values of any width comparable. For example, 8193 x 10 with maxSide
  // 8192 gives "8193 x 10 pixels: outside 1 to 8192 on a side".
  if (width > 0 && height > 0 && width <= maxSide && height <= maxSide) return {};
  return std::to_string(width) + " x " + std::to_string(height) + " pixels: outside 1 to " +
         std::to_string(maxSide) + " on a side";
}

ImageDecoding failedDecoding(std::string error) {
  ImageDecoding out;
  out.error = std::move(error);
  return out;
}

ImageDecoding decodeImageBytes(std::span<const uint8_t> bytes, ImageFormatSet accepted,
                               int maxSide) {
  if (bytes.empty()) return failedDecoding("no bytes");
  // std::min means a caller can only lower the cap, never raise it above kMaxImageSide.
  return decodeAs(imageFormatOf(bytes), accepted,
                  ImageInput{bytes, nullptr, std::min(maxSide, kMaxImageSide)});
}

ImageDecoding decodeImageFileAt(const std::string& path, ImageFormatSet accepted) {
  // The "e" mode flag (a glibc extension) opens the file close-on-exec.
  std::FILE* file = std::fopen(path.c_str(), "rbe");
  if (!file) return failedDecoding(std::string("cannot open: ") + std::strerror(errno));
  uint8_t head[12];
  size_t got = std::fread(head, 1, sizeof head, file);
  ImageDecoding out;
  // Zero bytes covers both an empty file and a failed read.
  if (got == 0) {
    out = failedDecoding("an empty file");
  } else if (std::fseek(file, 0, SEEK_SET) != 0) {
    out = failedDecoding("cannot read from its start");
  } else {
    out = decodeAs(imageFormatOf({head, got}), accepted, ImageInput{{}, file, kMaxImageSide});
  }
  std::fclose(file);
  return out;
}

}  // namespace ovix_platform
