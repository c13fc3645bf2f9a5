/*
 * Bridges the engine's ImageBackend to the decoders of ImageDecoder.h and installs it with the
 * GLES back end. Both decode methods call a decoder, then toDecodedImage copies the pixel bytes
 * into a new engine byte array.
 */
#include "platform/linux/graphics/GraphicsBackends.h"

#include <cstring>

#include "platform/linux/images/ImageDecoder.h"

namespace ovix_platform {
namespace {

// kAny, and any value not listed, falls through to every format.
ImageFormatSet formatSet(ImageFormats accepted) {
  switch (accepted) {
    case ImageFormats::kPngOrJpeg: return kPngOrJpeg;
    case ImageFormats::kWebp: return formatBit(ImageFormat::kWebp);
    case ImageFormats::kAny: break;
  }
  return kAnyImageFormat;
}

std::optional<DecodedImage> toDecodedImage(const ImageDecoding& decoding) {
  if (!decoding.image) return std::nullopt;
  const ImagePixels& p = *decoding.image;
  DecodedImage out;
  out.pixels = newByteArray(static_cast<jint>(p.bytes.size()));
  std::memcpy(out.pixels->data, p.bytes.data(), p.bytes.size());
  out.width = p.width;
  out.height = p.height;
  out.channels = p.channels;
  return out;
}

}  // namespace

std::optional<DecodedImage> LinuxImageBackend::decodeFile(const std::string& path,
                                                          ImageFormats accepted,
                                                          std::string& why) {
  ImageDecoding decoding = decodeImageFileAt(path, formatSet(accepted));
  // why is written only on failure and otherwise left as the caller passed it.
  if (!decoding.image) why = decoding.error;
  return toDecodedImage(decoding);
}

std::optional<DecodedImage> LinuxImageBackend::decodeMemory(const uint8_t* bytes, size_t length,
                                                            int maxSide) {
  // Any format is accepted; a maxSide of zero or less means kMaxImageSide.
  return toDecodedImage(
      decodeImageBytes({bytes, length}, kAnyImageFormat, maxSide > 0 ? maxSide : kMaxImageSide));
}

void installGraphicsBackends() {
  static LinuxImageBackend* images = new LinuxImageBackend();  // kept for the process
  // Sets GL first, then images; both objects live for the process.
  setGLBackend(&glesBackend());
  setImageBackend(images);
}

}  // namespace ovix_platform
