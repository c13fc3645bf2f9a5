// The multiplayer menu over the booted game, with the session kinds the platform offers
// as the test says: its entries, their order, the click before each action, and back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/net/LANSession.h"
#include "engine/net/OnlineSession.h"
#include "engine/ui/Container.h"
#include "game/core/Util.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/NetBattleScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/game/frontend/SwitchedNetwork.h"
#include "tests/support/FrontendStatics.h"
#include "tests/support/net/PairSession.h"

namespace ovix_test {
namespace {

// Session returned by the installed LAN factory; null means the platform offers no LAN session, so
// the menu should show no LAN entry.
StaticRef<ovix_net_Session__ref> g_menuLan;
StaticRef<ovix_net_Session__ref> g_menuOnline;

class OnlineMenuScreenTest : public testing::Test {
 protected:
  // Boots first, then swaps both session factories for ones that ignore their string argument and
  // return the statics, keeping the previous factories for TearDown.
  void SetUp() override {
    ASSERT_TRUE(game.bootToMainMenu());
    auto& s = ovix_System::services();
    savedLan_ = s.lanSession.install([](const java_lang_String__ref&) { return g_menuLan.ref(); });
    savedOnline_ = s.onlineSession.install([](const java_lang_String__ref&) { return g_menuOnline.ref(); });
  }
  // Restores the saved factories and nulls both statics so the sessions of the last case are
  // released and no later test sees them.
  void TearDown() override {
    auto& s = ovix_System::services();
    s.lanSession.install(savedLan_);
    s.onlineSession.install(savedOnline_);
    g_menuLan = nullptr;
    g_menuOnline = nullptr;
  }

  // Ids in the container's child order, so comparing the vectors checks both which entries exist
  // and their order.
  std::vector<jint> entryIds(const game_OnlineMenuScreen__ref& menu) {
    std::vector<jint> ids;
    ovix_Container__ref list = menu->itemContainer;
    for (jint i = 0; i < list->getChildCount(); ++i) ids.push_back(list->getChild(i)->getId());
    return ids;
  }

  GameHost game;
  SwitchedNetwork network;

 private:
  decltype(ovix_System::services().lanSession)::Function savedLan_ = nullptr;
  decltype(ovix_System::services().onlineSession)::Function savedOnline_ = nullptr;
};

TEST_F(OnlineMenuScreenTest, EntriesFollowTheSessionKindsKnown) {
  struct Case {
    bool lan, online;
    std::vector<jint> ids;
  };
  // Id 2 is always present, 3 only with an online session, 4 only with a LAN session, and the
  // order stays 2, 3, 4; for example LAN alone gives {2, 4}.
  const Case cases[] = {{true, true, {2, 3, 4}}, {true, false, {2, 4}}, {false, true, {2, 3}},
                        {false, false, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "lan " << c.lan << " online " << c.online);
    g_menuLan = c.lan ? ovix_net_Session__ref(make<PairSession>(0)) : nullptr;
    g_menuOnline = c.online ? ovix_net_Session__ref(make<PairSession>(0)) : nullptr;
    auto menu = make<game_OnlineMenuScreen>();
    ovix_Display::instance->showChild(menu);
    ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
    EXPECT_EQ(entryIds(menu), c.ids);
    EXPECT_EQ(bool(menu->lanScreen), c.lan);
    EXPECT_EQ(bool(menu->onlineScreen), c.online);
    // The online screen is built with its online flag set and the LAN screen without it.
    EXPECT_TRUE(!menu->onlineScreen || menu->onlineScreen->online);
    EXPECT_TRUE(!menu->lanScreen || !menu->lanScreen->online);
    EXPECT_TRUE(GameHost::childWithId(menu->getRoot(), game_OnlineMenuScreen::kBack));

    // Every entry shown clicks and opens its screen; back returns here.
    for (jint id : c.ids) {
      const jint clicks = game_Util::clickCounter;
      game.tap(GameHost::childWithId(menu->itemContainer, id));
      EXPECT_GT(game_Util::clickCounter, clicks);
      ASSERT_TRUE(game.settle());
      const ovix_Displayable__ref shown = ovix_Display::instance->current;
      // Id 2 opens the custom battle screen's shared instance, 3 the menu's online screen,
      // anything else (4) its LAN screen.
      const ovix_Displayable* expected =
          id == 2 ? static_cast<ovix_Displayable*>(game_CustomBattleScreen::instance.get())
          : id == 3 ? menu->onlineScreen.get() : menu->lanScreen.get();
      EXPECT_EQ(shown.get(), expected) << id;
      // The opened screen's parent is the menu, which is why onBack lands back on it.
      EXPECT_EQ(shown->parent.get(), menu.get());
      shown->onBack();
      ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
    }
    // A missing entry's id does nothing beyond the click.
    for (jint id : {3, 4}) {
      // Only ids whose entry is absent in this case are tried.
      if ((id == 3 && c.online) || (id == 4 && c.lan)) continue;
      const jint clicks = game_Util::clickCounter;
      // No child carries the id, so a stray container with it is handed straight to handleEvent;
      // exactly one click and no screen change are expected.
      ovix_Container__ref stray = make<ovix_Container>();
      stray->setId(id);
      menu->handleEvent(0, stray, nullptr);
      EXPECT_EQ(game_Util::clickCounter, clicks + 1);
      EXPECT_TRUE(GameHost::showing<game_OnlineMenuScreen>());
    }
    // Back clicks (the menu's click, then the base's feedback) and leaves.
    const jint clicks = game_Util::clickCounter;
    game.tapBack();
    // At least one, since the base screen may add its own feedback click.
    EXPECT_GE(game_Util::clickCounter, clicks + 1);
    ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());
    forgetSetupScreens(menu);
    // Sessions made for this case are shut down before the next case replaces the statics.
    for (auto* made : {&g_menuLan, &g_menuOnline}) {
      if (made->ref()) static_cast<PairSession*>(made->ref().get())->shutDown();
    }
  }
}

TEST_F(OnlineMenuScreenTest, ThePlayMenuShowsTheInstance) {
  // With kBattleFirst off, Play leads to the play menu, from which the multiplayer entry is
  // followed.
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  auto main = game.current<game_MainMenuScreen>();
  game.tap(GameHost::childWithId(main->itemContainer, game_MainMenuScreen::kPlay));
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  game.tap(GameHost::childWithId(game.current<game_PlayMenuScreen>()->entryList,
                                 game_PlayMenuScreen::kMultiplayer));
  ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  // Navigation shows the menu's shared instance rather than a newly made screen.
  EXPECT_EQ(GameHost::current<game_OnlineMenuScreen>().get(), game_OnlineMenuScreen::instance.get());
}

}  // namespace
}  // namespace ovix_test
