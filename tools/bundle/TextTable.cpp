/*
 * Builds a text table's bytes: the group count, one string-count byte per group, then every
 * group's strings in order, all through DataWriter; the raw overrides replace the counts or
 * shorten the result.
 */
#include "tools/bundle/TextTable.h"

#include <stdexcept>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {

std::vector<uint8_t> writeTextTable(const TextGroups& groups, const TextTableRaw& raw) {
  DataWriter out;
  out.i16(raw.groupCount.value_or(static_cast<int16_t>(groups.size())));
  if (raw.counts) {
    // Raw counts are written as given, without the 255 check, while the strings still come from
    // the groups.
    for (uint8_t k : *raw.counts) out.u8(k);
  } else {
    for (const auto& group : groups) {
      if (group.size() > 255) throw std::invalid_argument("a text group holds at most 255 strings");
      out.u8(static_cast<uint32_t>(group.size()));
    }
  }
  for (const auto& group : groups) {
    for (const std::string& s : group) out.string(s);
  }
  std::vector<uint8_t> bytes = out.take();
  // A cut only shortens: a cutAt at or beyond the content's size leaves every byte.
  if (raw.cutAt && *raw.cutAt < bytes.size()) bytes.resize(*raw.cutAt);
  return bytes;
}

}  // namespace ovix_bundle
