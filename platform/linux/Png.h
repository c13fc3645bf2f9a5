// Writes RGBA pictures as PNG files (8-bit, no interlace), for screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovix_platform {

// Rows from the top; false when the file cannot be written or the size is wrong.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace ovix_platform
