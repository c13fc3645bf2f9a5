/*
 * Serialises the menu screens into the shared data stream in the field order their readers
 * consume, and checks their content separately. The writers throw only for values that cannot be
 * encoded, such as counts above 32767 or pictures beyond 16 bits. The validators return the first
 * content fault as text, or an empty string when none is found. Link-list item flags go to the bit
 * stream, not the data stream.
 */
#include "tools/bundle/MenuScreenData.h"

#include <stdexcept>
#include <string_view>

namespace ovix_bundle {

namespace {

// 0x7FFF is the largest signed 16-bit count; a larger size would read back as a negative number.
void writeMenuCount(size_t n, DataWriter& data) {
  if (n > 0x7FFF) throw std::invalid_argument("more items than a count holds");
  data.i16(static_cast<int32_t>(n));
}

bool isMenuWebAddress(const std::string& link) {
  auto startsWith = [&](const char* prefix) { return link.rfind(prefix, 0) == 0; };
  return (startsWith("http://") && link.size() > 7) || (startsWith("https://") && link.size() > 8);
}

// The name of a page the bundle ships, as the engine's link list takes it: letters,
// digits, '-' and '_', then ".html", at most 64 characters in all.
bool isMenuBundlePage(const std::string& link) {
  constexpr std::string_view kSuffix = ".html";
  // The name part must not be empty, so ".html" alone (5 characters) fails, while "a.html" (6
  // characters) passes.
  if (link.size() <= kSuffix.size() || link.size() > 64 || !link.ends_with(kSuffix)) return false;
  for (size_t i = 0; i < link.size() - kSuffix.size(); ++i) {
    const char c = link[i];
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!allowed) return false;
  }
  return true;
}

}  // namespace

void writeLinkList(const LinkListRecord& list, DataWriter& data, BitWriter& bits) {
  data.stringArray(list.paragraphs);
  writeMenuCount(list.items.size(), data);
  for (const LinkItemRecord& item : list.items) {
    data.string(item.caption);
    data.string(item.link);
  }
  // The flags are written in a second pass, one bit per item in item order, after every caption
  // and link has gone to the data stream.
  for (const LinkItemRecord& item : list.items) bits.bit(item.flagged);
}

void writeCarousel(const CarouselRecord& carousel, DataWriter& data) {
  data.string(carousel.extraLink);
  data.string(carousel.currentKey);
  writeMenuCount(carousel.items.size(), data);
  for (const CarouselItemRecord& item : carousel.items) {
    data.string(item.key);
    // The field is an int, so its range is checked before it is narrowed to 16 bits.
    // validateCarousel separately requires it to index the name table.
    if (item.picture < -0x8000 || item.picture > 0x7FFF) {
      throw std::invalid_argument("a picture number beyond 16 bits");
    }
    data.i16(item.picture);
    data.string(item.title);
    data.string(item.text);
    data.string(item.link);
  }
}

void writeLinkPage(const LinkPageRecord& page, DataWriter& data) {
  if (page.picture < -0x8000 || page.picture > 0x7FFF) {
    throw std::invalid_argument("a picture number beyond 16 bits");
  }
  data.i16(page.picture);
  data.stringArray(page.extraTexts);
  data.stringArray(page.links);
  data.string(page.upperText);
  data.string(page.lowerText);
}

std::string validateLinkList(const LinkListRecord& list) {
  if (list.items.size() > 31) return "a link list of more than 31 items";
  for (size_t i = 0; i < list.items.size(); ++i) {
    const std::string& link = list.items[i].link;
    // An empty link passes; otherwise the link must be a web address or a bundle page name such as
    // "help.html".
    if (!link.empty() && !isMenuWebAddress(link) && !isMenuBundlePage(link)) {
      return "link list item " + std::to_string(i) + ": neither a web address nor a page: " + link;
    }
  }
  return "";
}

std::string validateCarousel(const CarouselRecord& carousel, size_t names) {
  if (carousel.items.empty()) return "a carousel without items";
  for (size_t i = 0; i < carousel.items.size(); ++i) {
    const CarouselItemRecord& item = carousel.items[i];
    // The caller supplies the name-table size, so picture 5 fails when names is 5.
    if (item.picture < 0 || static_cast<size_t>(item.picture) >= names) {
      return "carousel item " + std::to_string(i) + ": picture " + std::to_string(item.picture) +
             " outside the name table";
    }
    if (!item.link.empty() && !isMenuWebAddress(item.link)) {
      return "carousel item " + std::to_string(i) + ": not a web address: " + item.link;
    }
  }
  return "";
}

std::string validateLinkPage(const LinkPageRecord& page, size_t names) {
  if (page.picture < 0 || static_cast<size_t>(page.picture) >= names) {
    return "link page: picture " + std::to_string(page.picture) + " outside the name table";
  }
  if (page.links.empty()) return "a link page without links";
  for (size_t i = 0; i < page.links.size(); ++i) {
    // Unlike carousel and link-list links, page links may be neither empty nor page names.
    if (!isMenuWebAddress(page.links[i])) {
      return "link page link " + std::to_string(i) + ": not a web address: " + page.links[i];
    }
  }
  return "";
}

}  // namespace ovix_bundle
