// The game data: the object table the game loads in one of its loading steps. For now it
// holds the font-set table, through which screens ask for fonts by key.
#include "tools/bundle/FontTable.h"
#include "tools/bundle/ObjectTable.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

// The name the engine opens by its text constant.
constexpr const char* kGameDataName = "game";

}  // namespace

void addGameData(Content& content) {
  ovix_bundle::ObjectTableWriter table;
  const int fontSetTable = table.add(ovix_bundle::kFontSetTableTypeId);
  table.beginRecord(fontSetTable);
  ovix_bundle::writeFontSetTable(table.data(), fontSets());
  ovix_bundle::writeResource(content.folder, kGameDataName, table.finish());
}

}  // namespace ovix_bundlegen
