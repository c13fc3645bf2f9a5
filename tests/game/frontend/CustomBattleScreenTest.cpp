// The custom battle set-up over the booted game: the strength's level, the computer
// opponent's box, the random board, and where the battle ends.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/Player.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "runtime/Natives.h"
#include "tests/game/frontend/GameHost.h"

namespace ovix_test {
namespace {

// Boots the game to its main menu, then shows a fresh custom battle set-up screen and keeps the
// shared battle screen instance, so each test can read the sides, mode and board of the battle
// that set-up starts.
class CustomBattleScreenTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    screen = make<game_CustomBattleScreen>();
    show();
    // Taken once the set-up screen is shown; every test dereferences it, so its absence stops the
    // test here.
    battle = game_BattleScreen::instance;
    ASSERT_TRUE(battle);
  }
  void TearDown() override { battle = nullptr; }

  void show() {
    ovix_Display::instance->showChild(screen);
    ASSERT_TRUE(game.settleOn<game_CustomBattleScreen>());
  }
  // The board the running battle plays on.
  jint boardShown() const {
    // Matches by object identity against the battle's board list; -1 means the running board is
    // none of them.
    for (jint i = 0; i < battle->levels->length; ++i) {
      if (battle->levels->data[i].get() == battle->level.get()) return i;
    }
    return -1;
  }
  ovix_Widget__ref control(jint id) { return GameHost::findWithId(screen->getRoot(), id); }
  // Fire, then the battle shown; back to the set-up screen after it.
  void startAndReturn() {
    // The set-up has no further step after this: the test fails unless the battle screen becomes
    // current.
    screen->keyPressed(7);
    ASSERT_TRUE(game.settleOn<game_BattleScreen>());
  }

  GameHost game;
  game_CustomBattleScreen__ref screen;
  game_BattleScreen__ref battle;
};

TEST_F(CustomBattleScreenTest, FireBeforeAnyTouchStartsStrengthFiveAgainstTheComputer) {
  ASSERT_TRUE(control(game_CustomBattleScreen::kStrengthSlider));
  startAndReturn();
  EXPECT_EQ(battle->mode, game_BattleScreen::kQuickBattle);
  EXPECT_EQ(battle->side0->level, 13);
  EXPECT_EQ(battle->side1->level, 13);
  EXPECT_TRUE(battle->side1->computer);
  EXPECT_FALSE(battle->side0->computer);
  // The battle hangs under the main menu, yet its end settles on the play menu below.
  EXPECT_EQ(battle->parent.get(), game_MainMenuScreen::instance.get());
  // The battle's end leads to the play menu.
  battle->leaveBattle();
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

TEST_F(CustomBattleScreenTest, TheSliderGivesTheLevelAndTheBoxTheComputer) {
  struct Case {
    jint slider, strength, level;
    const char* caption;
  };
  // Both controls are found by id in the screen's widget tree; a failed cast or lookup stops the
  // test before any dereference.
  auto slider = ref_cast<ovix_Slider__ref>(control(game_CustomBattleScreen::kStrengthSlider));
  auto box = ref_cast<ovix_CheckBox__ref>(control(game_CustomBattleScreen::kComputerBox));
  ASSERT_TRUE(slider && box);
  bool computer = true;
  EXPECT_EQ(javaStringToPlatformString(screen->strengthCaption->getText()), "Opponent strength: 5")
      << "before any touch";
  for (const Case& c : {Case{0, 1, 0, "Opponent strength: 1"}, Case{1, 1, 0, "Opponent strength: 1"},
                        Case{5, 5, 13, "Opponent strength: 5"}, Case{10, 10, 30, "Opponent strength: 10"}}) {
    SCOPED_TRACE(c.slider);
    // Moves the slider off the target first, so the next call is a real change even when the
    // slider already holds that value; slider 0 and 1 both give strength 1 and level 0.
    slider->setValue(c.slider == 5 ? 4 : 5);
    slider->setValue(c.slider);
    EXPECT_EQ(screen->strength, c.strength);
    EXPECT_EQ(javaStringToPlatformString(screen->strengthCaption->getText()), c.caption);
    // The box toggles the computer, with a click each time.
    const jint clicks = game_Util::clickCounter;
    game.tap(box);
    // Starts true, the computer opponent untouched, so the four cases run with the computer off,
    // on, off, on.
    computer = !computer;
    EXPECT_EQ(game_Util::clickCounter, clicks + 1);
    EXPECT_EQ(screen->computerOpponent, computer);
    startAndReturn();
    EXPECT_EQ(battle->side1->level, c.level);
    EXPECT_EQ(battle->side1->computer, computer);
    // Brings the same set-up screen back so the next case starts from the slider and box as left.
    ovix_Display::instance->setCurrent(screen);
    ASSERT_TRUE(game.settleOn<game_CustomBattleScreen>());
  }
}

TEST_F(CustomBattleScreenTest, EveryBoardComesUpOverSeeds) {
  ASSERT_GE(battle->levels->length, 3);
  std::set<jint> boards;
  // Stops early once three distinct boards have come up; at most 40 seeded starts.
  for (jlong seed = 1; seed <= 40 && boards.size() < 3; ++seed) {
    ovix_MathUtil::setSeed(seed * 7919);
    ASSERT_TRUE(screen->startBattle());
    // A board not found adds -1, which makes the final comparison fail.
    boards.insert(boardShown());
    ASSERT_TRUE(game.settle());
  }
  EXPECT_EQ(boards, (std::set<jint>{0, 1, 2}));
}

}  // namespace
}  // namespace ovix_test
