// The demo bundle's master data file.
#include <stdexcept>
#include <string>

#include "tools/bundle/MasterDataFile.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// The engine opens it by its dataFileName constant.
constexpr char kResourceName[] = "data";

// In priority order: most specific first. Dense small screens render at about 163 dpi,
// dense tablets at about 132 dpi, everything else at its own resolution, never beyond
// 1920 x 1200; the render size keeps at least 960 x 540 where the screen has it, so the
// virtual screen (960 wide) is never magnified from a smaller picture.
const ovix_bundle::ScreenProfile kProfiles[] = {
    {0, 0, 300, 163, 960, 540, 1920, 1080},
    {0, 0, 200, 132, 960, 540, 2048, 1536},
    {0, 0, 0, 0, 960, 540, 1920, 1200},
};

}  // namespace

void writeMasterData(const Content& content) {
  for (const PinnedName& p : kPinnedNames) {
    if (p.index >= static_cast<int>(content.names.size()) || content.names[p.index].empty()) {
      throw std::invalid_argument("name-table entry " + std::to_string(p.index) + " (" + p.what +
                                  ") names nothing");
    }
  }
  ovix_bundle::MasterData data;
  data.headers = {"ovix demo data", "ovix-demo", "1", "linux"};
  data.profiles.assign(std::begin(kProfiles), std::end(kProfiles));
  data.names = content.names;
  ovix_bundle::writeResource(content.folder, kResourceName, ovix_bundle::writeMasterDataFile(data));
}

}  // namespace ovix_bundlegen
