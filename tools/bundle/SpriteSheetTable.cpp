/*
 * Encodes sprite sheet records into a table, and packs frame bitmaps onto sheet pages.
 * writeSpriteSheetTable writes the sheet count, then a 16-bit offset for each record plus the end
 * offset, then the records. Each record holds its name, first image, page sizes, and frames, each
 * checked to lie on a listed page. packSheet orders the frames tallest first and places them on
 * shelves in pages of at most maxPageSize. It then sizes each page to its used extent and copies
 * every frame into place.
 */
#include "tools/bundle/SpriteSheetTable.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {
namespace {

// Any value outside the signed 16-bit range throws instead of wrapping.
int16_t field(int v, const char* what) {
  if (v < INT16_MIN || v > INT16_MAX) {
    throw std::invalid_argument(std::string("sprite sheet: ") + what + " out of range");
  }
  return static_cast<int16_t>(v);
}

// Counts above 32767 throw, since counts are written as signed 16 bits.
int16_t count(size_t n, const char* what) {
  if (n > static_cast<size_t>(INT16_MAX)) {
    throw std::invalid_argument(std::string("sprite sheet: too many ") + what);
  }
  return static_cast<int16_t>(n);
}

std::vector<uint8_t> record(const SheetRecord& sheet) {
  DataWriter out;
  out.string(sheet.name);
  out.i16(field(sheet.firstImage, "first image"));
  out.i16(count(sheet.pageSizes.size(), "pages"));
  for (const auto& [w, h] : sheet.pageSizes) {
    out.i16(field(w, "page width"));
    out.i16(field(h, "page height"));
  }
  out.i16(count(sheet.frames.size(), "frames"));
  for (const SheetFrame& f : sheet.frames) {
    // A frame must name one of the pages written just before it.
    if (f.page < 0 || static_cast<size_t>(f.page) >= sheet.pageSizes.size()) {
      throw std::invalid_argument("sprite sheet: a frame on a page the sheet does not list");
    }
    // Each frame writes page, x, y, width, height as 16-bit fields.
    for (int v : {f.page, f.x, f.y, f.width, f.height}) out.i16(field(v, "frame value"));
  }
  return out.take();
}

}  // namespace

std::vector<uint8_t> writeSpriteSheetTable(std::span<const SheetRecord> sheets) {
  DataWriter out;
  out.i16(count(sheets.size(), "sheets"));
  std::vector<std::vector<uint8_t>> records;
  for (const SheetRecord& sheet : sheets) records.push_back(record(sheet));
  // The reader reads records in sequence and skips these; they hold each record's start
  // from the first record (and the end), kept to 16 bits.
  uint32_t offset = 0;
  // Records of 10 and 6 bytes give offsets 0 and 10, then the end 16; offsets past 65535 wrap.
  for (const auto& r : records) {
    out.u16(offset & 0xFFFF);
    offset += static_cast<uint32_t>(r.size());
  }
  out.u16(offset & 0xFFFF);
  for (const auto& r : records) out.append(r);
  return out.take();
}

// Frames keep their input indices in the result even though they are placed in height order.
PackedSheet packSheet(std::span<const Bitmap> frames, int maxPageSize, int padding) {
  if (maxPageSize <= 0 || padding < 0) throw std::invalid_argument("sprite sheet: bad page size");
  PackedSheet sheet;
  sheet.frames.resize(frames.size());
  std::vector<size_t> order(frames.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Tallest first keeps shelves full; ties keep the given order so output is stable.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return frames[a].height > frames[b].height; });

  struct Page {
    int width = 0, height = 0;                  // extent used so far
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };
  std::vector<Page> pages;
  // Moves to a new shelf when the width overflows, and fails only when the height overflows. On
  // success, x and y are the frame's origin inside its padding: with padding 1, a 10 x 10 frame on
  // an empty page lands at 1, 1 and advances shelfX by 12.
  auto place = [&](Page& p, int w, int h, int& x, int& y) {
    if (p.shelfX + w > maxPageSize) {  // next shelf
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + h > maxPageSize) return false;
    x = p.shelfX + padding;
    y = p.shelfY + padding;
    p.shelfX += w;
    p.shelfHeight = std::max(p.shelfHeight, h);
    p.width = std::max(p.width, p.shelfX);
    p.height = std::max(p.height, p.shelfY + p.shelfHeight);
    return true;
  };
  for (size_t i : order) {
    const Bitmap& f = frames[i];
    const int w = f.width + 2 * padding, h = f.height + 2 * padding;
    if (w > maxPageSize || h > maxPageSize) {
      throw std::invalid_argument("sprite sheet: a frame is larger than a page");
    }
    int x = 0, y = 0;
    // A frame that does not fit opens a new page, where it always fits because its padded size was
    // checked against the page size.
    if (pages.empty() || !place(pages.back(), w, h, x, y)) {
      pages.emplace_back();
      place(pages.back(), w, h, x, y);
    }
    // Pages are numbered in opening order, and a frame's page is the one open when it was placed.
    sheet.frames[i] = {static_cast<int>(pages.size() - 1), x, y, f.width, f.height};
  }
  // With no frames there is still one page, of 1 x 1.
  if (pages.empty()) pages.push_back({1, 1, 0, 0, 0});  // a sheet has at least one page
  // The page extent includes each frame's trailing padding, since the placed width and height
  // include both sides.
  for (const Page& p : pages) sheet.pages.emplace_back(std::max(p.width, 1), std::max(p.height, 1));
  for (size_t i = 0; i < frames.size(); ++i) {
    const SheetFrame& r = sheet.frames[i];
    sheet.pages[static_cast<size_t>(r.page)].blit(frames[i], r.x, r.y);
  }
  return sheet;
}

}  // namespace ovix_bundle
