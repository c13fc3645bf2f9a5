// The image decoders: each format to the channels it stores, from memory and from a
// file alike; the demo bundle's images to the very pixels the previous decoder gave
// them; and a table of damaged, foreign and oversized images each refused with a
// reason.
#include "platform/linux/images/ImageDecoder.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstdio>
// libjpeg's headers need <cstdio> first.
#include <jpeglib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/BuildPaths.h"
#include "tests/support/Bytes.h"
#include "tests/support/DamagedCopies.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/ThreadTime.h"

namespace ovix_test {
namespace {

using ovix_platform::decodeImageBytes;
using ovix_platform::decodeImageFileAt;
using ovix_platform::ImageDecoding;
using ovix_platform::kAnyImageFormat;
using ovix_platform::kPngOrJpeg;

// Decodes from memory and from a file; both must agree, and the memory result is kept.
ImageDecoding decodeBoth(const Bytes& bytes, ovix_platform::ImageFormatSet accepted =
                                                 kAnyImageFormat) {
  // The memory path decodes first, then the same bytes are written to a temporary file and decoded
  // again, so each call also exercises the file path.
  ImageDecoding fromMemory = decodeImageBytes(bytes, accepted);
  TempDir dir;
  dir.write("image", bytes);
  ImageDecoding fromFile = decodeImageFileAt(dir.file("image"), accepted);
  // Either both paths succeed with equal pixels and channel counts, or both fail with the same
  // error. Width and height are not compared here.
  EXPECT_EQ(fromMemory.image.has_value(), fromFile.image.has_value());
  if (fromMemory.image && fromFile.image) {
    EXPECT_EQ(fromMemory.image->bytes, fromFile.image->bytes);
    EXPECT_EQ(fromMemory.image->channels, fromFile.image->channels);
  }
  if (!fromMemory.image && !fromFile.image) {
    EXPECT_EQ(fromMemory.error, fromFile.error);
  }
  return fromMemory;
}

// ---- PNG layouts that stb_image_write cannot write, through libpng's writer

struct PngLayout {
  // A libpng PNG_COLOR_TYPE_* value and the bit depth per sample, both passed to png_set_IHDR as
  // they are.
  int colourType;
  int depth;
  int width;
  int height;
  Bytes rows;  // one byte per value below 8 bits, big-endian pairs at 16
  std::vector<png_color> palette;
  // tRNS alphas for the first palette entries. Entries past its end decode opaque, as the
  // palette-with-alpha case expects 255 for index 1.
  Bytes paletteAlpha;
  png_color_16 key{};  // a grey or RGB colour key, when `keyed`
  bool keyed = false;
  bool interlaced = false;
};

// This is libpng's write callback. The io pointer is the Bytes handed to png_set_write_fn in
// writePng, so each block of output is appended to it.
void appendWritten(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Fills only the header and pixel fields. Palette, transparency, key and interlacing keep their
// defaults until the caller sets them.
PngLayout layout(int colourType, int depth, int width, int height, Bytes rows) {
  PngLayout l;
  l.colourType = colourType;
  l.depth = depth;
  l.width = width;
  l.height = height;
  l.rows = std::move(rows);
  return l;
}

Bytes writePng(const PngLayout& l) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, &appendWritten, nullptr);
  // Only the interlace method is chosen here. png_write_image then produces the Adam7 passes from
  // the full rows.
  png_set_IHDR(png, info, l.width, l.height, l.depth, l.colourType,
               l.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!l.palette.empty()) {
    png_set_PLTE(png, info, l.palette.data(), static_cast<int>(l.palette.size()));
  }
  // One tRNS chunk carries either the palette alphas or the colour key. A null pointer leaves out
  // the part not in use.
  if (!l.paletteAlpha.empty() || l.keyed) {
    png_color_16 key = l.key;
    png_set_tRNS(png, info, l.paletteAlpha.empty() ? nullptr : l.paletteAlpha.data(),
                 static_cast<int>(l.paletteAlpha.size()), l.keyed ? &key : nullptr);
  }
  png_write_info(png, info);
  // Packing lets rows hold one byte per sub-byte value, which libpng packs to the file's bit
  // depth.
  png_set_packing(png);
  // The row length comes from the buffer. The 1-bit grey layout has 4 bytes over 1 row, a stride
  // of 4. The 16-bit RGB layout has 6 bytes for its single pixel.
  size_t stride = l.rows.size() / l.height;
  std::vector<png_bytep> rows;
  for (int y = 0; y < l.height; ++y) {
    // The row array points into the caller's buffer; no copy of the rows is made.
    rows.push_back(const_cast<png_bytep>(l.rows.data()) + y * stride);
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// ---- JPEG layouts through libjpeg's own encoder

struct ScanStep {
  // One progressive scan: the coefficient band ss..se, plus the successive-approximation bits ah
  // (of the previous pass) and al (of this one), as in libjpeg's jpeg_scan_info.
  int ss, se, ah, al;
};

// A grey or CMYK image at quality 100; `scans`, when given, makes it progressive.
Bytes writeJpeg(const Bytes& pixels, int width, int height, int components,
                const std::vector<ScanStep>& scans = {}) {
  jpeg_compress_struct c;
  jpeg_error_mgr errors;
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  // jpeg_mem_dest allocates the output buffer and updates size as it grows. The buffer is copied
  // and then released with free at the end.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buffer, &size);
  c.image_width = static_cast<JDIMENSION>(width);
  c.image_height = static_cast<JDIMENSION>(height);
  c.input_components = components;
  // The input colour space is set before jpeg_set_defaults, which reads it.
  c.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_CMYK;
  // Defaults come before the quality and the scan script, because jpeg_set_defaults resets both.
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, 100, TRUE);
  std::vector<jpeg_scan_info> script;
  for (const ScanStep& s : scans) {
    jpeg_scan_info info{};
    // Each scan holds component 0 alone, so a script suits only the one-component grey images it
    // is passed with.
    info.comps_in_scan = 1;
    info.component_index[0] = 0;
    info.Ss = s.ss;
    info.Se = s.se;
    info.Ah = s.ah;
    info.Al = s.al;
    script.push_back(info);
  }
  if (!script.empty()) {
    // libjpeg keeps only this pointer, so script must stay alive through compression. It lives
    // until the function returns.
    c.scan_info = script.data();
    c.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    // Rows are packed with no padding. Row y starts at y × width × components, so row 2 of a
    // 24-wide grey image starts at byte 48.
    JSAMPROW row = const_cast<JSAMPROW>(pixels.data()) + c.next_scanline * width * components;
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  Bytes out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

// A grey progressive script: every coefficient alone, refined one bit at a time from
// `bits` down, so 8 scans per coefficient band when bits is 7.
std::vector<ScanStep> bitByBitScript(int bits) {
  std::vector<ScanStep> steps;
  // Each of the 64 coefficients gets a first scan at al = bits, then one refinement per bit, so 1
  // + bits scans each. That is 128 scans for bits 1 and 512 for bits 7, the count the 512-scan
  // case relies on.
  for (int k = 0; k < 64; ++k) {
    steps.push_back({k, k, 0, bits});
    for (int al = bits - 1; al >= 0; --al) steps.push_back({k, k, al + 1, al});
  }
  return steps;
}

// ---- Rewriting parts of files

// The offset of the first chunk of this type in a PNG.
size_t pngChunk(const Bytes& png, const char* type) {
  // Chunks start after the 8-byte signature. Each is a 4-byte big-endian length, a 4-byte type,
  // the data and a 4-byte CRC, hence the step of 12 + length.
  for (size_t at = 8; at + 8 <= png.size();) {
    uint32_t length = (uint32_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
    if (std::memcmp(png.data() + at + 4, type, 4) == 0) return at;
    at += 12 + length;
  }
  // With no match, the test is marked failed and 0 is returned.
  ADD_FAILURE() << "no " << type << " chunk";
  return 0;
}

// Recomputes a PNG chunk's CRC, so that the damage reaches the decoder.
void fixPngCrc(Bytes& png, size_t chunk) {
  uint32_t length = (uint32_t{png[chunk]} << 24) | (png[chunk + 1] << 16) | (png[chunk + 2] << 8) | png[chunk + 3];
  // The CRC covers the type and data, length + 4 bytes from chunk + 4. It is stored big-endian
  // right after the data.
  uLong crc = crc32(0, png.data() + chunk + 4, length + 4);
  for (int i = 0; i < 4; ++i) png[chunk + 8 + length + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
}

void putBig32(Bytes& b, size_t at, uint32_t v) {
  // Most significant byte first, the order of PNG header fields.
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

// The offset of the first JPEG marker FF `code`.
size_t jpegMarker(const Bytes& jpeg, uint8_t code) {
  // The scan starts past the 2-byte start-of-image marker and returns the first FF code pair in
  // byte order. The markers looked up here lie in the headers, ahead of scan data.
  for (size_t i = 2; i + 1 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == code) return i;
  }
  ADD_FAILURE() << "no marker " << int{code};
  return 0;
}

// Keeps the first length bytes; length must not exceed the size.
Bytes cut(const Bytes& b, size_t length) { return Bytes(b.begin(), b.begin() + length); }

Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// 24 x 16 pixels of soft gradients: compressible but not trivial.
Bytes gradient(int channels, int width = 24, int height = 16) {
  Bytes out;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Each value is x*4 + y*3 + c*30 truncated to a byte, so larger images wrap: at x 39, y 29,
      // c 3 the sum is 333, stored as 77.
      for (int c = 0; c < channels; ++c) out.push_back(static_cast<uint8_t>(x * 4 + y * 3 + c * 30));
    }
  }
  return out;
}

TEST(ImageDecoderTest, PngGivesTheChannelsItStores) {
  struct Case {
    const char* name;
    Bytes png;
    int channels;
    Bytes pixels;
  };
  // Alphas of 255, 0, 128 and 255 check that colour comes back as stored beside its alpha, not
  // multiplied by it.
  const Bytes rgba = {200, 100, 50, 255, 1, 2, 3, 0, 9, 8, 7, 128, 0, 0, 0, 255};
  // Indices 0, 1, 1 into two palette entries, so the expected pixels repeat entry 1.
  PngLayout palette = layout(PNG_COLOR_TYPE_PALETTE, 8, 3, 1, {0, 1, 1});
  palette.palette = {{10, 20, 30}, {40, 50, 60}};
  PngLayout paletteAlpha = palette;
  // Only entry 0 gets alpha 128. Entry 1 has none and decodes as 255, and the image gains a fourth
  // channel.
  paletteAlpha.paletteAlpha = {128};
  // The 1-bit values 1 and 0 are expected to widen to 255 and 0.
  PngLayout lowGrey = layout(PNG_COLOR_TYPE_GRAY, 1, 4, 1, {1, 0, 1, 1});
  // The grey pixels 7 and 9 with key 7 decode to grey-alpha pairs 7/0 and 9/255.
  PngLayout keyedGrey = layout(PNG_COLOR_TYPE_GRAY, 8, 2, 1, {7, 9});
  keyedGrey.key.gray = 7;
  keyedGrey.keyed = true;
  // The samples 0x1234, 0xABCD and 0xFF00 keep their high bytes 0x12, 0xAB and 0xFF.
  PngLayout deep = layout(PNG_COLOR_TYPE_RGB, 16, 1, 1, {0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00});
  // The second pixel, 4, 5, 6, matches the key, so it alone decodes with alpha 0.
  PngLayout keyedRgb = layout(PNG_COLOR_TYPE_RGB, 8, 2, 1, {1, 2, 3, 4, 5, 6});
  keyedRgb.key.red = 4;
  keyedRgb.key.green = 5;
  keyedRgb.key.blue = 6;
  keyedRgb.keyed = true;
  // At 24 x 16, each of the seven Adam7 passes holds pixels.
  PngLayout interlaced = layout(PNG_COLOR_TYPE_RGB_ALPHA, 8, 24, 16, gradient(4));
  interlaced.interlaced = true;
  const Case cases[] = {
      {"grey", encodePng({7, 9}, 2, 1, 1), 1, {7, 9}},
      {"grey and alpha", encodePng({7, 0, 9, 255}, 2, 1, 2), 2, {7, 0, 9, 255}},
      {"RGB", encodePng({1, 2, 3, 4, 5, 6}, 2, 1, 3), 3, {1, 2, 3, 4, 5, 6}},
      {"RGBA, not premultiplied", encodePng(rgba, 4, 1, 4), 4, rgba},
      {"palette", writePng(palette), 3, {10, 20, 30, 40, 50, 60, 40, 50, 60}},
      {"palette with alpha", writePng(paletteAlpha), 4, {10, 20, 30, 128, 40, 50, 60, 255, 40, 50, 60, 255}},
      {"1-bit grey scaled up", writePng(lowGrey), 1, {255, 0, 255, 255}},
      {"grey colour key", writePng(keyedGrey), 2, {7, 0, 9, 255}},
      {"16 bits keep the high byte", writePng(deep), 3, {0x12, 0xAB, 0xFF}},
      {"RGB colour key", writePng(keyedRgb), 4, {1, 2, 3, 255, 4, 5, 6, 0}},
      {"interlaced", writePng(interlaced), 4, gradient(4)},
  };
  for (const Case& c : cases) {
    // ASSERT_TRUE below ends the whole test at the first case that does not decode.
    SCOPED_TRACE(c.name);
    ImageDecoding d = decodeBoth(c.png);
    ASSERT_TRUE(d.image) << d.error;
    EXPECT_EQ(d.image->channels, c.channels);
    EXPECT_EQ(d.image->bytes, c.pixels);
  }
}

TEST(ImageDecoderTest, JpegAndWebpGiveTheirChannels) {
  // JPEG is lossy even at full quality: values within a few steps.
  auto near = [](const Bytes& got, const Bytes& want, int tolerance) {
    if (got.size() != want.size()) return false;
    for (size_t i = 0; i < got.size(); ++i) {
      // Bytes are promoted to int before subtracting, so the difference can go negative and abs
      // applies.
      if (std::abs(got[i] - want[i]) > tolerance) return false;
    }
    return true;
  };
  Bytes rgb = gradient(3);
  ImageDecoding colour = decodeBoth(encodeJpeg(rgb, 24, 16));
  ASSERT_TRUE(colour.image) << colour.error;
  EXPECT_EQ(colour.image->channels, 3);
  EXPECT_EQ(colour.image->width, 24);
  EXPECT_EQ(colour.image->height, 16);
  EXPECT_TRUE(near(colour.image->bytes, rgb, 6));

  Bytes grey = gradient(1);
  ImageDecoding g = decodeBoth(writeJpeg(grey, 24, 16, 1));
  ASSERT_TRUE(g.image) << g.error;
  EXPECT_EQ(g.image->channels, 1);
  EXPECT_TRUE(near(g.image->bytes, grey, 2));
  // A progressive file of a modest script decodes to the same picture.
  ImageDecoding p = decodeBoth(writeJpeg(grey, 24, 16, 1, bitByBitScript(1)));
  ASSERT_TRUE(p.image) << p.error;
  EXPECT_TRUE(near(p.image->bytes, grey, 2));

  // CMYK: each colour scaled by the key, RGB out.
  Bytes cmyk;
  // Each of the 64 pixels is C 200, M 100, Y 50, K 128. Scaling by K/255 gives 200 × 128 / 255 ≈
  // 100, then 50 and 25, checked on the first pixel only.
  for (int i = 0; i < 64; ++i) cmyk.insert(cmyk.end(), {200, 100, 50, 128});
  ImageDecoding k = decodeBoth(writeJpeg(cmyk, 8, 8, 4));
  ASSERT_TRUE(k.image) << k.error;
  EXPECT_EQ(k.image->channels, 3);
  EXPECT_TRUE(near(Bytes(k.image->bytes.begin(), k.image->bytes.begin() + 3), {100, 50, 25}, 2));

  // WebP: RGBA with alpha, RGB without; lossless, so exact.
  Bytes rgba = gradient(4);
  // Every alpha is set to 255. gradient's colour values do not depend on the channel count, so the
  // decoded three channels equal gradient(3).
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  ImageDecoding opaque = decodeBoth(encodeWebp(rgba, 24, 16));
  ASSERT_TRUE(opaque.image) << opaque.error;
  EXPECT_EQ(opaque.image->channels, 3);
  EXPECT_EQ(opaque.image->bytes, gradient(3));
  // One pixel with alpha below 255 is enough for four channels out.
  rgba[3] = 77;
  ImageDecoding alpha = decodeBoth(encodeWebp(rgba, 24, 16));
  ASSERT_TRUE(alpha.image) << alpha.error;
  EXPECT_EQ(alpha.image->channels, 4);
  EXPECT_EQ(alpha.image->bytes, rgba);
}

TEST(ImageDecoderTest, TheDemoBundlesImagesDecodeToThePreviousDecodersPixels) {
  // Each line of pixels.txt gives a file name, its width, height and channels, and the CRC-32 of
  // its decoded pixels in hex.
  std::ifstream list(std::string(ovix_build::goldenDir) + "/pixels.txt");
  std::string name;
  int width = 0, height = 0, channels = 0, seen = 0;
  std::string crc;
  while (list >> name >> width >> height >> channels >> crc) {
    SCOPED_TRACE(name);
    ++seen;
    ImageDecoding d = decodeImageFileAt(std::string(ovix_build::goldenDir) + "/" + name, kPngOrJpeg);
    ASSERT_TRUE(d.image) << d.error;
    EXPECT_EQ(d.image->width, width);
    EXPECT_EQ(d.image->height, height);
    EXPECT_EQ(d.image->channels, channels);
    char got[16];
    // Formatted as eight lowercase hex digits, to compare as text with the list.
    std::snprintf(got, sizeof got, "%08lx",
                  crc32(0, d.image->bytes.data(), static_cast<uInt>(d.image->bytes.size())));
    EXPECT_EQ(got, crc);
  }
  // Exactly three entries must be read, so a missing or short list fails here instead of passing
  // with nothing checked.
  EXPECT_EQ(seen, 3);
}

TEST(ImageDecoderTest, DamagedForeignAndOversizedImagesAreRefusedWithAReason) {
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;  // a part of the error
  };
  const Bytes png = encodePng(gradient(4), 24, 16, 4);
  const Bytes jpeg = encodeJpeg(gradient(3), 24, 16);
  Bytes rgba = gradient(4);
  const Bytes webp = encodeWebp(rgba, 24, 16);

  const size_t idat = pngChunk(png, "IDAT");
  Bytes badCrc = png;
  // Flips the lowest bit of the first byte of the IDAT chunk's CRC. Only the low two length bytes
  // are read, which is enough for this small image's data.
  badCrc[idat + 8 + ((png[idat + 2] << 8) | png[idat + 3])] ^= 1;
  Bytes badDeflate = png;
  // Byte idat + 10 is the first data byte past the two-byte zlib header. The CRC is then
  // recomputed, so the damage reaches the inflater and not just the checksum.
  badDeflate[idat + 10] ^= 0x55;
  fixPngCrc(badDeflate, idat);
  Bytes wideHeader = png;
  // Offset 16 is the IHDR width, after the signature and IHDR's length and type. The chunk starts
  // at 8, and its CRC is recomputed.
  putBig32(wideHeader, 16, 8193);
  fixPngCrc(wideHeader, 8);
  Bytes hugeHeader = png;
  // Both sides are set to the largest signed 32-bit value.
  putBig32(hugeHeader, 16, 0x7fffffff);
  putBig32(hugeHeader, 20, 0x7fffffff);
  fixPngCrc(hugeHeader, 8);
  // Drops the last 12 bytes, the size of an empty IEND chunk: length, type and CRC.
  Bytes noEnd = cut(png, png.size() - 12);

  // Three codes of one bit cannot exist: the code lengths overflow their space.
  Bytes badHuffman = jpeg;
  size_t dht = jpegMarker(jpeg, 0xC4);
  // After FF C4 come a 2-byte length and the class-and-id byte, so counts[0..15] give the number
  // of codes of lengths 1 to 16.
  uint8_t* counts = badHuffman.data() + dht + 5;
  int moved = 0;
  // Three codes are taken from the longest lengths and given to length 1. The total count stays
  // the same, so only the lengths are wrong.
  for (int i = 15; i >= 1 && moved < 3; --i) {
    while (counts[i] > 0 && moved < 3) {
      --counts[i];
      ++moved;
    }
  }
  counts[0] += 3;
  Bytes hugeJpeg = jpeg;
  size_t sof = jpegMarker(jpeg, 0xC0);
  // After FF C0 come a 2-byte length and the precision byte. Height is at sof + 5 and width at sof
  // + 7, both big-endian, set to 0xEA60, which is 60000.
  for (size_t at : {sof + 5, sof + 7}) {
    hugeJpeg[at] = 0xEA;
    hugeJpeg[at + 1] = 0x60;
  }
  Bytes badScan = jpeg;
  // From 20 bytes past the start-of-scan marker, every seventh byte becomes FF. It stops 40 bytes
  // before the end, so the data is damaged rather than cut.
  for (size_t i = jpegMarker(jpeg, 0xDA) + 20; i + 40 < badScan.size(); i += 7) badScan[i] = 0xFF;

  // The lossless header follows "VP8L" and its length: a signature byte, then 14 bits
  // of width - 1, 14 of height - 1 and 4 more, little-endian.
  ASSERT_EQ(std::memcmp(webp.data() + 12, "VP8L", 4), 0);
  Bytes wideWebp = webp;
  uint32_t word = 0;
  // The little-endian header word is at 21: after the 12-byte RIFF header, the tag at 12, its
  // 4-byte length at 16 and the signature byte at 20.
  for (int i = 0; i < 4; ++i) word |= uint32_t{webp[21 + i]} << (8 * i);
  // Keeps the top 4 bits, puts 8192 (width - 1) in the low 14 bits and 15 (height - 1) in the next
  // 14.
  word = (word & 0xF0000000u) | 8192u | (15u << 14);  // 8193 wide, 16 high
  for (int i = 0; i < 4; ++i) wideWebp[21 + i] = static_cast<uint8_t>(word >> (8 * i));

  // A Radiance picture: 50 bytes that once made a decoder loop without end.
  Bytes hdr = text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 2 +X 2\n");
  // The header text is padded with 0x02 bytes to 50 bytes in all.
  hdr.resize(50, 0x02);

  const Case cases[] = {
      {"PNG cut in its data", cut(png, png.size() / 2), "PNG: the data is cut short"},
      {"PNG without its end", noEnd, "PNG"},
      {"PNG data with a wrong CRC", badCrc, "PNG: IDAT: CRC error"},
      {"PNG data that does not inflate", badDeflate, "PNG"},
      {"PNG header over the side limit", wideHeader, "8193 x 16 pixels"},
      {"PNG header of huge size", hugeHeader, "PNG"},
      {"PNG of 8193 pixels", encodePng(Bytes(8193, 1), 8193, 1, 1), "8193 x 1 pixels"},
      {"JPEG cut", cut(jpeg, jpeg.size() / 2), "JPEG: Premature end"},
      {"JPEG with a bad Huffman table", badHuffman, "JPEG: Bogus Huffman table"},
      {"JPEG of 60000 x 60000", hugeJpeg, "60000 x 60000 pixels"},
      {"JPEG with damaged scan data", badScan, "JPEG: Corrupt JPEG data"},
      {"JPEG of 512 scans", writeJpeg(gradient(1, 8, 8), 8, 8, 1, bitByBitScript(7)),
       "more scans"},
      {"WebP cut", cut(webp, webp.size() - 10), "WebP"},
      {"WebP header over the side limit", wideWebp, "8193 x 16 pixels"},
      {"Radiance HDR", hdr, "not a PNG, JPEG or WebP image"},
      {"Photoshop", text("8BPS\x00\x01\x00\x00\x00\x00\x00\x00\x00\x03"), "not a PNG"},
      {"GIF", text("GIF89a\x01\x00\x01\x00\x80\x00\x00"), "not a PNG"},
      {"BMP", text("BM\x3a\x00\x00\x00\x00\x00\x00\x00\x36\x00"), "not a PNG"},
      {"PNM", text("P6\n1 1\n255\n\x01\x02\x03"), "not a PNG"},
      {"Softimage PIC", text("\x53\x80\xf6\x34PICT\x00\x00\x00\x00"), "not a PNG"},
      {"Targa", Bytes{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 24, 0, 1, 2, 3}, "not a PNG"},
      {"a few bytes of a signature", Bytes{0x89, 'P', 'N'}, "not a PNG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is timed with threadMillis and must be refused within 2000 ms, so slow handling of
    // damaged input fails too.
    const int64_t started = threadMillis();
    ImageDecoding d = decodeBoth(c.bytes);
    EXPECT_FALSE(d.image);
    // The reason only has to appear somewhere in the error, so some cases name just the format.
    EXPECT_NE(d.error.find(c.reason), std::string::npos) << d.error;
    EXPECT_LT(threadMillis() - started, 2000);
  }
  // Empty input gives distinct errors: "no bytes" from memory, "an empty file" from disk, and an
  // error containing "cannot open" for a missing file.
  EXPECT_EQ(decodeImageBytes({}, kAnyImageFormat).error, "no bytes");
  TempDir dir;
  dir.write("empty", Bytes{});
  EXPECT_EQ(decodeImageFileAt(dir.file("empty"), kAnyImageFormat).error, "an empty file");
  EXPECT_NE(decodeImageFileAt(dir.file("missing"), kAnyImageFormat).error.find("cannot open"),
            std::string::npos);
}

TEST(ImageDecoderTest, OnlyTheAcceptedFormatsAreDecodedAndTheSideLimitIsInclusive) {
  // A WebP image is refused under kPngOrJpeg, while a JPEG under the same set decodes.
  ImageDecoding webpAsPng = decodeBoth(encodeWebp(gradient(4), 24, 16), kPngOrJpeg);
  EXPECT_FALSE(webpAsPng.image);
  EXPECT_EQ(webpAsPng.error, "a WebP image where only PNG or JPEG is accepted");
  EXPECT_TRUE(decodeBoth(encodeJpeg(gradient(3), 24, 16), kPngOrJpeg).image);
  // One pixel wide and 8192 high decodes, while a side of 8193 was refused in the previous test,
  // so the limit of 8192 is itself allowed.
  ImageDecoding edge = decodeBoth(encodePng(Bytes(8192, 1), 1, 8192, 1));
  ASSERT_TRUE(edge.image) << edge.error;
  EXPECT_EQ(edge.image->height, 8192);
}

TEST(ImageDecoderTest, DamagedCopiesDecodeWithinTheirSizeOrAreRefused) {
  // PNG chunks carry checksums: they are made right again, so that the damage reaches
  // the inflater and the filters rather than the checksum alone.
  auto fixChecksums = [](Bytes& png) {
    // The loop needs room for a whole header and CRC. A length running past the end, which damage
    // can produce, stops the walk instead of reading beyond the buffer.
    for (size_t at = 8; at + 12 <= png.size();) {
      size_t length = (size_t{png[at]} << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3];
      if (length > png.size() - at - 12) break;
      fixPngCrc(png, at);
      at += 12 + length;
    }
  };
  Bytes rgba = gradient(4, 40, 30);
  const struct {
    const char* name;
    Bytes image;
    uint32_t seed;
  } formats[] = {
      {"PNG", encodePng(rgba, 40, 30, 4), 101},
      {"interlaced PNG", [] {
         PngLayout l = layout(PNG_COLOR_TYPE_RGB_ALPHA, 8, 40, 30, gradient(4, 40, 30));
         l.interlaced = true;
         return writePng(l);
       }(), 102},
      {"JPEG", encodeJpeg(gradient(3, 40, 30), 40, 30, 90), 103},
      {"progressive JPEG", writeJpeg(gradient(1, 40, 30), 40, 30, 1, bitByBitScript(1)), 104},
      {"CMYK JPEG", writeJpeg(gradient(4, 40, 30), 40, 30, 4), 105},
      {"WebP", encodeWebp(rgba, 40, 30), 106},
  };
  for (const auto& f : formats) {
    SCOPED_TRACE(f.name);
    // The callback returns whether the damaged copy decoded.
    loadDamagedCopies(f.image, f.seed, [&](const Bytes& copy) {
      Bytes bytes = copy;
      // Only copies still recognised as PNG get their checksums repaired. A copy whose signature
      // was damaged goes to the decoder unchanged.
      if (ovix_platform::imageFormatOf(bytes) == ovix_platform::ImageFormat::kPng) {
        fixChecksums(bytes);
      }
      ImageDecoding d = decodeImageBytes(bytes, kAnyImageFormat);
      if (!d.image) {
        // A refused copy must still carry an error message.
        EXPECT_FALSE(d.error.empty());
        return false;
      }
      const ovix_platform::ImagePixels& p = *d.image;
      // A decoded copy must be self-consistent: width × height × channels bytes, with each side
      // within kMaxImageSide.
      EXPECT_EQ(p.bytes.size(), static_cast<size_t>(p.width) * p.height * p.channels);
      EXPECT_LE(p.width, ovix_platform::kMaxImageSide);
      EXPECT_LE(p.height, ovix_platform::kMaxImageSide);
      return true;
    });
  }
}

}  // namespace
}  // namespace ovix_test
