/*
 * Turns image files and byte ranges into textured images. A content path or a checked array range
 * is decoded by the installed image back end. Byte-range results with four channels are
 * premultiplied, while file results keep their stored values. createImageFromPixels uploads the
 * pixels to a new texture wrapped in an image. Failures come back as null, and nativeImageProblem
 * decodes the file a second time only to capture the reason text that decodeImageFile builds.
 */
#include "engine/graphics/ImageNatives.h"

#include <cstring>
#include <string>

#include "engine/core/FilesBackend.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLNatives.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "runtime/Natives.h"

namespace {

// The format argument of the upload, indexed directly by a decoded image's channel count (1 to 4).
constexpr jint kGlFormats[5] = {0x1906, 0x1909, 0x190A, 0x1907, 0x1908};
constexpr jint kUnsignedByte = 0x1401;

// Scales each colour by alpha/255, rounded to nearest: colour 200 with alpha 128 gives (25600 +
// 127) / 255 = 100, and alpha 255 leaves a colour as it was. Alpha itself is kept, and the loop
// steps 4 bytes a pixel, so only 4-channel images may be passed.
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
  // At most strlen(prefix) characters are compared, so 'x.pngs' matches "png" while 'x.jpeg'
  // compares "jpe" with "jpg" and falls through to kAny.
  return path.compare(dot + 1, std::strlen(prefix), prefix) == 0;
}

// A name that says PNG or JPEG admits those two, one that says WebP only WebP; the
// content's signature then decides between them.
ImageFormats formatsNamedBy(const std::string& path) {
  if (extensionStartsWith(path, "png") || extensionStartsWith(path, "jpg")) {
    return ImageFormats::kPngOrJpeg;
  }
  if (extensionStartsWith(path, "webp")) return ImageFormats::kWebp;
  return ImageFormats::kAny;
}

}  // namespace

std::optional<DecodedImage> decodeImageFile(const java_lang_String__ref& path, std::string* why) {
  std::optional<std::string> file = filesBackend().contentFilePath(path, "");
  std::string problem;
  std::optional<DecodedImage> image;
  if (!file) {
    problem = (path ? javaStringToPlatformString(path) : std::string("no name")) +
              ": not a content file name";
  } else {
    image = imageBackend().decodeFile(*file, formatsNamedBy(*file), problem);
    // The path is prefixed even on success; the text is only handed out when there is no image.
    problem = *file + ": " + problem;
  }
  if (!image && why) *why = problem;
  return image;
}

std::optional<DecodedImage> decodeImageMemory(const uint8_t* bytes, size_t length,
                                              int maxSide) {
  if (!bytes || length == 0) return std::nullopt;
  std::optional<DecodedImage> image = imageBackend().decodeMemory(bytes, length, maxSide);
  if (image && image->channels == 4) premultiply(*image);
  return image;
}

ovix_Image__ref createImageFromPixels(const DecodedImage& decoded) {
  ovix_Texture__ref texture =
      ovix_GL::createTexture(decoded.width, decoded.height, decoded.channels);
  // The texture is bound first because the sub-image upload writes into whatever texture is bound
  // to the 2D target.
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

java_lang_String__ref nativeImageProblem(const java_lang_String__ref& path) {
  // Decoded again only to learn why: the first attempt gave null.
  std::string why;
  if (decodeImageFile(path, &why)) why = javaStringToPlatformString(path) + ": cannot be loaded";
  return platformStringToJavaString(why.c_str());
}

ovix_Image__ref nativeLoadImageBytes(const byte__array__ref& bytes, jint offset, jint length,
                                     jint maxSide) {
  // Checked as offset > length - count so no sum can overflow: with 12 bytes, offset 5 and length
  // 10 give 5 > 2, so null.
  if (!bytes || offset < 0 || length < 0 || offset > bytes->length - length) return nullptr;
  std::optional<DecodedImage> decoded =
      decodeImageMemory(reinterpret_cast<const uint8_t*>(bytes->data) + offset,
                        static_cast<size_t>(length), maxSide);
  if (!decoded) return nullptr;
  return createImageFromPixels(*decoded);
}
