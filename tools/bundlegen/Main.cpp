// Writes the demo bundle into the folder given as the only argument.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/bundlegen/DemoBundle.h"

namespace {

using ovix_bundlegen::Content;

// The order fixes the name-table indices that code and data refer to: new parts go at
// the end.
const struct {
  const char* what;
  void (*add)(Content& content);
} kParts[] = {
    {"shader programs", &ovix_bundlegen::addPrograms},
    {"sounds and music", &ovix_bundlegen::addSounds},
    {"image atlas", &ovix_bundlegen::addImages},
    {"animation bank", &ovix_bundlegen::addAnimations},
    {"fonts", &ovix_bundlegen::addFonts},
    {"pictures", &ovix_bundlegen::addPictures},
    {"scene pictures", &ovix_bundlegen::addScenePictures},
    {"campaign map picture", &ovix_bundlegen::addCampaignPicture},
    {"game data", &ovix_bundlegen::addGameData},
    {"text table", &ovix_bundlegen::addTexts},
    {"help page", &ovix_bundlegen::addHelpPage},
};

const struct {
  const char* what;
  void (*write)(const Content& content);
} kLast[] = {
    {"sprite atlas", &ovix_bundlegen::writeAtlas},
    {"master data file", &ovix_bundlegen::writeMasterData},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <bundle folder>\n", argv[0]);
    return 2;
  }
  Content content(argv[1]);
  const char* what = "";
  try {
    for (const auto& part : kParts) {
      what = part.what;
      part.add(content);
    }
    for (const auto& last : kLast) {
      what = last.what;
      last.write(content);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bundlegen: %s: %s\n", what, e.what());
    return 1;
  }
  return 0;
}
