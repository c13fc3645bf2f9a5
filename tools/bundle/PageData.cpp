#include "tools/bundle/PageData.h"

#include <stdexcept>

namespace ovix_bundle {
namespace {

int checked(int v, int low, int high, const char* what) {
  if (v < low || v > high) throw std::invalid_argument(std::string("page record: ") + what);
  return v;
}

int signedShort(int v, const char* what) { return checked(v, -32768, 32767, what); }

int count(size_t n, const char* what) {
  if (n > 0x7FFF) throw std::invalid_argument(std::string("page record: ") + what);
  return static_cast<int>(n);
}

}  // namespace

void writePageList(const PageListRecord& list, ObjectTableWriter& table) {
  DataWriter& data = table.data();
  table.bits().bit(list.achievement.has_value());
  if (list.achievement) data.i8(checked(*list.achievement, -128, 127, "achievement outside a byte"));
  data.i16(count(list.pages.size(), "more pages than a short counts"));
  for (const PageRecord& page : list.pages) {
    table.ref(page.style);
    data.i16(count(page.elements.size(), "more elements than a short counts"));
    for (int element : page.elements) table.ref(element);
  }
}

void writePageStyle(const PageStyleRecord& style, DataWriter& data) {
  data.i16(signedShort(style.font1, "font 1 outside a short"));
  data.i32(static_cast<int32_t>(style.colour1));
  data.i16(signedShort(style.spacing1, "spacing 1 outside a short"));
  data.i16(signedShort(style.font2, "font 2 outside a short"));
  data.i32(static_cast<int32_t>(style.colour2));
  data.i16(signedShort(style.spacing2, "spacing 2 outside a short"));
  data.i16(signedShort(style.spacerSpacing, "spacer spacing outside a short"));
}

void writePageElement(const PageElementRecord& element, DataWriter& data) {
  switch (element.kind) {
    case kPageText2TypeId:
    case kPageText1TypeId:
      data.string(element.text);
      break;
    case kPageImageTypeId:
      data.i16(signedShort(element.image, "image number outside a short"));
      break;
    case kPageSpacerTypeId:
      break;
    default:
      throw std::invalid_argument("page record: element kind " + std::to_string(element.kind) +
                                  " outside 22-25");
  }
}

void writeSlideshow(const SlideshowRecord& slideshow, ObjectTableWriter& table) {
  table.bits().bit(slideshow.background.has_value());
  if (slideshow.background) table.data().i32(static_cast<int32_t>(*slideshow.background));
  std::vector<int16_t> ids;
  for (int picture : slideshow.pictures) {
    ids.push_back(static_cast<int16_t>(signedShort(picture, "picture outside a short")));
  }
  table.data().shortArray(ids);
}

}  // namespace ovix_bundle
