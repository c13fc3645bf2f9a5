// The text table resource: numbered groups of one-byte-per-character strings (s16 group
// count, one unsigned byte of string count per group, then every string as an u16
// length and its bytes). Raw overrides write tables the engine must refuse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ovix_bundle {

using TextGroups = std::vector<std::vector<std::string>>;

// Fields written as given instead of as the groups say, and a cut, to make broken
// tables.
struct TextTableRaw {
  std::optional<int16_t> groupCount{};
  std::optional<std::vector<uint8_t>> counts{};
  std::optional<size_t> cutAt{};  // the content ends after this many bytes
};

// The resource's content (before packing). Throws std::invalid_argument for a group of
// more than 255 strings or a string longer than 65535 bytes (unless raw counts are
// given); strings are written byte for byte, so Latin-1 text stays one byte a character.
std::vector<uint8_t> writeTextTable(const TextGroups& groups, const TextTableRaw& raw = {});

}  // namespace ovix_bundle
