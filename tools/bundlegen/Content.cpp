/*
 * Writes files into the bundle folder while building the name table and the sheet records the
 * atlas is made from. addName and addSheet take entries through nextFree, which steps over the
 * indices listed in kPinnedNames and leaves them as "" so setPinnedName can fill each one exactly
 * once. writeAtlas writes only the sheets added so far, so it has to run after every addSheet.
 */
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {

Content::Content(std::string bundleFolder) : folder(std::move(bundleFolder)) {}

bool Content::isPinned(int index) const {
  for (const PinnedName& p : kPinnedNames) {
    if (p.index == index) return true;
  }
  return false;
}

// Searches from the end of the table for `count` consecutive unpinned entries, then pads with ""
// up to the first of them. For example, with 5 names, count 2 and entry 6 pinned: 5 fails because
// 6 is pinned, 6 fails, 7 succeeds, and the table is padded to 7 entries.
int Content::nextFree(int count) {
  auto free = [&](int first) {
    for (int i = first; i < first + count; ++i) {
      if (isPinned(i)) return false;
    }
    return true;
  };
  int first = static_cast<int>(names.size());
  while (!free(first)) ++first;
  names.resize(static_cast<size_t>(first));
  return first;
}

int Content::addName(const std::string& name) {
  const int index = nextFree(1);
  names.push_back(name);
  return index;
}

void Content::setPinnedName(int index, const std::string& name) {
  if (!isPinned(index))
    throw std::invalid_argument("name-table entry " + std::to_string(index) + " is not pinned");
  // An entry beyond the end grows the table, padding with "".
  if (index >= static_cast<int>(names.size())) names.resize(static_cast<size_t>(index) + 1);
  if (!names[index].empty())
    throw std::invalid_argument("name-table entry " + std::to_string(index) + " named twice");
  names[index] = name;
}

int nameIndex(const std::vector<std::string>& names, const std::string& file) {
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == file) return static_cast<int>(i);
  }
  throw std::invalid_argument("no name " + file + " in the name table");
}

void Content::addSheet(const std::string& name, const ovix_bundle::PackedSheet& sheet) {
  ovix_bundle::SheetRecord record;
  record.name = name;
  // The pages are named one after the other: the atlas finds page i at firstImage + i.
  record.firstImage = nextFree(static_cast<int>(sheet.pages.size()));
  for (size_t i = 0; i < sheet.pages.size(); ++i) {
    const std::string file = "images/" + name + "-" + std::to_string(i) + ".png";
    writeBundleFile(*this, file, ovix_bundle::encodePremultipliedPng(sheet.pages[i]));
    // Each page lands at firstImage + i, because the run reserved above holds no pinned entry.
    addName(file);
    record.pageSizes.emplace_back(sheet.pages[i].width, sheet.pages[i].height);
  }
  record.frames = sheet.frames;
  sheets.push_back(std::move(record));
}

void writeBundleFile(const Content& content, const std::string& relative,
                     const std::vector<uint8_t>& bytes) {
  const std::filesystem::path path = std::filesystem::path(content.folder) / relative;
  std::filesystem::create_directories(path.parent_path());
  ovix_bundle::writeFile(path.string(), bytes);
}

void writeAtlas(const Content& content) {
  // The engine opens it by its spriteSheetResourceName constant.
  ovix_bundle::writeResource(content.folder, "atlas",
                             ovix_bundle::writeSpriteSheetTable(content.sheets));
}

}  // namespace ovix_bundlegen
