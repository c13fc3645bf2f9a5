// The Game Center screen: what open shows for each feature mask and catalogue, the
// menu's items and their views, score submission around sign-in, and a platform with no
// service or no catalogue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/online/GameCenter.h"
#include "engine/online/GameCenterConfig.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "tests/support/ByteReader.h"
#include "tests/support/FakeFont.h"
#include "tests/support/RecordingGameCenter.h"
#include "tests/support/ScopedBackend.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tools/bundle/GameCenterData.h"

namespace ovix_test {
namespace {

using ovix_bundle::GameCenterRecord;

// For example, bit(2) is 4 and bit(6) is 64.
constexpr uint32_t bit(int n) { return 1u << n; }

// The record goes through the bundle writer into bytes, which a new config then reads back, as it
// would read a bundle's.
void readCatalogue(const GameCenterRecord& record) {
  ovix_bundle::DataWriter data;
  ovix_bundle::writeGameCenter(record, data);
  make<ovix_GameCenterConfig>()->read(readerOver(data.bytes()));
}

// Catalogues for the cases below: achievements only, one board with id -2, boards 0 and 4, and
// achievements together with boards 0 and 4.
const GameCenterRecord kAchievementsOnly{.achievements = {{0, "first", "", 10}}};
const GameCenterRecord kOneBoard{.leaderboards = {{-2, "minus-two", ""}}};
const GameCenterRecord kTwoBoards{.leaderboards = {{0, "zero", ""}, {4, "four", ""}}};
const GameCenterRecord kBoth{.achievements = {{0, "first", "", 10}},
                             .leaderboards = {{0, "zero", ""}, {4, "four", ""}}};

class GameCenterScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ovix_System::featureBits = 0;
    ovix_UITheme::listItemFont = make<FakeFont>();
    ovix_UITheme::buttonFont = make<FakeFont>();
    ovix_GameCenterConfig::current = nullptr;
    service->featureMask = ovix_GameCenter::kFeatureMask;
    service->authenticated = 0;
    // A fresh singleton, so that each test builds its own menu.
    ovix_GameCenterScreen::instance = make<ovix_GameCenterScreen>();
    // The opener is shown, then its log and switches are drained, so that only what open does is
    // counted.
    display.show(opener);
    display.take();
    display.switches.clear();
  }
  void TearDown() override {
    ovix_UITheme::listItemFont = nullptr;
    ovix_UITheme::buttonFont = nullptr;
    ovix_GameCenterConfig::current = nullptr;
    service->featureMask = ovix_GameCenter::kFeatureMask;
    service->authenticated = 0;
    // A fresh singleton, so the next test does not find the menu this one built.
    ovix_GameCenterScreen::instance = make<ovix_GameCenterScreen>();
  }

  // The ids of the menu's items, in order.
  static std::vector<jint> menuIds() {
    std::vector<jint> ids;
    // Child 0 of the root is the menu's list of items.
    auto content = ref_cast<ovix_Container__ref>(ovix_GameCenterScreen::instance->getRoot()->getChild(0));
    for (jint i = 0; i < content->getChildCount(); ++i) ids.push_back(content->getChild(i)->getId());
    return ids;
  }

  // The service is a singleton that outlives tests, which is why SetUp and TearDown reset its mask
  // and sign-in state.
  ovix_GameCenter__ref service = ovix_GameCenter::getInstance();
  RecordingGameCenter platform;
  // Installs the recording platform through setGameCenterBackend for the fixture's lifetime.
  ScopedBackend<GameCenterBackend, &setGameCenterBackend> installed{&platform};
  TestDisplay display;
  ScopedTheme theme{&display.log()};
  TestScreen__ref opener = make<TestScreen>("opener", &display.log());
};

TEST_F(GameCenterScreenTest, OpenShowsTheMenuAViewOrNothing) {
  const uint32_t defaults = ovix_GameCenter::kFeatureMask;
  struct Case {
    const char* what;
    uint32_t mask;
    const GameCenterRecord* catalogue;  // null: none read
    std::vector<std::string> views;     // shown at once
    std::vector<jint> menu;             // empty: no menu
  };
  // The board item's id packs the board into the high bits: -2 * 256 is -512, and -512 | 3 is
  // -509. With bit 6 the extra item 8 follows it.
  const Case cases[] = {
      {"dashboard feature", defaults | bit(1), &kBoth, {"dashboard"}, {}},
      {"achievements and boards", defaults, &kBoth, {}, {5, 4}},
      {"boards only", defaults, &kTwoBoards, {"leaderboards"}, {}},
      {"achievements only", defaults, &kAchievementsOnly, {"achievements"}, {}},
      {"boards but feature 2 off", defaults & ~bit(2), &kTwoBoards, {}, {}},
      {"empty catalogue", defaults, nullptr, {}, {}},
      {"no catalogue, extra item", defaults | bit(6), nullptr, {}, {}},
      {"one board and the extra item", defaults | bit(6), &kOneBoard, {}, {3 | -2 * 256, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rerun for each case to get a fresh singleton and cleared switches; TearDown still runs only
    // once, after the loop.
    SetUp();
    service->featureMask = c.mask;
    if (c.catalogue) readCatalogue(*c.catalogue);
    ovix_GameCenterScreen::open(opener);
    EXPECT_EQ(platform.take(), c.views);
    if (c.menu.empty()) {
      EXPECT_TRUE(display.switches.empty());
      continue;
    }
    ASSERT_EQ(display.switches.size(), 1u);
    EXPECT_EQ(display.switches[0].target, ovix_GameCenterScreen::instance.get());
    EXPECT_EQ(ovix_GameCenterScreen::instance->parent.get(), opener.get());
    // The menu is read only after the screen is shown.
    display.show(ovix_GameCenterScreen::instance.ref());
    EXPECT_EQ(menuIds(), c.menu);
  }
}

TEST_F(GameCenterScreenTest, MenuItemsOpenTheirViews) {
  // Bits 1 and 6 add the dashboard item 2 and the extra item 8 around the board item.
  service->featureMask = ovix_GameCenter::kFeatureMask | bit(1) | bit(6);
  readCatalogue(kOneBoard);
  auto screen = ovix_GameCenterScreen::instance.ref();
  screen->parent = opener;
  display.show(screen);
  // The dashboard's caption is not translated; every feature gives its item.
  EXPECT_EQ(menuIds(), (std::vector<jint>{2, 3 | -2 * 256, 8}));
  display.take();
  struct Case {
    jint id;
    std::vector<std::string> views;
    CallLog log;
  };
  // 0x703 is 7 * 256 + 3, a board id that kOneBoard lacks. Id 9 gives neither a view nor a click.
  const Case cases[] = {
      {2, {"dashboard"}, {"click"}},
      {-509, {"show minus-two"}, {"click"}},
      {4, {"leaderboards"}, {"click"}},
      {5, {"achievements"}, {"click"}},
      {0x703, {}, {"click"}},  // a board the catalogue lacks shows nothing
      {9, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    screen->onButton(c.id, nullptr);
    EXPECT_EQ(platform.take(), c.views);
    EXPECT_EQ(display.take(), c.log);
  }
  // The extra item and back both leave for the opener.
  for (jint id : {8, 1}) {
    display.switches.clear();
    screen->onButton(id, nullptr);
    ASSERT_EQ(display.switches.size(), 1u);
    EXPECT_EQ(display.switches[0].target, opener.get());
  }
}

TEST_F(GameCenterScreenTest, ListensToTheServiceOnlyWhileActiveAndIgnoresIt) {
  readCatalogue(kBoth);
  auto screen = ovix_GameCenterScreen::instance.ref();
  screen->parent = opener;
  // Counts live listeners, or 0 while the service has no listener list at all.
  auto listening = [&] { return service->listeners ? service->listeners->live : 0; };
  const jint before = listening();
  display.show(screen);
  EXPECT_EQ(listening(), before + 1);
  display.take();
  display.switches.clear();
  // A sign-in event while the screen is shown causes no display calls and no switch.
  service->fireEvent(ovix_GameCenter::kSignedIn, nullptr);
  EXPECT_TRUE(display.take().empty());
  EXPECT_TRUE(display.switches.empty());
  // Deactivating removes the listener that showing added.
  screen->setActive(false);
  EXPECT_EQ(listening(), before);
}

TEST_F(GameCenterScreenTest, ScoresPassOnlyWhileSignedInWithLeaderboards) {
  readCatalogue(kBoth);
  ovix_GameCenterScreen::submitScore(4, 300);
  EXPECT_TRUE(platform.take().empty()) << "before sign-in: dropped";
  service->authenticated = 1;
  ovix_GameCenterScreen::submitScore(4, 300);
  EXPECT_EQ(platform.take(), std::vector<std::string>{"score four 300"});
  // 200 is lower than the 300 already sent, so nothing is passed on.
  ovix_GameCenterScreen::submitScore(4, 200);
  EXPECT_TRUE(platform.take().empty()) << "not better";
  // Clearing bit 2 turns leaderboards off, and then even a higher score is dropped.
  service->featureMask &= ~bit(2);
  ovix_GameCenterScreen::submitScore(4, 900);
  EXPECT_TRUE(platform.take().empty()) << "leaderboards off";
}

TEST_F(GameCenterScreenTest, NoServiceOpensNothing) {
  readCatalogue(kBoth);
  // Removes the service, keeping the old one, which is put back before the platform log is
  // checked.
  const auto previous = ovix_System::services().gameCenter.install(nullptr);
  ovix_GameCenterScreen::open(opener);
  ovix_GameCenterScreen::submitScore(0, 5);
  auto screen = ovix_GameCenterScreen::instance.ref();
  display.show(screen);
  EXPECT_TRUE(menuIds().empty());
  // Even a press on the achievements item reaches nothing while no service is installed.
  screen->onButton(5, nullptr);
  ovix_System::services().gameCenter.install(previous);
  EXPECT_TRUE(platform.take().empty());
}

}  // namespace
}  // namespace ovix_test
