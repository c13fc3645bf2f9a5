// PNG through libpng, to the channels the image stores: palettes become RGB, a
// transparency chunk becomes an alpha channel, grey below 8 bits is scaled up and 16-bit
// values keep their high byte. Gamma and colour-profile chunks are not applied: the
// stored values are the pixels.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "platform/linux/images/ImageCodecs.h"

namespace ovix_platform {

namespace {

// Ancillary chunks may not ask for more memory than this, nor come in greater numbers:
// text and profile chunks are otherwise a way to make the decoder allocate at will.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxCachedChunks = 256;

struct PngRead {
  png_structp png = nullptr;
  png_infop info = nullptr;
  ImageInput input;
  size_t at = 0;
  ImagePixels* out = nullptr;
  std::vector<png_bytep> rows;
  char error[200] = "";
};

void fail(png_structp png, const char* message) {
  auto* r = static_cast<PngRead*>(png_get_error_ptr(png));
  std::snprintf(r->error, sizeof r->error, "PNG: %s", message);
  png_longjmp(png, 1);
}

void ignoreWarning(png_structp, const char*) {}

void readBytes(png_structp png, png_bytep data, size_t length) {
  auto* r = static_cast<PngRead*>(png_get_io_ptr(png));
  size_t got = 0;
  if (r->input.file) {
    got = std::fread(data, 1, length, r->input.file);
  } else {
    got = std::min(length, r->input.memory.size() - r->at);
    std::memcpy(data, r->input.memory.data() + r->at, got);
    r->at += got;
  }
  if (got < length) png_error(png, "the data is cut short");
}

// Everything libpng may jump out of on an error runs here, with no local whose
// destructor the jump would skip.
bool readPng(PngRead& r) {
  if (setjmp(png_jmpbuf(r.png))) return false;
  png_set_read_fn(r.png, &r, &readBytes);
  png_set_chunk_malloc_max(r.png, kMaxChunkBytes);
  png_set_chunk_cache_max(r.png, kMaxCachedChunks);
  png_read_info(r.png, r.info);
  png_uint_32 width = png_get_image_width(r.png, r.info);
  png_uint_32 height = png_get_image_height(r.png, r.info);
  {
    std::string refusal = imageSizeRefusal(width, height, r.input.maxSide);  // gone before libpng runs again
    if (!refusal.empty()) {
      std::snprintf(r.error, sizeof r.error, "PNG: %s", refusal.c_str());
      return false;
    }
  }
  int colourType = png_get_color_type(r.png, r.info);
  int depth = png_get_bit_depth(r.png, r.info);
  if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(r.png);
  if (colourType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(r.png);
  if (png_get_valid(r.png, r.info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(r.png);
  if (depth == 16) png_set_strip_16(r.png);
  png_set_interlace_handling(r.png);
  png_read_update_info(r.png, r.info);
  int channels = png_get_channels(r.png, r.info);
  size_t rowBytes = png_get_rowbytes(r.png, r.info);
  if (channels < 1 || channels > 4 || rowBytes != static_cast<size_t>(width) * channels) {
    png_error(r.png, "an unexpected pixel layout");
  }
  r.out->width = static_cast<int>(width);
  r.out->height = static_cast<int>(height);
  r.out->channels = channels;
  r.out->bytes.resize(rowBytes * height);
  r.rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) r.rows[y] = r.out->bytes.data() + y * rowBytes;
  png_read_image(r.png, r.rows.data());
  png_read_end(r.png, nullptr);
  return true;
}

}  // namespace

ImageDecoding decodePng(const ImageInput& input) {
  PngRead r;
  r.input = input;
  ImagePixels pixels;
  r.out = &pixels;
  r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &r, &fail, &ignoreWarning);
  if (r.png) r.info = png_create_info_struct(r.png);
  if (!r.info) {
    png_destroy_read_struct(&r.png, nullptr, nullptr);
    return failedDecoding("PNG: out of memory");
  }
  bool ok = readPng(r);
  png_destroy_read_struct(&r.png, &r.info, nullptr);
  if (!ok) return failedDecoding(r.error);
  ImageDecoding out;
  out.image = std::move(pixels);
  return out;
}

}  // namespace ovix_platform
