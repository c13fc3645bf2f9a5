/*
 * Packs a resource as a header from ResourceFormat followed by one zlib stream at best
 * compression, and writes it to disk as a resource file.
 */
#include "tools/bundle/PackedResource.h"

#include <zlib.h>

#include <cstdio>
#include <stdexcept>

#include "engine/core/ResourceFormat.h"

namespace ovix_bundle {

std::vector<uint8_t> packResource(std::span<const uint8_t> content) {
  if (content.size() > resource_format::kMaxUnpackedSize) {
    throw std::invalid_argument("resource larger than the reader accepts");
  }
  const auto header = resource_format::headerFor(static_cast<uint32_t>(content.size()));
  std::vector<uint8_t> out(header.begin(), header.end());
  // The buffer is first sized to zlib's worst-case bound. compress2 then sets packedSize to the
  // real length, and the vector is shrunk to fit it.
  uLongf packedSize = compressBound(static_cast<uLong>(content.size()));
  out.resize(resource_format::kResourceHeaderSize + packedSize);
  // zlib reads nothing for empty content, but wants a valid pointer.
  static const uint8_t kNone = 0;
  const uint8_t* source = content.empty() ? &kNone : content.data();
  if (compress2(out.data() + resource_format::kResourceHeaderSize, &packedSize, source,
                static_cast<uLong>(content.size()), Z_BEST_COMPRESSION) != Z_OK) {
    throw std::runtime_error("zlib compression failed");
  }
  out.resize(resource_format::kResourceHeaderSize + packedSize);
  return out;
}

void writeFile(const std::string& path, std::span<const uint8_t> bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot create " + path);
  // fclose is always called and its failure also counts, since buffered bytes may only reach the
  // file then. Nothing is written for an empty span.
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fclose(f) == 0 && ok;
  if (!ok) throw std::runtime_error("cannot write " + path);
}

void writeResource(const std::string& folder, const std::string& name,
                   std::span<const uint8_t> content) {
  // The suffix is appended to the name, so name "menu" in folder "out" becomes "out/menu" followed
  // by that suffix.
  writeFile(folder + "/" + name + resource_format::kResourceSuffix, packResource(content));
}

}  // namespace ovix_bundle
