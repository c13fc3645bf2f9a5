/*
 * Builds a whole PNG file in memory and writes it in one go: the signature, an IHDR, one IDAT
 * holding the zlib-compressed rows, and an IEND. put32 gives the big-endian fields and chunk adds
 * each chunk's length and the CRC the format requires.
 */
#include "platform/linux/Png.h"

#include <zlib.h>

#include <cstdio>

namespace ovix_platform {

namespace {
void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  // The length counts only the data, while the CRC covers the type and the data but not the
  // length, hence start.
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}
}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  // For a 2x1 picture the buffer must hold exactly 8 bytes.
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    return false;
  }
  std::vector<uint8_t> raw;
  const size_t stride = static_cast<size_t>(width) * 4;
  // Each row is one filter byte followed by the row itself, so 2x1 gives 9 raw bytes.
  raw.reserve((stride + 1) * height);
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    raw.insert(raw.end(), rgba.begin() + static_cast<ptrdiff_t>(y * stride),
               rgba.begin() + static_cast<ptrdiff_t>((y + 1) * stride));
  }
  // compressBound is the worst case, so compress2 cannot run out of room; packedSize then shrinks
  // to the real size.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
    return false;
  }
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(width));
  put32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});

  // The 'e' in the mode is glibc's close-on-exec flag.
  FILE* f = std::fopen(path.c_str(), "wbe");
  if (!f) return false;
  const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
  // fclose is checked too, since buffered data may fail to reach the file only there.
  return std::fclose(f) == 0 && ok;
}

}  // namespace ovix_platform
