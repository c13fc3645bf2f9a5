// The campaign map as a player meets it, on the headless host with real GLES: from the
// main menu through the play menu to the map, its introduction paged through, a level
// selected, the map dragged, zoomed by a double tap and pinched, and back; then a later
// start over a record with three levels completed, and one after a start paid with the
// last coins. Bounded in frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/core/Display.h"
#include "engine/ui/Container.h"
#include "engine/ui/Widget.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/FP.h"
#include "engine/graphics/RectFP.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/scene/SpriteBatch.h"
#include "game/core/data/Constants.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/InfoBox.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PanelText.h"
#include "game/frontend/PlayMenuScreen.h"
#include "platform/linux/GameView.h"
#include "runtime/Natives.h"
#include "engine/online/GameCenterService.h"
#include "tests/game/frontend/CampaignFixture.h"
#include "tests/game/frontend/CampaignWalk.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/TempDir.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

using ovix_bundlegen::kCampaignLevels;

class CampaignJourneyTest : public testing::Test {
 protected:
  // Boots a new host over the folder to the main menu and opens the map through the
  // play menu's entry 3.
  game_CampaignScreen__ref openMap(GameHost& game) {
    if (!game.bootToMainMenu()) return nullptr;
    auto main = game.current<game_MainMenuScreen>();
    game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
    if (!game.settleOn<game_PlayMenuScreen>()) return nullptr;
    auto menu = game.current<game_PlayMenuScreen>();
    game.tap(GameHost::childWithId(menu->entryList, game_PlayMenuScreen::kDataScreen));
    if (!game.settleOn<game_CampaignScreen>()) return nullptr;
    return game.current<game_CampaignScreen>();
  }
  // A level's place on the screen now.
  static std::pair<jint, jint> onScreen(const game_CampaignScreen& c, jint level) {
    return {ovix_FP::mul(c.levelX->data[level] - c.scrollX, c.zoom) >> 16,
            ovix_FP::mul(c.levelY->data[level] - c.scrollY, c.zoom) >> 16};
  }
  // A new player's introduction, tapped away.
  static void pageThroughIntroduction(GameHost& game, const game_CampaignScreen& map) {
    for (int page = 0; page < 5 && map.infoPopup->active; ++page) {
      game.host.tap(480, 300);
      game.frames(10);
    }
    ASSERT_FALSE(map.infoPopup->active);
  }
  // A finger held down (value 1) or lifted (0) at a point of the virtual screen.
  static void finger(GameHost& game, uint64_t id, jint vx, jint vy, int value) {
    const float scale = static_cast<float>(ovix_platform::GameView::facts.renderWidth) /
                        static_cast<float>(ovix_Display::virtualWidth) /
                        ovix_platform::GameView::facts.contentScale;
    game.host.touch(id, static_cast<float>(vx) * scale, static_cast<float>(vy) * scale, value);
  }

  TempDir documents;
};

TEST_F(CampaignJourneyTest, FromThePlayMenuOverTheMapAndBack) {
  {
    // The first start, answered; then the record holds flag 4 clear, so that "Play"
    // opens the play menu rather than a battle.
    GameHost first(documents.path());
    ASSERT_TRUE(first.bootToMainMenu());
    first.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    ASSERT_TRUE(first.app()->saveSettings());
  }
  GameHost game(documents.path());
  game_CampaignScreen__ref map = openMap(game);
  ASSERT_TRUE(map);

  // The introduction: three pages, each tap turns one; the map takes no touch meanwhile.
  ASSERT_TRUE(map->infoPopup->active);
  game.frames(1);  // one that draws its picture
  game.screenshot("campaign-introduction");
  for (int page = 0; page < 3 && map->infoPopup->active; ++page) {
    game.host.tap(480, 300);
    game.frames(10);
  }
  EXPECT_FALSE(map->infoPopup->active);
  EXPECT_EQ(map->hotspots->indexOf(game_CampaignScreen::kHotPopup), -1);
  EXPECT_EQ(map->selected, 1) << "a new player's first level";
  EXPECT_EQ(map->zoom, game_CampaignScreen::kOne);

  game.frames(5);
  game.screenshot("campaign-map");
  const auto [x0, y0] = onScreen(*map, 0);
  EXPECT_TRUE(near(game.at(x0, y0), rgbaOf(ovix_bundlegen::kDoneMarkerPicture.centre), 3))
      << "level 0 is done: " << toString(game.at(x0, y0));
  const auto [x1, y1] = onScreen(*map, 1);
  EXPECT_TRUE(near(game.at(x1, y1), rgbaOf(0xFFFFFA00), 3)) << "level 1 at the player's level";
  const auto [x2, y2] = onScreen(*map, 2);
  EXPECT_TRUE(near(game.at(x2, y2), rgbaOf(0xFFFFFA00), 3)) << "level 2 at the player's level";
  const auto [beyondX, beyondY] = onScreen(*map, 3);
  EXPECT_TRUE(near(game.at(beyondX, beyondY), rgbaOf(0xFF000060), 3)) << "level 3 beyond the cap: " << toString(game.at(beyondX, beyondY));
  const jint hudLeft = map->screenWidth - ovix_bundlegen::kHudWidth - 30;
  EXPECT_TRUE(near(game.at(hudLeft + 5, ovix_bundlegen::kHudHeight - 6),
                   rgbaOf(ovix_bundlegen::kHudColour), 3))
      << "the HUD at the top right";
  EXPECT_TRUE(near(game.at(25 + 200, 10 + 6), rgbaOf(ovix_bundlegen::kXpPanelPicture.centre), 3))
      << "the XP panel at (25, 10)";
  // The back arrow at the bottom left, the magnifier with its plus at the bottom right.
  const jint w = map->screenWidth, h = map->screenHeight;
  const ovix_bundlegen::NamedPicture& back = ovix_bundlegen::kMapBackPicture;
  const ovix_bundlegen::NamedPicture& zoomIn = ovix_bundlegen::kZoomInPicture;
  EXPECT_EQ(game.glyphFault(20, h - 20 - back.height, back), "") << "the back arrow";
  EXPECT_EQ(game.glyphFault(w - 20 - zoomIn.width, h - 20 - zoomIn.height, zoomIn), "")
      << "the zoom's magnifier";
  // The start button's pictures keep inside their place in the HUD, centred on it (the
  // bounds come in one shared rectangle: read before the next).
  const jint halfWidth = map->hudAnimation->getPartBounds(0, 3)->getWidth() / 2;
  const jint halfHeight = map->hudAnimation->getPartBounds(0, 3)->getHeight() / 2;
  for (jint id : {game_CampaignScreen::kAnimationStartIdle, game_CampaignScreen::kAnimationStartReady}) {
    SCOPED_TRACE(id);
    ovix_RectFP__ref shown = ovix_Animation::get(id)->getFrameBounds(0);
    EXPECT_GE(shown->left, -halfWidth);
    EXPECT_LE(shown->right, halfWidth);
    EXPECT_GE(shown->top, -halfHeight);
    EXPECT_LE(shown->bottom, halfHeight);
  }

  // A tap on another level selects it, and one back on level 1 too.
  const auto [x3, y3] = onScreen(*map, 3);
  game.host.tap(x3, y3);
  EXPECT_EQ(map->selected, 3);
  game.frames(12);
  game.host.tap(x1 + 5, y1 - 5);
  EXPECT_EQ(map->selected, 1);
  EXPECT_TRUE(map->infoBoxVisible);
  game.frames(12);
  game.screenshot("campaign-selected");
  // The level can be started: the start button shows the prompt to go, light words on
  // a dark plate.
  ASSERT_TRUE(map->selectedPlayable);
  const jint bx = map->startButtonX, by = map->startButtonY;
  EXPECT_TRUE(near(game.at(bx, by - 11), rgbaOf(ovix_bundlegen::kPromptPlateColour), 3))
      << "the plate: " << toString(game.at(bx, by - 11));
  // The arrow after the words blinks in a 16-frame cycle: the most lit over one cycle
  // counts both.
  int lit = 0;
  for (int frame = 0; frame < 16; ++frame) {
    lit = std::max(lit, game.pixelsNear(ovix_bundlegen::kButtonLitColour, 40, bx - 34, by - 9,
                                        bx + 34, by + 9));
    game.frames(1);
  }
  EXPECT_GT(lit, 40) << "the words and the arrow";

  // A drag to the left scrolls the map to the right.
  const jint before = map->scrollX;
  finger(game, 101, 500, 450, 1);
  game.frames(1);
  finger(game, 101, 480, 450, 1);
  game.frames(1);
  finger(game, 101, 440, 450, 1);
  game.frames(1);
  finger(game, 101, 440, 450, 0);
  game.frames(12);
  EXPECT_GT(map->scrollX, before + (40 << 16) - 1);
  EXPECT_EQ(map->state, game_CampaignScreen::kIdle);

  // A double tap zooms to 2.5 around the tapped point, and back.
  game.frames(12);
  game.host.tap(700, 420);
  game.host.tap(700, 420);
  EXPECT_EQ(map->state, game_CampaignScreen::kZooming);
  game.frames(12);
  EXPECT_EQ(map->zoom, game_CampaignScreen::kMaxZoom);
  game.screenshot("campaign-zoomed");
  const ovix_bundlegen::NamedPicture& zoomOut = ovix_bundlegen::kZoomOutPicture;
  EXPECT_EQ(game.glyphFault(w - 20 - zoomOut.width, h - 20 - zoomOut.height, zoomOut), "")
      << "the magnifier with its minus at the largest zoom";
  game.frames(12);
  game.host.tap(700, 420);
  game.host.tap(700, 420);
  game.frames(12);
  EXPECT_EQ(map->zoom, game_CampaignScreen::kOne);

  // Two fingers spread to twice their distance: 1.5, around their centre.
  game.frames(12);
  const jint centreMapX = map->scrollX + (480 << 16);
  finger(game, 201, 380, 300, 1);
  finger(game, 202, 580, 300, 1);
  game.frames(1);
  EXPECT_TRUE(map->pinchActive);
  finger(game, 201, 280, 300, 1);
  finger(game, 202, 680, 300, 1);
  game.frames(1);
  EXPECT_NEAR(map->zoom, 0x18000, 0x400);
  EXPECT_NEAR(map->scrollX + ovix_FP::div(480 << 16, map->zoom), centreMapX, 2 << 16);
  finger(game, 201, 280, 300, 0);
  finger(game, 202, 680, 300, 0);
  game.frames(2);
  EXPECT_FALSE(map->pinchActive);
  EXPECT_EQ(map->state, game_CampaignScreen::kIdle);

  // Back, at the bottom left, to the play menu.
  game.frames(12);
  game.host.tap(40, map->screenHeight - 40);
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

TEST_F(CampaignJourneyTest, ALaterStartShowsTheCompletedLevels) {
  {
    GameHost first(documents.path());
    ASSERT_TRUE(first.bootToMainMenu());
    first.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
    // Levels 0, 2 and 1 completed, in that order.
    game_CampaignScreen__ref campaign = game_CampaignScreen::instance;
    ASSERT_TRUE(campaign);
    campaign->completionOrder->data[0] = 1;
    campaign->completionOrder->data[2] = 2;
    campaign->completionOrder->data[1] = 3;
    ASSERT_TRUE(first.app()->saveSettings());
  }
  GameHost game(documents.path());
  game_CampaignScreen__ref map = openMap(game);
  ASSERT_TRUE(map);
  EXPECT_FALSE(map->infoPopup->active) << "no introduction past the first level";
  EXPECT_EQ(map->completedCount, 3);
  EXPECT_EQ(map->selected, 1) << "the most recent";
  EXPECT_EQ(map->doneMarkers->getCount(), 3);
  game.frames(5);
  game.screenshot("campaign-three-done");
  for (jint level : {0, 1, 2}) {
    const auto [x, y] = onScreen(*map, level);
    EXPECT_TRUE(near(game.at(x, y), rgbaOf(ovix_bundlegen::kDoneMarkerPicture.centre), 3))
        << "level " << level << ": " << toString(game.at(x, y));
  }
  static_assert(std::size(kCampaignLevels) == 10);
}

// Every level's card says its own battle, and stays whole on the screen wherever the
// map has brought its marker: beside it on the right, on its left near the right edge,
// pushed down from the top and up from the bottom.
TEST_F(CampaignJourneyTest, EachLevelsCardTellsItsBattleAndStaysWholeOnTheScreen) {
  GameHost game(documents.path());
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  pageThroughIntroduction(game, *map);
  std::set<std::string> texts;
  for (jint i = 0; i < map->levelCount(); ++i) {
    const std::string text = javaStringToPlatformString(map->levels->data[i]->text);
    EXPECT_TRUE(texts.insert(text).second) << "level " << i << " repeats a card: " << text;
  }

  const jint w = map->screenWidth, h = map->screenHeight;
  const struct {
    const char* what;
    jint markerX, markerY;  // where the scroll brings the marker
    bool leftOfMarker;
  } cases[] = {
      {"near the right edge", w - 60, h / 2, true},
      {"near the left edge", 60, h / 2, false},
      {"near the top", w / 2, 40, false},
      {"near the bottom", w / 2, h - 110, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The first level with a marker that the player can scroll there.
    jint level = -1;
    for (jint i = 0; i < map->levelCount() && level < 0; ++i) {
      if (map->levels->data[i]->slotValue == game_CampaignScreen::kFinal) continue;
      const jint sx = map->levelX->data[i] - (c.markerX << 16);
      const jint sy = map->levelY->data[i] - (c.markerY << 16);
      if (sx == map->clampScrollX(sx) && sy == map->clampScrollY(sy)) level = i;
    }
    ASSERT_GE(level, 0);
    map->scrollX = map->levelX->data[level] - (c.markerX << 16);
    map->scrollY = map->levelY->data[level] - (c.markerY << 16);
    map->applyTransform();
    game.frames(12);  // past a double tap
    game.host.tap(c.markerX, c.markerY);
    ASSERT_EQ(map->selected, level);
    ASSERT_TRUE(map->infoBoxVisible);
    game.frames(2);
    if (c.leftOfMarker) game.screenshot("campaign-card-right-edge");
    jint x = 0, y = 0;
    map->infoBoxPlace(x, y);
    const game_InfoBox& card = *map->infoBox;
    EXPECT_GE(x, 0);
    EXPECT_LE(x + card.width, w);
    EXPECT_GE(y, 0);
    EXPECT_LE(y + card.getHeight(), h);
    // The rule under the title is drawn at both ends of the card (the picture is the
    // virtual screen scaled down, so each end is looked for in a small box).
    const jint ruleY = y + game_PanelText::height(card.titleText) + 14;
    EXPECT_GE(game.pixelsNear(game_InfoBox::kTitleColour, 40, x + 1, ruleY - 1, x + 11, ruleY + 2), 4)
        << "its left end";
    EXPECT_GE(game.pixelsNear(game_InfoBox::kTitleColour, 40, x + card.width - 11, ruleY - 1,
                              x + card.width - 1, ruleY + 2),
              4)
        << "its right end";
    // Moved to the marker's left, it leaves the marker free.
    if (c.leftOfMarker) {
      EXPECT_LT(x + card.width, c.markerX);
    }
  }
}

// A start the player cannot pay says how many coins are missing, over the map, until a
// tap; no battle starts.
TEST_F(CampaignJourneyTest, AStartWithoutTheCoinsSaysHowManyAreMissing) {
  GameHost game(documents.path());
  game_CampaignScreen__ref map = game.bootToMap();
  ASSERT_TRUE(map);
  pageThroughIntroduction(game, *map);
  ASSERT_EQ(map->selected, 1);
  map->money = kCampaignLevels[1].cost - 10;
  map->refreshMoneyText();
  map->selectLevel(1);
  EXPECT_FALSE(map->selectedPlayable);
  const game_HotspotList& spots = *map->hotspots;
  const jint i = spots.indexOf(game_CampaignScreen::kHotStart);
  ASSERT_GE(i, 0);
  const jshort* r = spots.records->data + i * game_HotspotList::kFields;
  game.frames(12);
  game.host.tap(r[1] + r[3] / 2, r[2] + r[4] / 2);
  ASSERT_EQ(map->state, game_CampaignScreen::kResult);
  ASSERT_EQ(map->resultStep, game_CampaignScreen::kShortfallStep);
  game.frames(3);
  game.screenshot("campaign-shortfall");
  // The notice's title and body, in the colours of its look, on the panel's card in the
  // middle of the screen.
  const jint w = map->screenWidth, h = map->screenHeight;
  const jint look = game_CampaignScreen::kShortfallNotice;
  const auto body = static_cast<unsigned>(game_Constants::noticeColoursB->data[look]);
  const auto title = static_cast<unsigned>(game_Constants::noticeColoursA->data[look]);
  EXPECT_GT(game.pixelsNear(body, 40, w / 4, h / 4, w * 3 / 4, h * 3 / 4), 150) << "the body";
  EXPECT_GT(game.pixelsNear(title, 40, w / 4, h / 4, w * 3 / 4, h * 3 / 4), 60) << "the title";
  game.host.tap(w / 2, h / 2);
  game.frames(3);
  EXPECT_EQ(map->state, game_CampaignScreen::kIdle);
  EXPECT_TRUE(GameHost::showing<game_CampaignScreen>()) << "no battle";
  EXPECT_EQ(map->money, kCampaignLevels[1].cost - 10);
}

// A level paid for with the last coins: the record saved as its battle starts is read at
// the next start, with no coin left.
TEST_F(CampaignJourneyTest, AStartPaidWithTheLastCoinsSavesARecordTheNextStartReads) {
  {
    GameHost game(documents.path());
    game_CampaignScreen__ref map = game.bootToMap();
    ASSERT_TRUE(map);
    pageThroughIntroduction(game, *map);
    map->money = kCampaignLevels[1].cost;
    map->refreshMoneyText();
    map->selectLevel(1);
    ASSERT_TRUE(map->selectedPlayable);
    game.frames(12);
    tapHotspot(game, *map->hotspots, game_CampaignScreen::kHotStart);
    ASSERT_TRUE(game.settleOn<game_BattleScreen>(60));
    EXPECT_EQ(map->money, 0);
  }
  GameHost game(documents.path());
  game_CampaignScreen__ref map = openMap(game);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->money, 0);
  for (const auto& file : std::filesystem::recursive_directory_iterator(documents.path())) {
    EXPECT_EQ(file.path().filename().string().find(".bad"), std::string::npos) << file.path();
  }
}

// Signed in after the player pressed the Game Center button: the campaign's score goes
// before the Game Center screen opens; a sign-in the player did not ask for sends none.
TEST_F(CampaignJourneyTest, TheMainMenuReportsTheCampaignAfterItsGameCenterButton) {
  GameHost game(documents.path());
  ASSERT_TRUE(game.bootToMainMenu());
  auto menu = game.current<game_MainMenuScreen>();
  ovix_GameCenterService__ref service = game_MainMenuScreen::gameCenter();
  ASSERT_TRUE(service && service->isAuthenticated()) << "the stand-in signs in at once";
  game_CampaignScreen::instance->score = 77;
  CampaignGameCenter platform;
  ScopedBackend<GameCenterBackend, &setGameCenterBackend> installed{&platform};

  menu->openGameCenterWhenSignedIn = false;
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  EXPECT_TRUE(platform.calls.empty());

  menu->openGameCenterWhenSignedIn = true;
  menu->handleEvent(game_MainMenuScreen::kSignedIn, service, nullptr);
  ASSERT_EQ(platform.calls.size(), 1u);
  EXPECT_EQ(platform.calls[0], std::string("score ") + ovix_bundlegen::kCampaignScoreIdentifier + " 77");
}

}  // namespace
}  // namespace ovix_test
