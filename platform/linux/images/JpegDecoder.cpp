// JPEG through libjpeg-turbo: grey stays one channel, everything else becomes RGB (CMYK
// by its key, as Adobe writes it). Damaged data, which the library would only warn
// about and fill with grey, is an error here, and so is a progressive file of more scans
// than any encoder writes, which would otherwise cost time without bound.
#include <cstdio>
// libjpeg's headers need <cstdio> first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>

#include "platform/linux/images/ImageCodecs.h"

namespace ovix_platform {

namespace {

constexpr int kMaxScans = 500;
constexpr long kMaxDecoderMemory = 1024L << 20;

struct JpegRead {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  jpeg_progress_mgr progress;
  std::jmp_buf jump;
  bool created = false;
  char error[JMSG_LENGTH_MAX + 8] = "";
};

JpegRead& stateOf(j_common_ptr c) { return *static_cast<JpegRead*>(c->client_data); }

[[noreturn]] void failWith(j_common_ptr c, const char* message) {
  JpegRead& r = stateOf(c);
  std::snprintf(r.error, sizeof r.error, "JPEG: %s", message);
  std::longjmp(r.jump, 1);
}

[[noreturn]] void errorExit(j_common_ptr c) {
  char message[JMSG_LENGTH_MAX];
  (*c->err->format_message)(c, message);
  failWith(c, message);
}

// Warnings (level -1) report damaged data; only these two say nothing of the pixels.
void emitMessage(j_common_ptr c, int level) {
  if (level >= 0) return;
  int code = c->err->msg_code;
  if (code == JWRN_JFIF_MAJOR || code == JWRN_ADOBE_XFORM) return;
  errorExit(c);
}

void countScans(j_common_ptr c) {
  auto* d = reinterpret_cast<j_decompress_ptr>(c);
  if (d->input_scan_number > kMaxScans) failWith(c, "more scans than an image needs");
}

// (x * y + 128) / 255, rounded, as a colour value scaled by another.
uint8_t scale(unsigned x, unsigned y) {
  unsigned t = x * y + 128;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Everything libjpeg may jump out of on an error runs here, with no local whose
// destructor the jump would skip.
bool readJpeg(JpegRead& r, const ImageInput& input, ImagePixels& out) {
  if (setjmp(r.jump)) return false;
  jpeg_create_decompress(&r.info);
  r.created = true;
  r.info.client_data = &r;
  r.info.progress = &r.progress;
  r.info.mem->max_memory_to_use = kMaxDecoderMemory;
  if (input.file) {
    jpeg_stdio_src(&r.info, input.file);
  } else {
    jpeg_mem_src(&r.info, input.memory.data(), input.memory.size());
  }
  jpeg_read_header(&r.info, TRUE);
  {
    std::string refusal = imageSizeRefusal(r.info.image_width, r.info.image_height, input.maxSide);
    if (!refusal.empty()) {
      std::snprintf(r.error, sizeof r.error, "JPEG: %s", refusal.c_str());
      return false;
    }
  }
  const bool cmyk = r.info.jpeg_color_space == JCS_CMYK || r.info.jpeg_color_space == JCS_YCCK;
  if (r.info.jpeg_color_space == JCS_GRAYSCALE) {
    r.info.out_color_space = JCS_GRAYSCALE;
  } else {
    r.info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  }
  jpeg_start_decompress(&r.info);
  const int decoded = r.info.output_components;
  const int channels = cmyk ? 3 : decoded;
  if (decoded != (cmyk ? 4 : r.info.out_color_space == JCS_GRAYSCALE ? 1 : 3)) {
    failWith(reinterpret_cast<j_common_ptr>(&r.info), "an unexpected pixel layout");
  }
  const size_t width = r.info.output_width;
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(r.info.output_height);
  out.channels = channels;
  // One spare pixel: a CMYK row is decoded in place, one byte wider per pixel.
  out.bytes.resize(width * r.info.output_height * channels + width);
  while (r.info.output_scanline < r.info.output_height) {
    uint8_t* row = out.bytes.data() + r.info.output_scanline * width * channels;
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&r.info, rows, 1) != 1) {
      failWith(reinterpret_cast<j_common_ptr>(&r.info), "no scanline");
    }
    if (cmyk) {
      for (size_t x = 0; x < width; ++x) {
        const uint8_t* p = row + 4 * x;
        uint8_t k = p[3];
        uint8_t rgb[3] = {scale(p[0], k), scale(p[1], k), scale(p[2], k)};
        std::memcpy(row + 3 * x, rgb, 3);
      }
    }
  }
  out.bytes.resize(width * r.info.output_height * channels);
  jpeg_finish_decompress(&r.info);
  return true;
}

}  // namespace

ImageDecoding decodeJpeg(const ImageInput& input) {
  JpegRead r;
  std::memset(&r.info, 0, sizeof r.info);
  r.info.err = jpeg_std_error(&r.errors);
  r.errors.error_exit = &errorExit;
  r.errors.emit_message = &emitMessage;
  r.info.client_data = &r;
  r.progress = {};
  r.progress.progress_monitor = &countScans;
  ImagePixels pixels;
  bool ok = readJpeg(r, input, pixels);
  if (r.created) jpeg_destroy_decompress(&r.info);
  if (!ok) return failedDecoding(r.error);
  ImageDecoding out;
  out.image = std::move(pixels);
  return out;
}

}  // namespace ovix_platform
