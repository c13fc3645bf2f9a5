// The skill upgrade screen over the booted game, opened from the level map's hot spot
// 6: selecting rows, upgrading to the top level, the points and levels shown, a second
// visit, the rows' shared columns, and a screenshot of a selected row.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Display.h"
#include "engine/graphics/FrameShape.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Label.h"
#include "game/core/Util.h"
#include "game/core/data/Player.h"
#include "game/core/data/SkillDef.h"
#include "game/core/data/Sound.h"
#include "game/core/scene/ScrollingBackground.h"
#include "game/core/scene/Widget.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/UpgradeScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

class UpgradeScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    campaign = game.bootToMap();
    ASSERT_TRUE(campaign);
    player = campaign->player;
  }
  // Hot spot 6's command; the screen, settled.
  game_UpgradeScreen__ref show() {
    campaign->onCommand(game_CampaignScreen::kHotUpgrades);
    if (!game.settleOn<game_UpgradeScreen>()) return nullptr;
    return game.current<game_UpgradeScreen>();
  }
  void leave() { ASSERT_TRUE(game.backToMap()); }
  // The width of a sprite of the same font holding the text.
  static jint widthOf(const ovix_TextSprite__ref& sprite, const char* text) {
    ovix_TextSprite__ref same = sprite->getFont()->createTextSprite();
    same->setCharsFromString(platformStringToJavaString(text), 0);
    return same->getWidth();
  }
  static jint skillAt(const game_UpgradeScreen__ref& s, jint position) {
    return s->rows->data[position]->skill->index;
  }

  GameHost game;
  game_CampaignScreen__ref campaign;
  game_Player__ref player;
};

TEST_F(UpgradeScreenTest, TheRowsShowTheSkillsOfTheirEntriesForTheMapsPlayer) {
  auto screen = show();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->player.get(), player.get());
  EXPECT_TRUE(isInstanceOf<game_ScrollingBackground>(screen->background));
  const jint skills[] = {7, 8, 9, 1, 2, 3, 4, 5, 6};  // entries 13-15, 7-12
  for (jint i = 0; i < 9; ++i) {
    EXPECT_EQ(skillAt(screen, i), skills[i]) << "position " << i;
    EXPECT_EQ(screen->rows->data[i]->getId(), i * 256 + 2);
  }
  // The map's next build binds its new player.
  leave();
  campaign->build();
  auto again = show();
  ASSERT_TRUE(again);
  EXPECT_EQ(again.get(), screen.get());
  EXPECT_EQ(again->player.get(), campaign->player.get());
}

TEST_F(UpgradeScreenTest, SelectingAndUpgrading) {
  const struct {
    const char* what;
    jint points;
    jint level;          // of the selected skill
    const char* before;  // the row's level text
    bool button;         // shown once selected
    jint levelAfter;     // after a tap on the button
    const char* shown;   // the row's level text after it
    const char* pointsLine;  // the points line after it
  } cases[] = {
      {"no points", 0, 3, "3", false, 3, "3", "0 skill points"},
      {"level 9 with a point", 1, 9, "9", true, 10, "10", "0 skill points"},
      {"no level yet", 2, 0, "-", true, 1, "1", "1 skill point"},
      {"top level", 5, 10, "10", false, 10, "10", "5 skill points"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    player->points = c.points;
    auto screen = show();
    ASSERT_TRUE(screen);
    const jint skill = skillAt(screen, 4);
    player->skillLevels->data[skill] = static_cast<jbyte>(c.level);
    screen->activate();
    game_UpgradeRow__ref row = screen->rows->data[4];
    EXPECT_EQ(row->levelText->getWidth(), widthOf(row->levelText, c.before));
    EXPECT_FALSE(screen->descriptionLabel->isVisible());
    EXPECT_FALSE(screen->upgradeButton->isVisible());

    game.tap(row);
    EXPECT_TRUE(row->isSelected());
    EXPECT_TRUE(screen->descriptionLabel->isVisible());
    EXPECT_EQ(javaStringToPlatformString(screen->descriptionLabel->getText()),
              javaStringToPlatformString(row->skill->text3));
    EXPECT_EQ(screen->descriptionLabel->color, row->skill->colour);
    ASSERT_EQ(screen->upgradeButton->isVisible(), c.button);

    GameHost::app()->settingsDirty = false;
    game_Sound__ref upgradeSound = game_Util::soundAt(game_UpgradeScreen::kUpgradeSound);
    ASSERT_TRUE(upgradeSound) << "the demo has the upgrade sound";
    upgradeSound->stop();  // forgets its last start, so that a start now shows
    if (c.button) {
      game.tap(screen->upgradeButton);
    } else {
      screen->onButton(game_UpgradeScreen::kUpgrade, nullptr);  // ignored while hidden
    }
    EXPECT_EQ(player->skillLevels->data[skill], c.levelAfter);
    EXPECT_EQ(player->points, c.button ? c.points - 1 : c.points);
    EXPECT_EQ(GameHost::app()->settingsDirty, c.button);
    EXPECT_EQ(upgradeSound->lastStartFrame != 0, c.button) << "the upgrade sound";
    EXPECT_EQ(row->levelText->getWidth(), widthOf(row->levelText, c.shown));
    EXPECT_EQ(screen->pointsText->getWidth(), widthOf(screen->pointsText, c.pointsLine));
    EXPECT_TRUE(row->isSelected()) << "the selection stays";
    EXPECT_EQ(screen->upgradeButton->isVisible(), player->points >= 1 && c.levelAfter < 10);
    leave();
  }
}

TEST_F(UpgradeScreenTest, OnlyTheLastTouchedRowLooksSelectedAndAVisitStartsWithNone) {
  player->points = 3;
  auto screen = show();
  ASSERT_TRUE(screen);
  game.tap(screen->rows->data[0]);
  game.tap(screen->rows->data[7]);
  game.tap(screen->rows->data[7]);  // again: still selected
  for (jint i = 0; i < 9; ++i) EXPECT_EQ(screen->rows->data[i]->isSelected(), i == 7) << i;
  EXPECT_EQ(screen->selectedRow.get(), screen->rows->data[7].get());
  EXPECT_TRUE(screen->upgradeButton->isVisible());
  leave();
  ASSERT_TRUE(show());
  EXPECT_FALSE(screen->selectedRow);
  for (jint i = 0; i < 9; ++i) EXPECT_FALSE(screen->rows->data[i]->isSelected());
  EXPECT_FALSE(screen->descriptionLabel->isVisible());
  EXPECT_FALSE(screen->upgradeButton->isVisible());
}

TEST_F(UpgradeScreenTest, TheColumnsAndTheFrameThatStays) {
  ASSERT_TRUE(show());
  game_UpgradeRow::selectionFrame = nullptr;
  // Widest name 120, icon 64 x 48, level 30.
  game_UpgradeRow::setColumns(64, 48, 120, 30);
  EXPECT_EQ(game_UpgradeRow::rowWidth, 254);
  EXPECT_EQ(game_UpgradeRow::rowHeight, 48);
  EXPECT_EQ(game_UpgradeRow::nameX, 10);
  EXPECT_EQ(game_UpgradeRow::iconX, 172);
  EXPECT_EQ(game_UpgradeRow::levelX, 244);
  ASSERT_TRUE(game_UpgradeRow::selectionFrame);
  EXPECT_EQ(game_UpgradeRow::selectionFrame->width, 262);
  EXPECT_EQ(game_UpgradeRow::selectionFrame->height, 56);
  game_UpgradeRow::setColumns(10, 10, 10, 10);
  EXPECT_EQ(game_UpgradeRow::rowWidth, 70);
  EXPECT_EQ(game_UpgradeRow::selectionFrame->width, 262) << "never rebuilt";
  EXPECT_EQ(game_UpgradeRow::selectionFrame->height, 56);
}

TEST_F(UpgradeScreenTest, ARowOfAnUnknownSkillDrawsNoIcon) {
  auto screen = show();
  ASSERT_TRUE(screen);
  game_UpgradeRow__ref row = make<game_UpgradeRow>();
  row->setSkill(game_SkillDef::get(0));
  EXPECT_EQ(row->iconPart, -1);
  row->setBounds(0, 0, 200, 40);
  row->paint();  // no icon, nothing outside the animation
}

TEST_F(UpgradeScreenTest, AnyBackdropIsPaintedAndOnlyAScrollingOneRebuilt) {
  auto screen = show();
  ASSERT_TRUE(screen);
  // A plain widget as backdrop: painted, never taken for a scrolling one on a resize.
  screen->setPlayer(make<game_Widget>(), player);
  screen->resize(ovix_Display::virtualWidth, ovix_Display::virtualHeight);
  game.frames(2);
  EXPECT_TRUE(GameHost::showing<game_UpgradeScreen>());
  screen->setPlayer(game_Widget__ref(campaign->background), player);
}

TEST_F(UpgradeScreenTest, ScreenshotOfASelectedRow) {
  player->points = 1;
  auto screen = show();
  ASSERT_TRUE(screen);
  game.tap(screen->rows->data[4]);
  game.frames(2);
  game.screenshot("upgrade-screen");
  EXPECT_EQ(screen->pointsText->getWidth(), widthOf(screen->pointsText, "1 skill point"));
  // The description in the skill's colour, inside its label and the screen.
  ovix_Label__ref description = screen->descriptionLabel;
  ASSERT_TRUE(game.host.capture());
  EXPECT_GT(game.pixelsNear(description, static_cast<unsigned>(screen->rows->data[4]->skill->colour), 40), 200);
  ASSERT_TRUE(description->textSprite);
  EXPECT_LE(description->textSprite->getWidth(), description->getWidth());
  EXPECT_GE(description->getX(), 0);
  EXPECT_LE(description->getX() + description->getWidth(), GameHost::kWidth);
  // Beside the texts and icon of each row, its fill over the campaign's black night:
  // black too, so that the selected row is told by its frame.
  auto fillAt = [&](jint i) {
    game_UpgradeRow& r = *screen->rows->data[i];
    return game.at(r.getX() + 3, r.getY() + 3);
  };
  for (jint i : {0, 3, 4, 5, 8}) EXPECT_TRUE(near(fillAt(i), rgbaOf(0xFF000000), 4)) << i;
  // The frame's 4 pixels just outside the selected row.
  game_UpgradeRow& r = *screen->rows->data[4];
  EXPECT_EQ(game.at(r.getX() - 2, r.getY() + r.getHeight() / 2), rgbaOf(0xFFFFFFFF));
  EXPECT_NE(game.at(screen->rows->data[3]->getX() - 2, r.getY() + r.getHeight() / 2),
            rgbaOf(0xFFFFFFFF));
}

}  // namespace
}  // namespace ovix_test
