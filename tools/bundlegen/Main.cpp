// Writes the demo bundle into the folder given as the only argument.
#include <cstdio>
#include <exception>
#include <string>

#include "tools/bundlegen/DemoBundle.h"

namespace {

const struct {
  const char* what;
  void (*write)(const std::string& folder);
} kParts[] = {
    {"master data file", &ovix_bundlegen::writeMasterData},
    {"shader programs", &ovix_bundlegen::writePrograms},
    {"sounds and music", &ovix_bundlegen::writeSounds},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <bundle folder>\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  for (const auto& part : kParts) {
    try {
      part.write(folder);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "bundlegen: %s: %s\n", part.what, e.what());
      return 1;
    }
  }
  return 0;
}
