// Records of the info pages and the slideshow, written as the game core's classes read
// them: page lists with their pages inline, page styles, page elements (texts of both
// font sets, spacers, images) and slideshows.
//
// A field the reader could not read back (a colour is any 32 bits, but a font number or
// a spacing beyond a short, an achievement beyond a byte) throws std::invalid_argument.
// References and numbers inside their fields but naming nothing (a style reference to a
// sound, font 9 of a table of three) are written as given: the game-data validator
// judges them, and tests write them on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {

// Type ids of the application's factory.
constexpr int16_t kPageListTypeId = 19;
constexpr int16_t kPageStyleTypeId = 20;
constexpr int16_t kPageText2TypeId = 22;  // a text in font set 2
constexpr int16_t kPageText1TypeId = 23;  // a text in font set 1
constexpr int16_t kPageSpacerTypeId = 24;
constexpr int16_t kPageImageTypeId = 25;
constexpr int16_t kSlideshowTypeId = 68;

struct PageRecord {
  int style = 0;                // object-table entry of a page style
  std::vector<int> elements{};  // object-table entries of page elements
};
struct PageListRecord {
  std::optional<int> achievement{};  // a signed byte; none is -1 in the game
  std::vector<PageRecord> pages{};
};
void writePageList(const PageListRecord& list, ObjectTableWriter& table);

// Spacings are percent of the font set's line height; the spacer's of font 2's.
struct PageStyleRecord {
  int font1 = 0;
  uint32_t colour1 = 0xFFFFFFFF;
  int spacing1 = 0;
  int font2 = 0;
  uint32_t colour2 = 0xFFFFFFFF;
  int spacing2 = 0;
  int spacerSpacing = 0;
};
void writePageStyle(const PageStyleRecord& style, DataWriter& data);

// The type id is the kind: 22 and 23 carry a text (Latin-1 bytes, a key of the
// localisation), 25 an atlas image number, 24 nothing.
struct PageElementRecord {
  int16_t kind = kPageText1TypeId;
  std::string text{};
  int image = 0;
};
void writePageElement(const PageElementRecord& element, DataWriter& data);

// Pictures by name-table entry, in showing order.
struct SlideshowRecord {
  std::optional<uint32_t> background{};
  std::vector<int> pictures{};
};
void writeSlideshow(const SlideshowRecord& slideshow, ObjectTableWriter& table);

}  // namespace ovix_bundle
