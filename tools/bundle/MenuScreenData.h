// The toolkit's data-defined screens of the game data, written as their read operations
// take them: the link list (type 13) and the link prompt (type 14), whose item flags
// come from the shared bit stream, and the carousel (type 16), whose pictures are
// name-table entries; and the game's link page (type 50), a picture of the name table
// over two texts with the links it opens.
//
// A field the reader could not read back (a text longer than its length field, a count
// beyond a signed 16-bit number) throws std::invalid_argument; the rest is judged by
// the validators.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {

constexpr int16_t kLinkListTypeId = 13;
constexpr int16_t kLinkPromptTypeId = 14;
constexpr int16_t kCarouselTypeId = 16;
constexpr int16_t kLinkPageTypeId = 50;

struct LinkItemRecord {
  std::string caption{};
  std::string link{};  // empty: no link
  bool flagged = false;  // shown where links cannot be opened
};

struct LinkListRecord {
  bool prompt = false;  // a link prompt (type 14) instead of a link list
  std::vector<std::string> paragraphs{};
  std::vector<LinkItemRecord> items{};
};

struct CarouselItemRecord {
  std::string key{};
  int picture = 0;  // name-table entry
  std::string title{};
  std::string text{};
  std::string link{};
};

struct CarouselRecord {
  std::string extraLink{};
  std::string currentKey{};
  std::vector<CarouselItemRecord> items{};
};

struct LinkPageRecord {
  int picture = 0;  // name-table entry
  std::vector<std::string> extraTexts{};
  std::vector<std::string> links{};  // the first for large screens, the second for small
  std::string upperText{};
  std::string lowerText{};
};

void writeLinkList(const LinkListRecord& list, DataWriter& data, BitWriter& bits);
void writeCarousel(const CarouselRecord& carousel, DataWriter& data);
void writeLinkPage(const LinkPageRecord& page, DataWriter& data);

// The first fault, empty when sound: at most 31 items (the flags are one word), links
// empty, web addresses or the bare names of pages the bundle ships ("help.html").
std::string validateLinkList(const LinkListRecord& list);
// At least one item; pictures inside the name table's `names` entries; links empty or
// web addresses.
std::string validateCarousel(const CarouselRecord& carousel, size_t names);
// A picture inside the name table's `names` entries; at least one link, every one a web
// address.
std::string validateLinkPage(const LinkPageRecord& page, size_t names);

}  // namespace ovix_bundle
