// The battle's two menus on the demo's game data: the battle menu of the battles without
// a peer (its entries, the leave entry's text and confirmation, the settings child and
// the way back to the paused battle) and the pause screen of the battles with one (the
// battle running behind it, its two answers). Screen switches run their fade out as the
// display's frames do.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Display.h"
#include "engine/core/ScreenTransition.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Label.h"
#include "game/core/Hooks.h"
#include "game/core/PendingScreen.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/PauseScreen.h"
#include "game/core/data/Player.h"
#include "runtime/String.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

std::string str(const java_lang_String__ref& s) {
  return s ? utf8(std::u16string(s->view())) : "(null)";
}

class BattleMenuTest : public BattleTest {
 protected:
  void TearDown() override {
    // The menus keep the battle (and one another) as their parents; the battle keeps them.
    if (battle && battle->menuPanel) battle->menuPanel->parent = nullptr;
    if (battle && battle->pauseScreen) battle->pauseScreen->parent = nullptr;
    BattleTest::TearDown();
  }

  // The display's frames until no fade runs (at most 60): the target screen is current
  // and active.
  ovix_Displayable* settle() {
    for (int i = 0; i < 60 && isInstanceOf<ovix_ScreenTransition>(display->current); ++i) {
      ovix_Display::gameTime += 24;
      display->updateCurrent();
    }
    EXPECT_FALSE(isInstanceOf<ovix_ScreenTransition>(display->current)) << "the fade ends";
    return display->current.get();
  }

  // A battle of the mode, current and waiting at a person's lever after `turns` turns.
  void runBattle(jint mode, jint turns, bool networked = false) {
    battle->networked = networked;
    startBattle(mode);
    display->setCurrentRaw(battle);
    battle->setActive(true);
    battle->turnCount = turns;
    battle->state = game_BattleScreen::kLeverWait;
    switches.clear();
    results.clear();
  }

  // The battle menu opened from the battle, current.
  game_BattleMenuScreen__ref openMenu() {
    battle->onBack();
    EXPECT_EQ(settle(), battle->menuScreen.get());
    return battle->menuScreen;
  }

  static std::string leaveLabel(const game_BattleMenuScreen__ref& menu) {
    auto entry = ref_cast<ovix_Container__ref>(menu->leaveEntry);
    return str(ref_cast<ovix_Label__ref>(entry->getChild(0))->getText());
  }
};

TEST_F(BattleMenuTest, TheMenuHasItsThreeEntriesAsItsItemList) {
  runBattle(1, 0);
  game_BattleMenuScreen__ref menu = openMenu();
  ASSERT_TRUE(menu->itemList);
  ASSERT_EQ(menu->itemList->getChildCount(), 3);
  const jint ids[] = {1, 3, 4};
  for (jint i = 0; i < 3; ++i) EXPECT_EQ(menu->itemList->getChild(i)->getId(), ids[i]);
  EXPECT_EQ(menu->leaveEntry.get(), menu->itemList->getChild(2).get());
  EXPECT_EQ(menu->itemContainer.get(), menu->itemList.get());
  EXPECT_EQ(leaveLabel(menu), str(strings::leaveBattleText));
}

TEST_F(BattleMenuTest, LeavingAsksOnlyInACampaignBattleThatHasBegun) {
  const struct {
    const char* what;
    jint mode;
    jint turns;
    bool asks;
    std::string label;
    std::string told;
  } cases[] = {
      {"quick battle", 1, 3, false, str(strings::leaveBattleText), "play menu"},
      {"tutorial", 3, 2, false, str(strings::leaveBattleText), "play menu"},
      {"campaign battle, first turn", 2, 0, false, str(strings::leaveBattleText),
       "campaign 1 1 0"},
      {"campaign battle, later turn", 2, 1, true, str(strings::surrenderText), "campaign 1 1 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runBattle(c.mode, c.turns);
    game_BattleMenuScreen__ref menu = openMenu();
    EXPECT_EQ(leaveLabel(menu), c.label) << "the text given at this opening";
    menu->onButton(game_BattleMenuScreen::kLeave, nullptr);
    if (c.asks) {
      EXPECT_TRUE(results.empty());
      ASSERT_EQ(settle(), battle->menuPanel.get());
      EXPECT_EQ(battle->menuPanel->parent.get(), menu.get());
      battle->menuPanel->answerYes();
    }
    EXPECT_EQ(results, (CallLog{c.told}));
    // The switch away from the menu ends, as it does before the menu's next opening.
    settle();
  }
}

TEST_F(BattleMenuTest, DecliningToLeaveReturnsToTheMenuWithTheBattleStillPaused) {
  runBattle(2, 1);
  game_BattleMenuScreen__ref menu = openMenu();
  EXPECT_EQ(battle->state, 0);
  EXPECT_EQ(battle->savedState, game_BattleScreen::kLeverWait);
  menu->onButton(game_BattleMenuScreen::kLeave, nullptr);
  ASSERT_EQ(settle(), battle->menuPanel.get());
  // The back key answers no, as the no button does.
  battle->menuPanel->onBack();
  EXPECT_EQ(settle(), menu.get());
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(battle->state, 0) << "still paused";
  // Asked again, the same dialog asks again; a later answer of a dialog nobody listens to
  // changes nothing.
  menu->onButton(game_BattleMenuScreen::kLeave, nullptr);
  ASSERT_EQ(settle(), battle->menuPanel.get());
  battle->menuPanel->answerNo();
  EXPECT_EQ(settle(), menu.get());
  battle->menuPanel->answerYes();
  EXPECT_TRUE(results.empty());
  // Back to the battle: its state comes back.
  menu->onButton(game_BattleMenuScreen::kBack, nullptr);
  EXPECT_EQ(settle(), battle.get());
  EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);
}

TEST_F(BattleMenuTest, TheSettingsChildReturnsToTheMenu) {
  runBattle(1, 0);
  game_BattleMenuScreen__ref menu = openMenu();
  // Without a front-end: the placeholder, whose back entry returns.
  menu->onButton(game_BattleMenuScreen::kSettings, nullptr);
  ovix_Displayable* shown = settle();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->classOfInstance(), game_PendingScreen::classObject());
  EXPECT_EQ(shown->parent.get(), menu.get());
  static_cast<game_PendingScreen*>(shown)->onButton(game_PendingScreen::kBack, nullptr);
  EXPECT_EQ(settle(), menu.get());
  // The front-end's screen when it gives one; the back key returns.
  static StaticRef<ovix_Displayable__ref> settings;
  settings = make<ovix_Displayable>();
  game_Hooks::installed.createSettingsScreen = [] { return settings.ref(); };
  menu->onButton(game_BattleMenuScreen::kSettings, nullptr);
  EXPECT_EQ(settle(), settings.get());
  settings->onBack();
  EXPECT_EQ(settle(), menu.get());
  settings = nullptr;
  EXPECT_EQ(battle->state, 0);
  EXPECT_TRUE(results.empty());
}

TEST_F(BattleMenuTest, ThePauseScreenKeepsTheBattleRunningBehindIt) {
  const struct {
    const char* what;
    jint mode;
  } cases[] = {{"versus battle", 4}, {"online quick battle", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    runBattle(c.mode, 2, true);
    battle->remoteSide = 1;
    battle->onBack();
    game_PauseScreen__ref pause = battle->pauseScreen;
    ASSERT_TRUE(pause);
    ASSERT_EQ(display->current.get(), pause.get()) << "at once, without a fade";
    EXPECT_TRUE(pause->isActive());
    EXPECT_EQ(battle->state, game_BattleScreen::kLeverWait);
    EXPECT_TRUE(battle->networked) << "the battle was not hidden";
    const jint frame = game_BattleScreen::frameCounter;
    for (int i = 0; i < 3; ++i) display->updateCurrent();
    EXPECT_EQ(game_BattleScreen::frameCounter, frame + 3) << "the battle's frames go on";
    // No (the back key too): the battle at once.
    switches.clear();
    pause->onBack();
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0].target, battle.get());
    EXPECT_FALSE(switches[0].fade);
    EXPECT_TRUE(results.empty());
    // Answers other than yes and no do nothing.
    switches.clear();
    pause->itemChosen(7);
    EXPECT_TRUE(switches.empty());
    // Yes: a forfeit to the side the peer plays.
    battle->onBack();
    ASSERT_EQ(display->current.get(), pause.get());
    pause->answerYes();
    const std::string told = c.mode == 4 ? "versus 1 1 0 0" : "play menu";
    EXPECT_EQ(results, (CallLog{told}));
    display->current = nullptr;
  }
}

}  // namespace
}  // namespace ovix_test
