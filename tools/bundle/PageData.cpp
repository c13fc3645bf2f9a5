/*
 * Writes page lists, page styles, page elements and slideshows in the order their readers consume
 * fields. Writers that take the ObjectTableWriter put presence bits for optional fields into its
 * bit stream. They write references through ref, which range-checks them. The other writers write
 * only into a DataWriter.
 */
#include "tools/bundle/PageData.h"

#include <stdexcept>

#include "tools/bundle/GameRecords.h"

namespace ovix_bundle {

void writePageList(const PageListRecord& list, ObjectTableWriter& table) {
  DataWriter& data = table.data();
  // The presence bit is written whether or not there is an achievement; the byte follows in the
  // data only when the bit is set.
  table.bits().bit(list.achievement.has_value());
  if (list.achievement) data.i8(signedByteField(*list.achievement, "achievement outside a byte"));
  data.i16(shortCount(list.pages.size(), "more pages than a short counts"));
  for (const PageRecord& page : list.pages) {
    // Each page is written inline in the list's record: its style and its elements are table
    // references, not records of their own.
    table.ref(page.style);
    data.i16(shortCount(page.elements.size(), "more elements than a short counts"));
    for (int element : page.elements) table.ref(element);
  }
}

void writePageStyle(const PageStyleRecord& style, DataWriter& data) {
  data.i16(signedShortField(style.font1, "font 1 outside a short"));
  data.i32(static_cast<int32_t>(style.colour1));
  data.i16(signedShortField(style.spacing1, "spacing 1 outside a short"));
  data.i16(signedShortField(style.font2, "font 2 outside a short"));
  data.i32(static_cast<int32_t>(style.colour2));
  data.i16(signedShortField(style.spacing2, "spacing 2 outside a short"));
  data.i16(signedShortField(style.spacerSpacing, "spacer spacing outside a short"));
}

void writePageElement(const PageElementRecord& element, DataWriter& data) {
  switch (element.kind) {
    // Both text kinds store only the string; the type id alone selects the font set.
    case kPageText2TypeId:
    case kPageText1TypeId:
      data.string(element.text);
      break;
    case kPageImageTypeId:
      data.i16(signedShortField(element.image, "image number outside a short"));
      break;
    // Nothing follows for a spacer: the kind alone makes up the record.
    case kPageSpacerTypeId:
      break;
    default:
      throw std::invalid_argument("page record: element kind " + std::to_string(element.kind) +
                                  " outside 22-25");
  }
}

void writeSlideshow(const SlideshowRecord& slideshow, ObjectTableWriter& table) {
  table.bits().bit(slideshow.background.has_value());
  // As with the page list's achievement, the colour follows in the data only when its presence bit
  // is set.
  if (slideshow.background) table.data().i32(static_cast<int32_t>(*slideshow.background));
  std::vector<int16_t> ids;
  for (int picture : slideshow.pictures) {
    ids.push_back(static_cast<int16_t>(signedShortField(picture, "picture outside a short")));
  }
  // Each picture is range-checked and narrowed to 16 bits, and all of them are written as one
  // short array.
  table.data().shortArray(ids);
}

}  // namespace ovix_bundle
