// The master data file: four header strings, the screen-profile table, the {string,
// int, int} entries, the name table and its sparse additions, framed with the magic
// 0xACDC, the total length and the CRC-32 of everything after the first 8 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ovix_bundle {

// Minimum diagonal (tenths of an inch), minimum aspect ratio x 1000, minimum density,
// target density (0 keeps the resolution), minimum width and height, maximum width and
// height (0: 4096).
using ScreenProfile = std::array<int16_t, 8>;

struct MasterDataEntry {
  std::string name;
  int32_t a = 0;
  int32_t b = 0;
};

struct SparseName {
  int16_t index = 0;
  std::string name;
};

struct MasterData {
  std::array<std::string, 4> headers;
  std::vector<ScreenProfile> profiles;
  std::vector<MasterDataEntry> entries;
  std::vector<std::string> names;
  std::vector<SparseName> sparseNames;  // each placed at its index of the name table
};

// The file's bytes (before packing). Throws std::invalid_argument for content the
// engine would reject: more than 32767 items in a table, a sparse index outside the
// name table, a string longer than 65535 bytes, or a file larger than 65535 bytes.
std::vector<uint8_t> writeMasterDataFile(const MasterData& data);

}  // namespace ovix_bundle
