// The sprite atlas: the table of sheets the engine reads at start-up, and the packer
// that lays a sheet's frames out on page pictures.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "tools/bundle/Bitmap.h"

namespace ovix_bundle {

struct SheetFrame {
  int page = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct SheetRecord {
  std::string name;    // one byte per character
  int firstImage = 0;  // name-table index of page 0's image file; page i uses firstImage + i
  std::vector<std::pair<int, int>> pageSizes;  // stored width and height of each page
  std::vector<SheetFrame> frames;
};

// The atlas resource's content (before packing): the count, the offset table and the
// records. Throws std::invalid_argument for a value its 16-bit field cannot hold or a
// frame on a page the sheet does not list.
std::vector<uint8_t> writeSpriteSheetTable(std::span<const SheetRecord> sheets);

struct PackedSheet {
  std::vector<Bitmap> pages;
  std::vector<SheetFrame> frames;  // in the order of the frames given
};

// Packs the frames in shelves onto as many pages as they need, each no larger than
// maxPageSize on a side, with `padding` transparent pixels around every frame so that
// filtering never takes a neighbour's colour. Pages are as large as their content.
// Throws std::invalid_argument for a frame that does not fit on a page.
PackedSheet packSheet(std::span<const Bitmap> frames, int maxPageSize = 1024, int padding = 1);

}  // namespace ovix_bundle
