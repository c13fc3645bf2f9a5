// The demo's campaign: the map picture, and at entry 93 the campaign screen over a map
// group holding the picture node, two labels and ten levels.
#include <iterator>
#include <string>
#include <vector>

#include "tools/bundle/Bitmap.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {

namespace {

constexpr int kCampaignScreenEntry = 93;

// What each level's card says, in the map's order: its land (the map's two regions and
// the board's colours: blue river, red hills, green woods), its opponent, and what a win
// gives. The opponent's leader shows it too, as its description. A bonus level takes a
// random board and the last two (the finals) pay no coin prize. The first level, won
// from the start, is the army's starting camp.
constexpr const char* kCampaignLevelTexts[] = {
    "Your army's starting camp at the ford on the river plain of the Low Fields, taken "
    "from a border patrol before the campaign began.",
    "The red hills of the Low Fields. A band of raw recruits, few and slow: your first "
    "real battle. Win: your fee back with a coin prize, and experience.",
    "The green woods of the Low Fields. A scout company that has fought once before. "
    "Win: your fee back with a coin prize, and experience.",
    "The bridge on the river plain, held by a garrison of trained soldiers. Win: your fee "
    "back with a coin prize, and experience.",
    "A bonus battle on a field chosen at random, against an army one level above yours. "
    "Free to enter, and a defeat costs nothing. Win: coins. Play it as often as you like.",
    "The green slopes below Iron Ridge, guarded by seasoned soldiers. Win: your fee back "
    "with a coin prize, and experience.",
    "The river crossing under Iron Ridge, where veterans wait. Spend your skill points "
    "first. Win: your fee back with a coin prize, and experience.",
    "The red cliffs of Iron Ridge, held by the ridge's hardened guard. Win: your fee back "
    "with a coin prize, and experience.",
    "Final battle: the green pass over Iron Ridge and the warlord's picked troops. Win: "
    "your fee back, a big score and experience; no coin prize.",
    "Final battle: the warlord's fortress by the river on Iron Ridge. Win: your fee back, "
    "a big score and experience; no coin prize.",
};
static_assert(std::size(kCampaignLevelTexts) == std::size(kCampaignLevels),
              "one card text per campaign level");
constexpr const char* kStartingCampName = "Starting Camp";

int32_t mapPixels(int v) { return v * kOne; }

ovix_bundle::SceneRef placeMark(int x, int y) {
  // The node's widget only gives the place: a transparent picture, never drawn.
  return ovix_bundle::SceneRef::inlined(ovix_bundle::WidgetRecord{
      .typeId = ovix_bundle::kImageWidgetTypeId, .x = mapPixels(x), .y = mapPixels(y),
      .colour = 0, .id = kImageWhite});
}

}  // namespace

void addCampaignPicture(Content& content) {
  ovix_bundle::Bitmap map(kCampaignMapWidth, kCampaignMapHeight);
  for (int ty = 0; ty * kCampaignMapTile < kCampaignMapHeight; ++ty) {
    for (int tx = 0; tx * kCampaignMapTile < kCampaignMapWidth; ++tx) {
      map.fill(tx * kCampaignMapTile, ty * kCampaignMapTile, kCampaignMapTile, kCampaignMapTile,
               kCampaignMapColours[(tx + ty) % 2]);
    }
  }
  writeBundleFile(content, kCampaignMapPicture, ovix_bundle::encodePremultipliedPng(map));
  content.addName(kCampaignMapPicture);
}

void addCampaign(ovix_bundle::GameTable& table, const std::vector<std::string>& names) {
  using ovix_bundle::NamedNodeRecord;
  using ovix_bundle::SceneRef;
  std::vector<SceneRef> members;
  members.push_back(SceneRef::to(table.allocate(
      NamedNodeRecord{.name = "campaign.map",
                      .child = SceneRef::inlined(ovix_bundle::WidgetRecord{
                          .typeId = ovix_bundle::kResourceWidgetTypeId,
                          .id = nameIndex(names, kCampaignMapPicture)})},
      "campaign map picture")));
  for (const CampaignLabel& label : kCampaignLabels) {
    members.push_back(SceneRef::to(table.allocate(
        NamedNodeRecord{.typeId = ovix_bundle::kTaggedNodeTypeId,
                        .name = label.name,
                        .child = placeMark(label.x, label.y)},
        std::string("campaign label ") + label.name)));
  }
  int i = 0;
  for (const CampaignLevel& level : kCampaignLevels) {
    const std::string name = i == 0 ? std::string(kStartingCampName) : "Level " + std::to_string(i);
    NamedNodeRecord node{.typeId = ovix_bundle::kTaggedTextNodeTypeId,
                         .name = name,
                         .child = placeMark(level.x, level.y),
                         .firstValue = level.number,
                         .secondValue = level.cost,
                         .byteValue = level.board,
                         .text = kCampaignLevelTexts[i]};
    ++i;
    if (level.hint) node.extra = kBeginnersHintEntry;
    members.push_back(SceneRef::to(table.allocate(node, "campaign " + name)));
  }
  const int group = table.allocate(
      ovix_bundle::NamedGroupRecord{.name = "campaign.levels", .members = members}, "campaign map");
  table.place(kCampaignScreenEntry,
              ovix_bundle::CampaignScreenRecord{.background = kCampaignBackgroundPicture,
                                                .map = group},
              "campaign map screen");
}

}  // namespace ovix_bundlegen
