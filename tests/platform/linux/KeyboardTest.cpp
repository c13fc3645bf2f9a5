// The keyboard: keys held by the view until the frame hands them to the display (a
// navigation key as a bit of the pressed-keys mask, a character key as itself, one press
// however long it is held), and the game played by keys alone on the headless host: the
// first-start question, the first screen's entries, the slideshow and back, and a battle
// whose lever is pulled and whose reels are stopped by the fire key.
#include <gtest/gtest.h>

#include "engine/ui/DialogScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/core/battle/BattleMenuScreen.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/SlotMachine.h"
#include "game/core/pages/SlideshowScreen.h"
#include "platform/linux/KeyInput.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/CoreScreensOnly.h"
#include "tests/support/PlatformHost.h"
#include "tests/support/ScreenRecorder.h"

namespace ovix_test {
namespace {

namespace keys = ovix_platform::keys;

TEST(KeyInputTest, NavigationKeysAreMaskBitsAndCharactersGoAsThemselves) {
  DisplayFixture fixture;
  RecordingScreen__ref screen = fixture.screen("s");
  fixture.showFirst(screen);
  fixture.take();
  ovix_platform::KeyInput input;
  const int group1 = keys::kCharacter + '1';

  input.key(keys::kFire, true);
  input.key(keys::kFire, true);  // held: still the one press
  input.key(group1, true);
  input.key(99, true);  // no key of the engine's
  EXPECT_TRUE(fixture.take().empty()) << "nothing reaches the screen before the frame";
  input.dispatch(*fixture.display);
  EXPECT_EQ(fixture.take(), (CallLog{"s.keyPressed 7", "s.keyPressed 65585"}));
  EXPECT_EQ(ovix_Displayable::pressedKeys, 1 << keys::kFire);

  input.key(keys::kLeft, true);
  input.key(keys::kFire, false);
  input.key(group1, false);
  input.key(group1, false);  // not held any more
  input.dispatch(*fixture.display);
  EXPECT_EQ(fixture.take(),
            (CallLog{"s.keyPressed 5", "s.keyReleased 7", "s.keyReleased 65585"}));
  EXPECT_EQ(ovix_Displayable::pressedKeys, 1 << keys::kLeft);

  // Focus lost: what is held is released, once.
  input.key(keys::kBack, true);
  input.cancel();
  input.cancel();
  input.dispatch(*fixture.display);
  EXPECT_EQ(fixture.take(), (CallLog{"s.keyPressed 2", "s.keyReleased 2", "s.keyReleased 5"}));
  EXPECT_EQ(ovix_Displayable::pressedKeys, 0);
  EXPECT_FALSE(input.pending());
}

class KeyboardPlayTest : public testing::Test {
 protected:
  static game_App__ref app() { return game_App::instance.ref(); }
  // By the C++ class: the placeholder screen is one of the tests' own.
  template <class Screen>
  static bool showing() {
    ovix_Display__ref display = app();
    return display && dynamic_cast<Screen*>(display->current.get());
  }
  template <class Screen>
  bool waitFor(int limit) {
    return host.framesUntil([] { return showing<Screen>(); }, limit) >= 0;
  }
  // The first screen's entry in focus, or null.
  static ovix_Widget__ref focused() {
    ovix_WidgetRoot__ref root = ref_cast<ovix_UIScreen__ref>(app()->current)->getRoot();
    for (jint i = 0; i < root->getChildCount(); ++i) {
      ovix_Widget__ref child = root->getChild(i);
      if (isInstanceOf<ovix_Panel>(child) && static_cast<ovix_Panel*>(child.get())->isSelected()) {
        return child;
      }
    }
    return nullptr;
  }
  static jint focusedEntry() {
    ovix_Widget__ref entry = focused();
    return entry ? entry->getId() : -1;
  }

  void SetUp() override {
    game_App::useSeed(7);
    host.defaultApplication = true;
    host.config.windowWidth = 1024;
    host.config.windowHeight = 576;
    ASSERT_TRUE(host.boot());
  }
  void TearDown() override { game_App::resetState(); }

  // The game core's own first screen, whose entries this plays.
  CoreScreensOnly coreScreens;
  PlatformHost host;
};

TEST_F(KeyboardPlayTest, TheMenuTheSlideshowAndABattleByKeysAlone) {
  // The first-start question: fire answers yes.
  ASSERT_TRUE(waitFor<ovix_DialogScreen>(400));
  host.frames(20);
  host.pressKey(keys::kFire);
  ASSERT_TRUE(waitFor<PlaceholderScreen>(60));
  host.frames(20);
  EXPECT_TRUE(app()->getSetting(game_App::kFirstStartAnswer));

  // The first arrow only turns key navigation on; the battle's entry has the focus.
  ovix_UIScreen::keyNavigation = false;
  host.pressKey(keys::kRight);
  EXPECT_TRUE(ovix_UIScreen::keyNavigation);
  EXPECT_EQ(focusedEntry(), PlaceholderScreen::kStartBattle);
  host.pressKey(keys::kRight);
  EXPECT_EQ(focusedEntry(), PlaceholderScreen::kShowSlideshow);
  host.pressKey(keys::kDown);  // the last entry: the focus stays
  EXPECT_EQ(focusedEntry(), PlaceholderScreen::kShowSlideshow);
  host.screenshot(ovix_build::screenshotDir, "keys-menu-focus");
  // The entry in focus is framed in the text's white; the others are not.
  const Rgba white{255, 255, 255, 255};
  ovix_Widget__ref entry = focused();
  ASSERT_TRUE(host.capture());
  EXPECT_TRUE(near(host.virtualPixel(entry->getX() + 1, entry->getY() + entry->getHeight() / 2), white, 8));
  EXPECT_FALSE(near(host.virtualPixel(entry->getX() - 4, entry->getY() + entry->getHeight() / 2), white, 8));

  // Fire opens the entry in focus; back comes home.
  host.pressKey(keys::kFire);
  ASSERT_TRUE(waitFor<game_SlideshowScreen>(60));
  host.frames(20);
  host.pressKey(keys::kBack);
  ASSERT_TRUE(waitFor<PlaceholderScreen>(60));
  host.frames(20);

  // Coming back turned key navigation off again, as every screen's activation does; then
  // up steps back along the row, and fire starts the battle.
  EXPECT_FALSE(ovix_UIScreen::keyNavigation);
  host.pressKey(keys::kUp);
  EXPECT_EQ(focusedEntry(), PlaceholderScreen::kShowSlideshow);
  host.pressKey(keys::kUp);
  EXPECT_EQ(focusedEntry(), PlaceholderScreen::kStartBattle);
  host.pressKey(keys::kFire);
  ASSERT_TRUE(waitFor<game_BattleScreen>(60));
  game_BattleScreen& battle = *game_BattleScreen::instance.get();
  ASSERT_GE(host.framesUntil([&] { return battle.state == game_BattleScreen::kLeverWait; }, 300), 0);
  ASSERT_EQ(battle.sideToMove, 0);

  // The group keys and the arrows choose the reel group; fire pulls the lever, and once
  // the reels run at full speed fire stops them.
  host.pressKey(keys::kCharacter + '3');
  EXPECT_EQ(battle.slotMachine->getMode(), 2);
  host.pressKey(keys::kRight);
  EXPECT_EQ(battle.slotMachine->getMode(), 0);
  host.pressKey(keys::kFire);
  EXPECT_EQ(battle.state, game_BattleScreen::kSpinning);
  ASSERT_GE(host.framesUntil([&] { return battle.slotMachine->isAtFullSpeed(); }, 200), 0);
  host.key(keys::kFire, true);
  host.frames(1);
  EXPECT_EQ(battle.slotMachine->state, game_SlotMachine::kStopping);
  host.frames(30);  // held down: no second press
  host.key(keys::kFire, false);
  EXPECT_GE(host.framesUntil([&] { return battle.state != game_BattleScreen::kSpinning; }, 300), 0);

  // Back opens the battle's menu over the board.
  host.pressKey(keys::kBack);
  EXPECT_TRUE(waitFor<game_BattleMenuScreen>(60));
  EXPECT_TRUE(host.runFailure().empty()) << host.runFailure();
}

}  // namespace
}  // namespace ovix_test
