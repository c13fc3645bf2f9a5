// The unlock list over the booted game, opened from the level map's hot spot 5: the rows
// the player's level unlocks, the kinds' icons and colours, the equal icon cells, the
// header lines of each mode, a level gained between visits, a kind outside the table,
// and a screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/graphics/Image.h"
#include "engine/ui/Container.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/data/Player.h"
#include "game/core/data/Upgrade.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/UnlockListScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

// One upgrade's row as built: its icon and its two labels.
struct UnlockRow {
  ovix_ImageView__ref icon;
  ovix_Label__ref title;
  ovix_Label__ref description;
};

class UnlockListScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    // bootToMap returns the level map screen, which owns the player and the commands used below.
    campaign = game.bootToMap();
    ASSERT_TRUE(campaign);
    // Kept because one test replaces the upgrade list; TearDown puts it back.
    upgrades = game_BattleScreen::upgrades;
    // The tests index up to the fourth upgrade, so at least four are needed.
    ASSERT_GE(upgrades->length, 4) << "the demo's upgrades";
  }
  void TearDown() override { game_BattleScreen::upgrades = upgrades; }
  game_UnlockListScreen__ref show() {
    campaign->onCommand(game_CampaignScreen::kHotUnlocks);
    // Returns null if the screen never settles, so each caller asserts on the result.
    if (!game.settleOn<game_UnlockListScreen>()) return nullptr;
    return game.current<game_UnlockListScreen>();
  }
  void leave() { ASSERT_TRUE(game.backToMap()); }
  static ovix_Container__ref listOf(const game_UnlockListScreen__ref& s) {
    // The list is the first child of the screen's content.
    return ref_cast<ovix_Container__ref>(s->content->getChild(0));
  }
  // The header labels' texts, in order.
  static std::vector<std::string> headers(const game_UnlockListScreen__ref& s) {
    std::vector<std::string> texts;
    ovix_Container__ref list = listOf(s);
    // The header lines are the leading Label children; the loop stops at the first child that is
    // not a Label, so the rows after them are never read as headers.
    for (jint i = 0; i < list->getChildCount() && isInstanceOf<ovix_Label>(list->getChild(i)); ++i) {
      texts.push_back(javaStringToPlatformString(ref_cast<ovix_Label__ref>(list->getChild(i))->getText()));
    }
    return texts;
  }
  static std::vector<UnlockRow> rows(const game_UnlockListScreen__ref& s) {
    std::vector<UnlockRow> found;
    ovix_Container__ref list = listOf(s);
    for (jint i = 0; i < list->getChildCount(); ++i) {
      // Rows are the Panel children; each holds the icon at child 0 and, at child 1, a column with
      // the title over the description.
      if (!isInstanceOf<ovix_Panel>(list->getChild(i))) continue;
      auto row = ref_cast<ovix_Container__ref>(list->getChild(i));
      auto column = ref_cast<ovix_Container__ref>(row->getChild(1));
      found.push_back({ref_cast<ovix_ImageView__ref>(row->getChild(0)),
                       ref_cast<ovix_Label__ref>(column->getChild(0)),
                       ref_cast<ovix_Label__ref>(column->getChild(1))});
    }
    return found;
  }
  static std::string text(const ovix_Label__ref& label) {
    return javaStringToPlatformString(label->getText());
  }

  GameHost game;
  game_CampaignScreen__ref campaign;
  game_Upgrade__array__ref upgrades;
};

TEST_F(UnlockListScreenTest, TheLevelUnlocksTheFirstRowsInTheirKindsLook) {
  // These three tables are indexed by the upgrade's tag: icon image, title colour and description
  // colour for each of six kinds.
  const jint icons[] = {35, 31, 34, 29, 32, 30};
  const unsigned titles[] = {0xFFFF1400, 0xFFFFC819, 0xFF32C8FF, 0xFFFF00FF, 0xFF32FF96, 0xFF32C8FF};
  const unsigned descriptions[] = {0xFFC80000, 0xFFFF6400, 0xFF0064C8,
                                   0xFFB400C8, 0xFF00AF6E, 0xFF0064C8};
  // Row i is unlocked when i < level, so level 0 locks every row and level 3 unlocks the first
  // three.
  for (jint level : {0, 3}) {
    SCOPED_TRACE(level);
    campaign->player->level = level;
    auto screen = show();
    ASSERT_TRUE(screen);
    const std::vector<UnlockRow> shown = rows(screen);
    ASSERT_EQ(static_cast<jint>(shown.size()), upgrades->length);
    for (jint i = 0; i < upgrades->length; ++i) {
      SCOPED_TRACE(i);
      const game_Upgrade& u = *upgrades->data[i];
      const bool unlocked = i < level;
      EXPECT_EQ(shown[i].icon->drawable.get(),
                ovix_Image::get(unlocked ? icons[u.tag] : game_UnlockListScreen::kLockImage).get());
      EXPECT_EQ(shown[i].title->color, static_cast<jint>(titles[u.tag]));
      EXPECT_EQ(shown[i].description->color, static_cast<jint>(descriptions[u.tag]));
      EXPECT_EQ(text(shown[i].title), javaStringToPlatformString(u.title));
      if (unlocked) {
        EXPECT_EQ(text(shown[i].description), javaStringToPlatformString(u.description));
      } else {
        // A locked row names the level that unlocks it, which is its position plus one.
        EXPECT_EQ(text(shown[i].description), "Locked: reach level " + std::to_string(i + 1) + " to unlock");
      }
    }
    // Kind 1 is the demo's fourth upgrade: image 31 once unlocked.
    ASSERT_EQ(upgrades->data[3]->tag, 1);
    // Goes back to the map so that the next pass opens the screen anew with the new level.
    leave();
  }
}

TEST_F(UnlockListScreenTest, EveryIconCellHasTheWidthOfTheWidestKindIcon) {
  campaign->player->level = 2;
  auto screen = show();
  ASSERT_TRUE(screen);
  const std::vector<UnlockRow> shown = rows(screen);
  ASSERT_GE(shown.size(), 4u);
  // The demo's kinds 4 and 1 have icons 28 and 32 pixels wide; the lock (28) takes no
  // part.
  for (const UnlockRow& row : shown) {
    // Locked rows share the 32-pixel width too, which keeps every title at the same x.
    EXPECT_EQ(row.icon->getWidth(), 32);
    EXPECT_EQ(row.title->getX(), shown[0].title->getX()) << "titles line up";
  }
}

TEST_F(UnlockListScreenTest, TheHeaderLinesOfEachModeAndALevelGainedBetweenVisits) {
  campaign->completedCount = 2;
  campaign->score = 1234;
  campaign->player->level = 1;
  auto screen = show();
  ASSERT_TRUE(screen);
  const std::vector<std::string> lines = headers(screen);
  ASSERT_EQ(lines.size(), 3u);
  // In the default mode there are three header lines: completion, score, and the heading.
  EXPECT_EQ(lines[0], "Campaign completed: " + javaStringToPlatformString(campaign->completionText()) + "%");
  EXPECT_EQ(lines[1], "Score: 1234");
  EXPECT_EQ(lines[2], "Each level unlocks an upgrade");
  EXPECT_EQ(text(rows(screen)[1].description), "Locked: reach level 2 to unlock");
  leave();
  // A level gained: the next visit shows the row unlocked.
  campaign->player->level = 2;
  ASSERT_TRUE(show());
  EXPECT_EQ(text(rows(screen)[1].description), javaStringToPlatformString(upgrades->data[1]->description));
  leave();
  // Another mode shows the heading only.
  screen->mode = 1;
  ASSERT_TRUE(show());
  EXPECT_EQ(headers(screen), std::vector<std::string>{"Each level unlocks an upgrade"});
}

TEST_F(UnlockListScreenTest, AKindOutsideTheTableLooksLikeKindZero) {
  game_Upgrade__ref odd = make<game_Upgrade>();
  // Tag 9 lies past the six entries of the tables above; the expected icon 35 and the two colours
  // are kind 0's.
  odd->tag = 9;
  odd->title = platformStringToJavaString("Odd");
  odd->description = platformStringToJavaString("Of no kind");
  auto list = make<game_Upgrade__array>(1);
  list->data[0] = odd;
  // Replaces the shared upgrade list with this single upgrade; TearDown restores the demo's.
  game_BattleScreen::upgrades = list;
  // Level 1 unlocks row 0, so the icon shown is the kind's and not the lock.
  campaign->player->level = 1;
  auto screen = show();
  ASSERT_TRUE(screen);
  const std::vector<UnlockRow> shown = rows(screen);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].icon->drawable.get(), ovix_Image::get(35).get());
  EXPECT_EQ(shown[0].title->color, static_cast<jint>(0xFFFF1400));
  EXPECT_EQ(shown[0].description->color, static_cast<jint>(0xFFC80000));
}

TEST_F(UnlockListScreenTest, ScreenshotAtLevelOne) {
  campaign->player->level = 1;
  auto screen = show();
  ASSERT_TRUE(screen);
  // Two frames so that the screen is drawn before it is captured.
  game.frames(2);
  game.screenshot("unlock-list");
  const std::vector<UnlockRow> shown = rows(screen);
  auto centre = [&](const ovix_ImageView__ref& v) {
    // The view's position is its list's; the list does not scroll here.
    return game.at(v->getX() + v->getWidth() / 2, v->getY() + v->getHeight() / 2);
  };
  // At level 1 only the first row is unlocked; its centre shows kind 4's colour, the same value as
  // kind 4's description colour in the first test.
  EXPECT_EQ(centre(shown[0].icon), rgbaOf(0xFF00AF6E)) << "row 1: kind 4's icon";
  EXPECT_EQ(centre(shown[1].icon), rgbaOf(0xFF707070)) << "row 2: the lock";
  // The header lines and the rows' titles and descriptions read on the dark backdrop.
  EXPECT_EQ(game.labelContrastFaults(listOf(screen)), "");
}

}  // namespace
}  // namespace ovix_test
