// The demo bundle's master data file.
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

// Resource names that code and data address by index; entries named by number stay at
// their numbers, and gaps get the empty name.
const char* const kNames[] = {
    "data",  // 0: this file
    "music/theme.ogg",   // 1: the music track
    "sounds/click.ogg",  // 2: sound effects
    "sounds/hit.ogg",
    "sounds/blast.ogg",
    "sounds/chime.ogg",
};

}  // namespace

void writeMasterData(const std::string& folder) {
  ovix_bundle::MasterData data;
  data.headers = {"ovix demo data", "ovix-demo", "1", "linux"};
  data.profiles.assign(std::begin(kProfiles), std::end(kProfiles));
  data.names.assign(std::begin(kNames), std::end(kNames));
  ovix_bundle::writeResource(folder, kResourceName, ovix_bundle::writeMasterDataFile(data));
}

}  // namespace ovix_bundlegen
