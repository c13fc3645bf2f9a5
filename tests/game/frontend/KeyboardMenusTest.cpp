// The menus by keys alone on the headless game: on every kind of menu screen a player
// reaches, the first key shows where the keys are, Tab and the arrows move it (on a
// list screen the arrows stay in the list and Tab goes beside it too), the control it
// is on is framed in white, and Return presses it. Real GLES at 960 x 540.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/LinkListScreen.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "engine/text/TextSprite.h"
#include "game/core/battle/HotspotList.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/LinkPageScreen.h"
#include "game/frontend/MainMenuScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/SettingsScreen.h"
#include "game/frontend/StatsPanel.h"
#include "game/frontend/UnlockListScreen.h"
#include "game/frontend/UpgradeScreen.h"
#include "game/frontend/VersusScreen.h"
#include "platform/linux/KeyInput.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/frontend/GameHost.h"
#include "tests/support/BuildPaths.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

namespace keys = ovix_platform::keys;

class KeyboardMenusTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game.bootToMainMenu()); }
  void TearDown() override {
    nullUrlBackend().fails = false;
    recordedUrls().clear();
  }

  static ovix_UIScreen__ref screen() {
    return ref_cast<ovix_UIScreen__ref>(ovix_Display::instance->current);
  }
  // The widget the keys are on, or null.
  static ovix_Widget__ref on() { return screen()->keyFocus(); }
  static jint onId() { return on() ? on()->getId() : -1; }
  void press(int key) { game.host.pressKey(key); }
  bool tabTo(jint id) { return game.keysTo(id); }
  int frameWhite(jint left, jint top, jint width) { return game.focusFrameWhite(left, top, width); }
  int frameWhite(const ovix_Widget__ref& widget) {
    return frameWhite(widget->getX(), widget->getY(), widget->getWidth());
  }
  // Whether the keys are on an entry of the screen's item list.
  static bool onList() {
    return on() && screen()->itemContainer && on()->getParent().get() == screen()->itemContainer.get();
  }
  // On a list screen: Tab from the list reaches each control beside it, framed, and comes
  // round to the list, its entry kept; Shift+Tab walks back, and up or down bring the keys
  // to the list again. The ids of the controls beside the list, in Tab order.
  std::vector<jint> expectTabLeavesTheList(const std::string& name) {
    SCOPED_TRACE(name);
    ovix_UIScreen::keyNavigation = true;
    press(keys::kUp);
    EXPECT_TRUE(onList());
    const jint entry = screen()->selectedItemIndex();
    std::vector<jint> beside;
    for (int i = 0; i < 20 && on(); ++i) {
      press(keys::kNext);
      if (onList()) break;
      if (!on()) break;
      beside.push_back(onId());
      EXPECT_GT(frameWhite(on()), on()->getWidth() * 3 / 4) << onId();
      if (beside.size() == 1) game.screenshot("keys-beside-" + name);
    }
    EXPECT_TRUE(onList()) << "Tab comes round to the list";
    EXPECT_FALSE(beside.empty());
    EXPECT_EQ(screen()->selectedItemIndex(), entry);
    if (beside.empty()) return beside;
    press(keys::kPrevious);
    EXPECT_EQ(onId(), beside.back());
    EXPECT_FALSE(onList());
    press(keys::kDown);
    EXPECT_TRUE(onList()) << "the arrows are the list's";
    return beside;
  }
  // Tab until the keys are on the control beside the list with the id; false after a round.
  bool tabBesideTo(jint id) {
    for (int i = 0; i < 20 && (onList() || onId() != id); ++i) press(keys::kNext);
    return !onList() && onId() == id;
  }
  // Whatever the screen: the first key shows a framed stop, Tab moves to another, framed
  // in its turn, and Shift+Tab (up) comes back.
  void expectKeysWalk(const std::string& name) {
    SCOPED_TRACE(name);
    ovix_UIScreen::keyNavigation = false;
    press(keys::kDown);
    ovix_Widget__ref first = on();
    ASSERT_TRUE(first) << "the first key shows where the keys are";
    game.screenshot("keys-" + name);
    EXPECT_GT(frameWhite(first), first->getWidth() * 3 / 4);
    press(keys::kDown);
    ovix_Widget__ref second = on();
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_GT(frameWhite(second), second->getWidth() * 3 / 4);
    if (second->getY() != first->getY() || second->getHeight() != first->getHeight()) {
      EXPECT_LT(frameWhite(first), first->getWidth() / 4) << "the frame left the first stop";
    }
    press(keys::kUp);
    EXPECT_EQ(on().get(), first.get());
  }
  // Shows the screen over the current one and waits until it is in place.
  template <class Screen>
  bool show(const ovix_Displayable__ref& s) {
    ovix_Display::instance->showChild(s);
    return game.settleOn<Screen>();
  }

  GameHost game;
};

TEST_F(KeyboardMenusTest, MainMenuAndSettingsByKeysAlone) {
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  expectKeysWalk("main-menu");

  // The entries by keys: Settings.
  ASSERT_TRUE(tabTo(game_MainMenuScreen::kSettings));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  expectKeysWalk("settings");
  game_SettingsScreen& settings = *game.current<game_SettingsScreen>();

  // Each control of the settings answers Return or the arrows where it is.
  const bool online = game.app()->getSetting(game_SettingsScreen::kOnlineFlag);
  // From the middle, whatever an earlier game of this process left; left as found.
  const jint volumes[] = {ovix_System::getVolume(0), ovix_System::getVolume(1)};
  settings.musicSlider->setValue(5);
  settings.soundSlider->setValue(5);
  struct Step {
    jint id;
    int key;
  };
  const Step steps[] = {
      {game_SettingsScreen::kMusicMute, keys::kFire},
      {game_SettingsScreen::kSoundSlider, keys::kLeft},
      {game_SettingsScreen::kOnlineOption, keys::kFire},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.id);
    ASSERT_TRUE(tabTo(s.id));
    press(s.key);
  }
  EXPECT_EQ(settings.musicSlider->getValue(), 0);
  EXPECT_EQ(ovix_System::getVolume(0), 0);
  EXPECT_EQ(settings.soundSlider->getValue(), 4);
  EXPECT_EQ(ovix_System::getVolume(1), 40);
  EXPECT_NE(game.app()->getSetting(game_SettingsScreen::kOnlineFlag), online);

  // The reset asks its question; back leaves it, and the settings.
  ASSERT_TRUE(tabTo(game_SettingsScreen::kReset));
  press(keys::kFire);
  EXPECT_TRUE(game.settleOn<ovix_DialogScreen>());
  press(keys::kBack);
  ASSERT_TRUE(game.settleOn<game_SettingsScreen>());
  press(keys::kBack);
  EXPECT_TRUE(game.settleOn<game_MainMenuScreen>());
  ovix_System::setVolume(0, volumes[0]);
  ovix_System::setVolume(1, volumes[1]);
}

TEST_F(KeyboardMenusTest, EveryOtherMenuScreenWalksAndPresses) {
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  // The play menu and the multiplayer menu, by keys from the main menu.
  ASSERT_TRUE(tabTo(game_MainMenuScreen::kPlay));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  expectKeysWalk("play-menu");
  ASSERT_TRUE(tabTo(game_PlayMenuScreen::kMultiplayer));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  expectKeysWalk("online-menu");
  ASSERT_TRUE(tabTo(game_OnlineMenuScreen::kCustomBattle));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_CustomBattleScreen>());
  expectKeysWalk("custom-battle");
  // Back takes the keys' way home too.
  press(keys::kBack);
  ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  press(keys::kBack);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  press(keys::kBack);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  // The link list: Return on its first entry, the help page, opens it from the bundle.
  ASSERT_TRUE(tabTo(game_MainMenuScreen::kLinks));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<ovix_LinkListScreen>());
  expectKeysWalk("link-list");
  ovix_Widget__ref help;
  for (int i = 0; i < 10 && !help; ++i) {
    if (on() && on()->getId() != ovix_LinkListScreen::kButtonBack) help = on();
    else press(keys::kDown);
  }
  ASSERT_TRUE(help);
  recordedUrls().clear();
  press(keys::kFire);
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{std::string(ovix_build::bundleDir) + "/" +
                                                     ovix_bundlegen::kHelpPage});
  press(keys::kBack);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  // The link page of the game data.
  game_LinkPageScreen__ref page;
  for (jint i = 0; ovix_Loadable::objectTable && i < ovix_Loadable::objectTable->length && !page; ++i) {
    if (isInstanceOf<game_LinkPageScreen>(ovix_Loadable::objectTable->data[i])) {
      page = ref_cast<game_LinkPageScreen__ref>(ovix_Loadable::objectTable->data[i]);
    }
  }
  ASSERT_TRUE(page);
  ASSERT_TRUE(show<game_LinkPageScreen>(page));
  expectKeysWalk("link-page");
  ASSERT_TRUE(tabTo(game_LinkPageScreen::kOpen));
  recordedUrls().clear();
  // The demo's page leads nowhere yet: its address is told as not opened.
  const std::string link = javaStringToPlatformString(page->chosenLink());
  testing::internal::CaptureStderr();
  press(keys::kFire);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("link not opened: " + link), std::string::npos) << log;
  EXPECT_TRUE(recordedUrls().empty());
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  // The map's upgrade and unlock screens.
  game_CampaignScreen__ref map = game.openMap();
  ASSERT_TRUE(map);
  map->bindChildScreens();
  ASSERT_TRUE(show<game_UpgradeScreen>(map->upgradeScreen));
  expectKeysWalk("upgrade");
  press(keys::kBack);
  ASSERT_TRUE(game.settleOn<game_CampaignScreen>());
  ASSERT_TRUE(show<game_UnlockListScreen>(map->unlockScreen));
  expectKeysWalk("unlock-list");
  ASSERT_TRUE(tabTo(game_UnlockListScreen::kBack));
  press(keys::kFire);
  EXPECT_TRUE(game.settleOn<game_CampaignScreen>());
}

// The controls beside a list (the main menu's Game Center button, the back buttons) by
// Tab and Return, the list's own keys kept; the leaderboard, an entry of the main menu.
TEST_F(KeyboardMenusTest, TabReachesTheControlsBesideEveryList) {
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  game_MainMenuScreen__ref menu = game.current<game_MainMenuScreen>();
  ASSERT_GE(game.framesUntil([&] { return bool(menu->gameCenterButton); }, 120), 0);
  const std::vector<jint> beside = expectTabLeavesTheList("main-menu");
  EXPECT_NE(std::find(beside.begin(), beside.end(), game_MainMenuScreen::kGameCenter), beside.end());
  ASSERT_TRUE(tabBesideTo(game_MainMenuScreen::kGameCenter));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<ovix_GameCenterScreen>());
  expectTabLeavesTheList("game-center");
  ASSERT_TRUE(tabBesideTo(ovix_GameCenterScreen::kBack));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  ASSERT_TRUE(tabTo(game_MainMenuScreen::kLeaderboard));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<ovix_LeaderboardScreen>());
  // Without the service here: its message, which a key takes away with the screen.
  EXPECT_TRUE(screen()->isPopupShown());
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_MainMenuScreen>());

  // The play menu and the multiplayer menu, left by their back buttons.
  ASSERT_TRUE(tabTo(game_MainMenuScreen::kPlay));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  expectTabLeavesTheList("play-menu");
  ASSERT_TRUE(tabTo(game_PlayMenuScreen::kMultiplayer));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_OnlineMenuScreen>());
  expectTabLeavesTheList("online-menu");
  ASSERT_TRUE(tabBesideTo(game_OnlineMenuScreen::kBack));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  ASSERT_TRUE(tabBesideTo(game_PlayMenuScreen::kBack));
  press(keys::kFire);
  EXPECT_TRUE(game.settleOn<game_MainMenuScreen>());
}

// The versus screen draws its controls itself: Tab and the arrows walk them, framed as on
// the menus, and Return presses the one the keys are on; while the status covers the
// screen the keys are on the status, framed round its text, and Return does what a tap
// on it does (before a sign-in, it leaves).
TEST_F(KeyboardMenusTest, TheVersusScreenByKeys) {
  game.app()->setSetting(game_MainMenuScreen::kBattleFirst, false);
  ASSERT_TRUE(tabTo(game_MainMenuScreen::kPlay));
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>());
  const auto openVersus = [&] {
    if (!tabTo(game_PlayMenuScreen::kVersus)) return false;
    press(keys::kFire);
    return game.settleOn<game_VersusScreen>();
  };
  ASSERT_TRUE(openVersus());
  game_VersusScreen__ref versus = game.current<game_VersusScreen>();
  ASSERT_TRUE(versus->statusShown) << "no service here";
  for (int key : {keys::kNext, keys::kDown, keys::kPrevious}) {
    press(key);
    EXPECT_EQ(versus->keyFocusId, game_VersusScreen::kHotStatus) << key;
  }
  game.screenshot("keys-versus-status");
  {
    jint x = 0, y = 0, w = 0, h = 0;
    versus->statusFrame(x, y, w, h);
    EXPECT_GT(frameWhite(x, y, w), w * 3 / 4) << "the status framed";
    EXPECT_GE(y + h, ovix_MessageOverlay::closingLineTop(versus->statusText->getHeight()) +
                         versus->statusClosing->getHeight() + game_VersusScreen::kStatusFramePadding)
        << "round the closing line too";
  }
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<game_PlayMenuScreen>()) << "Return leaves as a tap on the status does";
  ASSERT_TRUE(openVersus());
  auto signedIn = [&] {
    versus->hideStatus();
    versus->statsPanel->setData(jstr(u"Ann"), 12, 3, 4, 1, 0, 1025, 1100);
    versus->state = game_VersusScreen::kReady;
  };
  signedIn();

  auto frameOn = [&](jint id) {
    const jint at = versus->hotspots->indexOf(id);
    if (at < 0) return 0;
    const jshort* r = versus->hotspots->records->data + at * game_HotspotList::kFields;
    return r[3] > 0 ? frameWhite(r[1], r[2], r[3]) * 4 / r[3] : 0;  // quarters of its width
  };
  std::vector<jint> walked;
  for (int i = 0; i < 12; ++i) {
    press(keys::kNext);
    if (!walked.empty() && versus->keyFocusId == walked.front()) break;
    walked.push_back(versus->keyFocusId);
    EXPECT_GE(frameOn(versus->keyFocusId), 3) << versus->keyFocusId;
  }
  game.screenshot("keys-versus");
  for (jint id : {game_VersusScreen::kHotBack, game_VersusScreen::kHotSearch, game_VersusScreen::kHotUpgrade,
                  game_VersusScreen::kHotLeaderboard}) {
    EXPECT_NE(std::find(walked.begin(), walked.end(), id), walked.end()) << id;
  }
  // The arrows walk the same round, Shift+Tab and left back.
  ASSERT_GE(walked.size(), 2u);
  press(keys::kRight);
  EXPECT_EQ(versus->keyFocusId, walked[1]);
  press(keys::kLeft);
  press(keys::kPrevious);
  EXPECT_EQ(versus->keyFocusId, walked.back());

  for (int i = 0; i < 12 && versus->keyFocusId != game_VersusScreen::kHotLeaderboard; ++i) press(keys::kNext);
  press(keys::kFire);
  ASSERT_TRUE(game.settleOn<ovix_CustomLeaderboardScreen>());
  press(keys::kBack);
  ASSERT_TRUE(game.settleOn<game_VersusScreen>());
  signedIn();
  for (int i = 0; i < 12 && versus->keyFocusId != game_VersusScreen::kHotBack; ++i) press(keys::kNext);
  press(keys::kFire);
  EXPECT_TRUE(game.settleOn<game_PlayMenuScreen>());
}

// The Game Center stand-in's views, chosen by keys from its menu: each says on the screen
// what the player holds, here nothing yet.
TEST_F(KeyboardMenusTest, TheGameCenterViewsSayWhatThePlayerHolds) {
  game_MainMenuScreen__ref menu = game.current<game_MainMenuScreen>();
  ASSERT_GE(game.framesUntil([&] { return bool(menu->gameCenterButton); }, 120), 0);
  game.tap(menu->gameCenterButton);
  ASSERT_TRUE(game.settleOn<ovix_GameCenterScreen>());
  struct View {
    jint id;
    std::string says;
  };
  const View views[] = {
      {ovix_GameCenterScreen::kAchievements, "The first lands: not yet"},
      {ovix_GameCenterScreen::kLeaderboard | (ovix_bundlegen::kCampaignScoreLeaderboard << 8),
       "Campaign score: no score yet"},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.says);
    // The last view's notice closed first, by the key its line names.
    if (screen()->isNoticeShown()) press(keys::kFire);
    ASSERT_FALSE(screen()->isNoticeShown());
    ASSERT_TRUE(tabTo(v.id));
    press(keys::kFire);
    ovix_UIScreen__ref shown = screen();
    ASSERT_TRUE(shown->isNoticeShown());
    EXPECT_NE(javaStringToPlatformString(shown->getNotice()).find(v.says), std::string::npos)
        << javaStringToPlatformString(shown->getNotice());
  }
  game.frames(2);
  game.screenshot("game-center-view");
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  EXPECT_GT(game.pixelsNear(0xFFFFFFFFu, 40, w / 8, h / 2 - 40, w * 7 / 8, h / 2 + 40), 50);
}

// A link the machine cannot open: the notice on the screen, with the address, for a
// few seconds, and a line in the log. Its band lies clear of the entry that was chosen
// (and of the keys' frame round it), at the host's size as at the map's widths. The
// notice says how to close it sooner, and Return or a click does, pressing nothing under
// it.
TEST_F(KeyboardMenusTest, ALinkThatCannotOpenSaysSoClearOfItsEntry) {
  nullUrlBackend().fails = true;
  game_MainMenuScreen__ref menu = game.current<game_MainMenuScreen>();
  const ovix_Widget__ref entry = GameHost::childWithId(menu->itemContainer, game_MainMenuScreen::kWebPage);
  ASSERT_TRUE(entry);
  const jint w = ovix_Display::virtualWidth;
  const jint h = ovix_Display::virtualHeight;
  constexpr jint kFrame = 4;  // the keys' frame reaches this far round a control
  const auto clear = [&](const char* where) {
    jint top = 0, band = 0;
    menu->noticeBand(top, band);
    EXPECT_GT(band, 0) << where;
    EXPECT_TRUE(top + band <= entry->getY() - kFrame || top >= entry->getY() + entry->getHeight() + kFrame)
        << where << ": the band (" << top << ", " << band << ") over the entry (" << entry->getY() << ", "
        << entry->getHeight() << ")";
    EXPECT_GE(top, 0) << where;
    EXPECT_LE(top + band, ovix_Display::virtualHeight) << where;
    return std::pair{top, band};
  };
  game.frames(1);
  const auto darkIn = [&](jint top, jint bottom) { return game.pixelsNear(0xFF000000u, 24, 0, top, w / 4, bottom); };
  const int entryDarkBefore = darkIn(entry->getY(), entry->getY() + entry->getHeight());
  testing::internal::CaptureStderr();
  game.tap(entry);
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("link not opened: https://"), std::string::npos) << log;
  EXPECT_TRUE(menu->isNoticeShown());
  ASSERT_TRUE(menu->getNotice());
  EXPECT_NE(javaStringToPlatformString(menu->getNotice()).find("https://"), std::string::npos);
  const auto [top, band] = clear("tapped");
  game.frames(2);
  game.screenshot("link-not-opened");
  // The band dark with the text in it; the entry's rows as they were.
  EXPECT_GT(darkIn(top + 2, top + band - 2), (band - 4) * w / 4 * 3 / 4);
  EXPECT_GT(game.pixelsNear(0xFFFFFFFFu, 40, w / 8, top, w * 7 / 8, top + band), 50);
  EXPECT_LE(darkIn(entry->getY(), entry->getY() + entry->getHeight()), entryDarkBefore + w / 16)
      << "the band over the entry";
  EXPECT_NE(javaStringToPlatformString(menu->getNotice()).find("\nClick or press Return to close"),
            std::string::npos)
      << javaStringToPlatformString(menu->getNotice());

  // Return closes it, and the entry the keys are on stays unpressed.
  ovix_UIScreen::keyNavigation = true;
  testing::internal::CaptureStderr();
  press(keys::kFire);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("link not opened"), std::string::npos)
      << "the key opened a link";
  EXPECT_FALSE(menu->isNoticeShown()) << "Return";
  EXPECT_TRUE(GameHost::showing<game_MainMenuScreen>()) << "the key pressed an entry";
  // So does a click, even one on the entry.
  const ovix_Widget__ref website = GameHost::childWithId(menu->itemContainer, game_MainMenuScreen::kWebPage);
  testing::internal::CaptureStderr();
  game.tap(website);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(menu->isNoticeShown());
  testing::internal::CaptureStderr();
  game.tap(website);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("link not opened"), std::string::npos)
      << "the click opened a link";
  EXPECT_FALSE(menu->isNoticeShown()) << "a click";
  EXPECT_TRUE(GameHost::showing<game_MainMenuScreen>());

  // Left alone, it goes by itself.
  testing::internal::CaptureStderr();
  game.tap(website);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(menu->isNoticeShown());
  EXPECT_GE(game.framesUntil([&] { return !menu->isNoticeShown(); }, 1200), 0);

  // By the keys, on screens from 4:3 to 19.5:9.
  for (jint width : {800, 960, 1066, 1300}) {
    SCOPED_TRACE("width " + std::to_string(width));
    ovix_Display::virtualWidth = width;
    ovix_Display::virtualHeight = 600;
    menu->getRoot()->setBounds(0, 0, width, 600);
    menu->handleEvent(entry->getId(), entry, nullptr);
    clear("by the keys");
    game.framesWithoutPictures(1);
    ASSERT_GE(game.framesUntil([&] { return !menu->isNoticeShown(); }, 1200), 0);
  }
  ovix_Display::virtualWidth = w;
  ovix_Display::virtualHeight = h;
  menu->getRoot()->setBounds(0, 0, w, h);
}

// More games: the middle picture, clicked or chosen by Return, has a link that leads
// nowhere yet. The notice that says so lies clear of the picture and its mirror image,
// which still show whole, at pixels.
TEST_F(KeyboardMenusTest, AMoreGamesLinkThatCannotOpenSaysSoClearOfItsPicture) {
  game.tap(GameHost::childWithId(game.current<game_MainMenuScreen>()->itemContainer, game_MainMenuScreen::kCarousel));
  ASSERT_TRUE(game.settleOn<ovix_CarouselScreen>());
  const ovix_CarouselScreen__ref carousel = game.current<ovix_CarouselScreen>();
  const jint w = ovix_Display::virtualWidth;
  const jint pictureTop = ovix_CarouselScreen::kBaseLine - ovix_bundlegen::kCarouselPictureHeight;
  const jint mirrorBottom = ovix_CarouselScreen::kBaseLine + ovix_bundlegen::kCarouselPictureHeight;
  const unsigned picture = ovix_bundlegen::kCarouselPictures[carousel->nearestItem()].colour;
  const struct {
    const char* how;
    std::function<void()> choose;
  } ways[] = {{"clicked", [&] { game.host.tap(w / 2, ovix_CarouselScreen::kBaseLine - 20); }},
              {"by Return", [&] { press(keys::kFire); }}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    game.frames(2);
    way.choose();
    ASSERT_TRUE(carousel->isNoticeShown());
    EXPECT_NE(javaStringToPlatformString(carousel->getNotice()).find("could not be opened"), std::string::npos);
    jint top = 0, band = 0;
    carousel->noticeBand(top, band);
    EXPECT_TRUE(top + band <= pictureTop || top >= mirrorBottom)
        << "the band (" << top << ", " << band << ") over the picture (" << pictureTop << " to " << mirrorBottom
        << ")";
    EXPECT_GE(top, 0);
    game.frames(2);
    game.screenshot(std::string("more-games-link-not-opened-") + (way.how[0] == 'c' ? "clicked" : "return"));
    // The band dark across its rows (nearly black glass, on the white ground), with the
    // text in it; the picture's colour down its middle, from its top to the base line.
    EXPECT_GT(game.pixelsNear(0xFF202020u, 32, 0, top + 2, w / 8, top + band - 2), (band - 4) * w / 8 * 3 / 4);
    EXPECT_GT(game.pixelsNear(0xFFFFFFFFu, 40, w / 8, top, w * 7 / 8, top + band), 50);
    const jint rows = ovix_CarouselScreen::kBaseLine - pictureTop - 8;
    EXPECT_GT(game.pixelsNear(picture, 12, w / 2 - 2, pictureTop + 4, w / 2 + 2, ovix_CarouselScreen::kBaseLine - 4),
              rows * 4 * 9 / 10)
        << "the band over the picture";
    // Return closes it, opening nothing.
    press(keys::kFire);
    EXPECT_FALSE(carousel->isNoticeShown());
  }
}

}  // namespace
}  // namespace ovix_test
