#include "engine/graphics/ImageNatives.h"

#include <webp/decode.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "platform/linux/files/ContentPath.h"
#include "platform/linux/natives/GLNatives.h"
#include "runtime/String.h"

// Debian's libstb carries the implementations; only the declarations are needed here.
#include <stb_image.h>

namespace {

constexpr size_t kChunk = 16384;
constexpr jint kGlFormats[5] = {0x1906, 0x1909, 0x190A, 0x1907, 0x1908};
constexpr jint kUnsignedByte = 0x1401;

bool sizeAllowed(int w, int h) {
  return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide;
}

std::optional<DecodedImage> fromStb(stbi_uc* data, int w, int h, int channels) {
  if (!data) return std::nullopt;
  DecodedImage out;
  size_t size = static_cast<size_t>(w) * h * channels;
  out.pixels = newByteArray(static_cast<jint>(size));
  std::memcpy(out.pixels->data, data, size);
  stbi_image_free(data);
  out.width = w;
  out.height = h;
  out.channels = channels;
  return out;
}

std::optional<DecodedImage> stbFile(const std::string& path) {
  int w = 0, h = 0, n = 0;
  if (!stbi_info(path.c_str(), &w, &h, &n) || !sizeAllowed(w, h) || n < 1 || n > 4) {
    return std::nullopt;
  }
  int channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 0);
  if (data && (!sizeAllowed(w, h) || channels < 1 || channels > 4)) {
    stbi_image_free(data);
    return std::nullopt;
  }
  return fromStb(data, w, h, channels);
}

std::optional<DecodedImage> stbMemory(const uint8_t* bytes, size_t length) {
  if (length > INT32_MAX) return std::nullopt;
  int len = static_cast<int>(length);
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes, len, &w, &h, &n) || !sizeAllowed(w, h) || n < 1 || n > 4) {
    return std::nullopt;
  }
  int channels = 0;
  stbi_uc* data = stbi_load_from_memory(bytes, len, &w, &h, &channels, 0);
  if (data && (!sizeAllowed(w, h) || channels < 1 || channels > 4)) {
    stbi_image_free(data);
    return std::nullopt;
  }
  return fromStb(data, w, h, channels);
}

// The output buffer for a WebP image of these features; RGB or RGBA by the alpha flag.
DecodedImage webpTarget(const WebPBitstreamFeatures& f) {
  DecodedImage out;
  out.width = f.width;
  out.height = f.height;
  out.channels = f.has_alpha ? 4 : 3;
  out.pixels = newByteArray(out.width * out.height * out.channels);
  return out;
}

std::optional<DecodedImage> webpFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> chunk(kChunk);
  size_t got = std::fread(chunk.data(), 1, kChunk, file);
  WebPBitstreamFeatures features;
  if (got == 0 || WebPGetFeatures(chunk.data(), got, &features) != VP8_STATUS_OK ||
      !sizeAllowed(features.width, features.height)) {
    std::fclose(file);
    return std::nullopt;
  }
  DecodedImage out = webpTarget(features);
  int stride = out.width * out.channels;
  WebPIDecoder* decoder = WebPINewRGB(
      out.channels == 4 ? MODE_RGBA : MODE_RGB, reinterpret_cast<uint8_t*>(out.pixels->data),
      static_cast<size_t>(out.pixels->length), stride);
  bool ok = false;
  while (decoder) {
    VP8StatusCode status = WebPIAppend(decoder, chunk.data(), got);
    if (status == VP8_STATUS_OK) {
      ok = true;
      break;
    }
    // Anything but "more data needed" is an error; so is the end of the file while more
    // is still needed.
    if (status != VP8_STATUS_SUSPENDED || got < kChunk) break;
    got = std::fread(chunk.data(), 1, kChunk, file);
  }
  if (decoder) WebPIDelete(decoder);
  std::fclose(file);
  if (!ok) return std::nullopt;
  return out;
}

std::optional<DecodedImage> webpMemory(const uint8_t* bytes, size_t length) {
  WebPBitstreamFeatures features;
  if (WebPGetFeatures(bytes, length, &features) != VP8_STATUS_OK ||
      !sizeAllowed(features.width, features.height)) {
    return std::nullopt;
  }
  DecodedImage out = webpTarget(features);
  int stride = out.width * out.channels;
  uint8_t* target = reinterpret_cast<uint8_t*>(out.pixels->data);
  size_t size = static_cast<size_t>(out.pixels->length);
  uint8_t* done = out.channels == 4 ? WebPDecodeRGBAInto(bytes, length, target, size, stride)
                                    : WebPDecodeRGBInto(bytes, length, target, size, stride);
  if (!done) return std::nullopt;
  return out;
}

void premultiply(DecodedImage& image) {
  uint8_t* p = reinterpret_cast<uint8_t*>(image.pixels->data);
  size_t pixels = static_cast<size_t>(image.width) * image.height;
  for (size_t i = 0; i < pixels; ++i, p += 4) {
    unsigned a = p[3];
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
  }
}

// The text after the last '.' begins with `prefix` (case-sensitive).
bool extensionStartsWith(const std::string& path, const char* prefix) {
  size_t dot = path.rfind('.');
  if (dot == std::string::npos) return false;
  return path.compare(dot + 1, std::strlen(prefix), prefix) == 0;
}

}  // namespace

std::optional<DecodedImage> decodeImageFile(const java_lang_String__ref& path) {
  std::optional<std::string> file = ovix_platform::contentFilePath(path, "");
  if (!file) return std::nullopt;
  if (extensionStartsWith(*file, "png") || extensionStartsWith(*file, "jpg")) {
    return stbFile(*file);
  }
  if (extensionStartsWith(*file, "webp")) return webpFile(*file);
  if (auto image = stbFile(*file)) return image;
  return webpFile(*file);
}

std::optional<DecodedImage> decodeImageMemory(const uint8_t* bytes, size_t length) {
  if (!bytes || length == 0) return std::nullopt;
  std::optional<DecodedImage> image = stbMemory(bytes, length);
  if (!image) image = webpMemory(bytes, length);
  if (image && image->channels == 4) premultiply(*image);
  return image;
}

ovix_Image__ref createImageFromPixels(const DecodedImage& decoded) {
  ovix_Texture__ref texture =
      ovix_GL::createTexture(decoded.width, decoded.height, decoded.channels);
  texture->bind();
  nativeGlTexSubImage2D(ovix_Texture::kTexture2D, 0, 0, 0, decoded.width, decoded.height,
                        kGlFormats[decoded.channels], kUnsignedByte, decoded.pixels);
  ovix_Texture::unbind();
  auto image = make<ovix_Image>();
  image->set(0, 0, decoded.width, decoded.height, texture);
  return image;
}

ovix_Image__ref nativeLoadImageFile(const java_lang_String__ref& path) {
  std::optional<DecodedImage> decoded = decodeImageFile(path);
  if (!decoded) return nullptr;
  return createImageFromPixels(*decoded);
}

ovix_Image__ref nativeLoadImageBytes(const byte__array__ref& bytes, jint offset, jint length) {
  if (!bytes || offset < 0 || length < 0 || offset > bytes->length - length) return nullptr;
  std::optional<DecodedImage> decoded =
      decodeImageMemory(reinterpret_cast<const uint8_t*>(bytes->data) + offset,
                        static_cast<size_t>(length));
  if (!decoded) return nullptr;
  return createImageFromPixels(*decoded);
}
