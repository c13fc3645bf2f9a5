// The multiplayer menu and the battle set-up screens as the player sees them, on real
// GLES: screenshots for a person to look at, and the controls' pictures checked at their
// pixels.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/net/LANSession.h"
#include "engine/net/OnlineSession.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/WidgetRoot.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/NetBattleScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/game/frontend/SwitchedNetwork.h"
#include "tests/support/net/PairSession.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

// A session that searches and never finds anyone.
class EndlessSearch : public PairSession {
 public:
  EndlessSearch() : PairSession(0) {}
  // start() only records kSearching and nothing but stop() moves the state on, so a search begun
  // here never ends by itself and the searching overlay stays up until something calls stop().
  void start(const ovix_net_GameInfo__ref&) override { state = kSearching; }
  void stop() override { state = kIdle; }
};

// The factories installed in SetUp are lambdas that capture nothing, so they reach the session
// through this global; each factory returns this one object for any name it gets, and the tests
// inspect the same session the screens use.
StaticRef<ovix_net_Session__ref> g_shotSession;

class SetupScreensShotTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    // A fresh session for each test, made before the factories that hand it out are installed.
    g_shotSession = ovix_net_Session__ref(make<EndlessSearch>());
    auto& s = ovix_System::services();
    // install returns the factory it replaces; both are kept so that TearDown can put them back.
    savedLan_ = s.lanSession.install([](const java_lang_String__ref&) { return g_shotSession.ref(); });
    savedOnline_ = s.onlineSession.install([](const java_lang_String__ref&) { return g_shotSession.ref(); });
  }
  void TearDown() override {
    auto& s = ovix_System::services();
    s.lanSession.install(savedLan_);
    s.onlineSession.install(savedOnline_);
    // Dropping the reference lets the session go between tests instead of carrying one test's
    // state into the next.
    g_shotSession = nullptr;
  }

  // Whether a pixel of the widget's middle row has the colour.
  bool rowShows(const ovix_Widget__ref& widget, unsigned argb) {
    // Samples every second column of the widget's middle row and accepts a pixel within 3 of the
    // colour, so a thin thumb or track still hits.
    const jint y = widget->getY() + widget->getHeight() / 2;
    for (jint x = widget->getX(); x < widget->getX() + widget->getWidth(); x += 2) {
      if (near(game.at(x, y), rgbaOf(argb), 3)) return true;
    }
    return false;
  }
  // The leftmost and rightmost columns of the widget that show the colour.
  std::pair<jint, jint> inkSpan(const ovix_Widget__ref& widget, unsigned argb) {
    jint left = -1, right = -1;
    // If no capture can be taken, the result is (-1, -1), which the caller's check that left is at
    // least 0 treats as nothing drawn.
    if (!game.host.capture()) return {left, right};
    // Scans column by column and breaks at the first matching pixel of a column, so left is the
    // first inked column and right the last; ink in columns 100 to 112 gives {100, 112}. The
    // tolerance of 24 is looser than rowShows' 3.
    for (jint x = widget->getX(); x < widget->getX() + widget->getWidth(); ++x) {
      for (jint y = widget->getY(); y < widget->getY() + widget->getHeight(); ++y) {
        if (!near(game.host.virtualPixel(x, y), rgbaOf(argb), 24)) continue;
        if (left < 0) left = x;
        right = x;
        break;
      }
    }
    return {left, right};
  }
  Rgba centreOf(const ovix_Widget__ref& widget) {
    return game.at(widget->getX() + widget->getWidth() / 2, widget->getY() + widget->getHeight() / 2);
  }
  void showMenu() {
    // Shows the menu's single instance directly, then waits until it is the settled screen.
    ovix_Display::instance->showChild(game_OnlineMenuScreen::instance.ref());
    ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  }
  void open(jint entry) {
    // Taps the menu entry with the given id, waits for the screen change to settle, then runs two
    // more frames before the caller reads pixels or takes a screenshot.
    game.tap(GameHost::childWithId(game_OnlineMenuScreen::instance->itemContainer, entry));
    ASSERT_TRUE(game.settle());
    game.frames(2);
  }

  GameHost game;
  SwitchedNetwork network;

 private:
  // The factories in place before SetUp; they stay null until SetUp stores them.
  decltype(ovix_System::services().lanSession)::Function savedLan_ = nullptr;
  decltype(ovix_System::services().onlineSession)::Function savedOnline_ = nullptr;
};

TEST_F(SetupScreensShotTest, TheMenuAndTheCustomSetup) {
  showMenu();
  game.frames(2);
  game.screenshot("multiplayer-menu");
  ovix_Container__ref entries = game_OnlineMenuScreen::instance->itemContainer;
  // Exactly three entries, and each one sits lower than the one before it.
  ASSERT_EQ(entries->getChildCount(), 3);
  for (jint i = 1; i < 3; ++i) {
    EXPECT_GT(entries->getChild(i)->getY(), entries->getChild(i - 1)->getY());
  }
  // glyphFault returns an empty string when the widget shows the picture.
  ovix_Widget__ref back = GameHost::childWithId(game_OnlineMenuScreen::instance->getRoot(), 1);
  EXPECT_EQ(game.glyphFault(back, ovix_bundlegen::kBackIcon), "") << "the back arrow";

  open(game_OnlineMenuScreen::kCustomBattle);
  ASSERT_TRUE(GameHost::showing<game_CustomBattleScreen>());
  auto screen = GameHost::current<game_CustomBattleScreen>();
  game.screenshot("custom-setup");
  ovix_Widget__ref slider = GameHost::findWithId(screen->getRoot(), game_CustomBattleScreen::kStrengthSlider);
  ovix_Widget__ref box = GameHost::findWithId(screen->getRoot(), game_CustomBattleScreen::kComputerBox);
  ovix_Widget__ref start = GameHost::findWithId(screen->getRoot(), game_CustomBattleScreen::kStart);
  ASSERT_TRUE(slider && box && start);
  // Both the thumb's and the track's centre colours must appear on the slider's middle row.
  EXPECT_TRUE(rowShows(slider, ovix_bundlegen::kSliderThumbPicture.centre)) << "the thumb";
  EXPECT_TRUE(rowShows(slider, ovix_bundlegen::kSliderTrackPicture.centre)) << "the track";
  EXPECT_EQ(game.glyphFault(box, ovix_bundlegen::kBoxOnPicture), "") << "the check mark";
  // One tap switches the box from its on picture to its off picture, and one frame is enough to
  // draw it.
  game.tap(box);
  game.frames(1);
  EXPECT_EQ(game.glyphFault(box, ovix_bundlegen::kBoxOffPicture), "") << "the cross";
  game.screenshot("custom-setup-human");

  // The caption shows the strength, centred over the slider, wider for two digits.
  const auto [left5, right5] = inkSpan(screen->strengthCaption, game_CustomBattleScreen::kLabelColor);
  // This span is taken at the starting one-digit strength, before the slider is moved.
  ASSERT_GE(left5, 0) << "the caption is drawn";
  // A tap 2 pixels inside the slider's right end takes the strength to its top, which the next
  // line expects to be 10.
  game.host.tap(slider->getX() + slider->getWidth() - 2, slider->getY() + slider->getHeight() / 2);
  game.frames(2);
  EXPECT_EQ(screen->strength, 10);
  game.screenshot("custom-setup-strength-10");
  const auto [left10, right10] = inkSpan(screen->strengthCaption, game_CustomBattleScreen::kLabelColor);
  EXPECT_GT(right10 - left10, right5 - left5) << "one digit more";
  const jint middle = slider->getX() + slider->getWidth() / 2;
  // Each caption's ink midpoint must fall within 6 pixels of the slider's middle; with the slider
  // at x 100 and 200 wide, the middle is 200, so a span of 195 to 205 passes.
  for (const jint centre : {(left5 + right5) / 2, (left10 + right10) / 2}) {
    EXPECT_NEAR(centre, middle, 6) << "centred over the slider";
  }
}

TEST_F(SetupScreensShotTest, TheOnlineSetupAndItsSearchingOverlay) {
  showMenu();
  open(game_OnlineMenuScreen::kOnlineBattle);
  ASSERT_TRUE(GameHost::showing<game_NetBattleScreen>());
  auto screen = GameHost::current<game_NetBattleScreen>();
  // The online entry opens the net battle screen with online set.
  ASSERT_TRUE(screen->online);
  game.screenshot("online-setup");
  ovix_Widget__ref spinner = GameHost::findWithId(screen->getRoot(), game_NetBattleScreen::kGameNumberSpinner);
  ASSERT_TRUE(spinner);
  EXPECT_TRUE(rowShows(spinner, ovix_bundlegen::kSpinnerArrowPicture.centre)) << "the arrow";

  // The searching overlay dims what lies under it.
  const Rgba before = centreOf(spinner);
  screen->keyPressed(7);
  game.frames(2);
  game.screenshot("online-setup-searching");
  EXPECT_TRUE(screen->isPopupShown());
  const Rgba after = centreOf(spinner);
  // Darker is measured as a lower sum of red, green and blue at the same spot.
  EXPECT_LT(after.r + after.g + after.b, before.r + before.g + before.b)
      << toString(before) << " then " << toString(after);
  // Tapped, it stops the search and leaves.
  game.host.tap(20, 20);
  EXPECT_FALSE(g_shotSession->isSearching());
  EXPECT_TRUE(game.settleOn<game_OnlineMenuScreen>());
}

}  // namespace
}  // namespace ovix_test
