// The ".rsc" packer: a resource's bytes as the platform's resource reader opens them,
// framed with the magic and the masked size (engine/core/ResourceFormat.h) and
// compressed as one zlib stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ovix_bundle {

// The packed file's bytes. Throws std::invalid_argument for content larger than the
// reader accepts, std::runtime_error when compression fails.
std::vector<uint8_t> packResource(std::span<const uint8_t> content);

// Writes bytes to a file (created or truncated); throws std::runtime_error on failure.
void writeFile(const std::string& path, std::span<const uint8_t> bytes);

// Packs content and writes it as folder/name + ".rsc".
void writeResource(const std::string& folder, const std::string& name,
                   std::span<const uint8_t> content);

}  // namespace ovix_bundle
