/*
 * Builds campaign screens over maps made in memory and moves their progress to and from byte
 * lists. SetUp saves the render size before the base set-up and the virtual size after it, then
 * fixes the virtual size; TearDown clears the screen and restores both, in reverse order.
 * makeCampaign sets the map before loading progress.
 */
#include "tests/game/frontend/CampaignFixture.h"

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/NamedNode.h"

namespace ovix_test {

std::vector<LevelSpec> diagonalLevels(int n) {
  std::vector<LevelSpec> levels;
  // Level i sits at (100 + 100i, 100 + 100i) with cost 10; level 2, for example, is at (300, 300).
  for (int i = 0; i < n; ++i) levels.push_back({i, 10, 100 + 100 * i, 100 + 100 * i});
  return levels;
}

ovix_DataBuffer__ref readerOf(const Bytes& bytes) {
  ovix_DataBuffer__ref reader = make<ovix_DataBuffer>(0);
  // Reads the whole list, from offset 0 to its size.
  reader->wrap(byteArrayOf(bytes), 0, static_cast<jint>(bytes.size()));
  return reader;
}

Bytes savedBlock(const game_CampaignScreen__ref& campaign) {
  ovix_DataBuffer__ref writer = make<ovix_DataBuffer>(1024);
  campaign->saveProgress(writer);
  // Only the bytes up to the writer's position are copied, so the unused rest of the 1024-byte
  // buffer is left out.
  return bytesOf(writer->getBuffer(), 0, writer->getPosition());
}

void CampaignTest::SetUp() {
  savedRenderWidth_ = ovix_System::renderWidth;
  savedRenderHeight_ = ovix_System::renderHeight;
  RecordingRendererTest::SetUp();
  savedWidth_ = ovix_Display::virtualWidth;
  savedHeight_ = ovix_Display::virtualHeight;
  ovix_Display::virtualWidth = kScreenWidth;
  ovix_Display::virtualHeight = kScreenHeight;
}

void CampaignTest::TearDown() {
  // The fixture's reference and the static instance are both cleared, so no screen outlives the
  // test.
  campaign = nullptr;
  game_CampaignScreen::instance = nullptr;
  ovix_Display::virtualWidth = savedWidth_;
  ovix_Display::virtualHeight = savedHeight_;
  RecordingRendererTest::TearDown();
  // A render size left behind would be taken by the next headless game as its own.
  ovix_System::renderWidth = savedRenderWidth_;
  ovix_System::renderHeight = savedRenderHeight_;
}

game_CampaignScreen__ref CampaignTest::makeCampaign(const std::vector<LevelSpec>& levels) {
  auto group = make<game_NamedGroup>();
  // One member more than there are levels: slot 0 holds a bare named node, and level i goes in
  // slot i + 1.
  group->members = make<ovix_Loadable__array>(static_cast<jint>(levels.size()) + 1);
  group->members->data[0] = make<game_NamedNode>();
  for (size_t i = 0; i < levels.size(); ++i) {
    auto level = make<game_TaggedTextNode>();
    level->firstValue = levels[i].number;
    level->secondValue = levels[i].cost;
    level->extra = levels[i].pages;
    auto where = make<game_ImageWidget>();
    where->setPosition(levels[i].x << 16, levels[i].y << 16);
    level->child = where;
    group->members->data[i + 1] = level;
  }
  campaign = make<game_CampaignScreen>();
  game_CampaignScreen::instance = campaign;
  campaign->map = group;
  // A null reader gives a new player's progress over this map.
  campaign->loadProgress(nullptr, game_CampaignScreen::kItemVersion);
  return campaign;
}

}  // namespace ovix_test
