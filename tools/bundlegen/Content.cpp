#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {

int Content::addName(const std::string& name) {
  names.push_back(name);
  return static_cast<int>(names.size() - 1);
}

void Content::addSheet(const std::string& name, const ovix_bundle::PackedSheet& sheet) {
  ovix_bundle::SheetRecord record;
  record.name = name;
  record.firstImage = static_cast<int>(names.size());
  for (size_t i = 0; i < sheet.pages.size(); ++i) {
    const std::string file = "images/" + name + "-" + std::to_string(i) + ".png";
    writeBundleFile(*this, file, ovix_bundle::encodePremultipliedPng(sheet.pages[i]));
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
