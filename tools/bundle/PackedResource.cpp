#include "tools/bundle/PackedResource.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "platform/linux/files/ResourceFormat.h"

namespace ovix_bundle {
namespace {

void littleEndian(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> packResource(std::span<const uint8_t> content) {
  if (content.size() > ovix_platform::kMaxUnpackedSize) {
    throw std::invalid_argument("resource larger than the reader accepts");
  }
  std::vector<uint8_t> out;
  littleEndian(out, ovix_platform::kResourceMagic);
  littleEndian(out, static_cast<uint32_t>(content.size()) ^ ovix_platform::kResourceSizeMask);
  uLongf packedSize = compressBound(static_cast<uLong>(content.size()));
  out.resize(ovix_platform::kResourceHeaderSize + packedSize);
  // zlib reads nothing for empty content, but wants a valid pointer.
  static const uint8_t kNone = 0;
  const uint8_t* source = content.empty() ? &kNone : content.data();
  if (compress2(out.data() + ovix_platform::kResourceHeaderSize, &packedSize, source,
                static_cast<uLong>(content.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib compression failed");
  }
  out.resize(ovix_platform::kResourceHeaderSize + packedSize);
  return out;
}

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);
}

void writeResource(const std::string& folder, const std::string& name,
                   std::span<const uint8_t> content) {
  writeFile(folder + "/" + name + ovix_platform::kResourceSuffix, packResource(content));
}

}  // namespace ovix_bundle
