/*
 * Runs the main menu. The constructor makes this screen the static instance, buildUI hooks it to
 * the news screen and points the play menu back at it, and buildContent adds the entries that the
 * platform and the game data allow. Every event arrives in handleEvent, which sorts it by source.
 * A news event shows the news button or opens a chosen item. A Game Center service event updates
 * the signed-in setting and the Game Center button. A popup tap hides the popup, and widget
 * actions reach onButton. Sign-in starts after the first completed transition. The
 * openGameCenterWhenSignedIn flag carries a button press across a sign-in that has not finished
 * yet.
 */
#include "game/frontend/MainMenuScreen.h"

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/online/GameCenterService.h"
#include "engine/online/NewsItem.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/GameCenterScreen.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LeaderboardScreen.h"
#include "engine/ui/LinkListScreen.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/core/Hooks.h"
#include "game/frontend/CampaignScreen.h"
#include "game/frontend/MenuSkin.h"
#include "game/frontend/PlayMenuScreen.h"
#include "game/frontend/Strings.h"
#include "runtime/String.h"

StaticRef<game_MainMenuScreen__ref> game_MainMenuScreen::instance;

game_MainMenuScreen::game_MainMenuScreen() {
  instance = game_MainMenuScreen__ref(this);
  setUserData(strings::menuScreenTag.ref());
}

game_MainMenuScreen::~game_MainMenuScreen() {
  // The listener is taken off both event sources, so neither keeps it after the screen is gone.
  if (ovix_GameCenterService__ref service = gameCenter()) service->removeListener(listener());
  if (ovix_NewsScreen__ref news = ovix_NewsScreen::instance.ref()) news->removeListener(listener());
}

ovix_GameCenterService__ref game_MainMenuScreen::gameCenter() {
  ovix_EventSource__ref service = ovix_System::getGameCenter();
  return isInstanceOf<ovix_GameCenterService>(service)
             ? ref_cast<ovix_GameCenterService__ref>(service)
             : nullptr;
}

// ---- The tree -----------------------------------------------------------------------------

void game_MainMenuScreen::buildUI() {
  ovix_UIScreen::buildUI();
  if (ovix_NewsScreen__ref news = ovix_NewsScreen::instance.ref()) {
    // Removing first keeps a rebuilt tree from adding the same listener a second time.
    news->removeListener(listener());
    news->addListener(listener());
  }
  // The play menu's back action returns to this screen.
  game_PlayMenuScreen::instance->parent = ovix_Displayable__ref(this);
  if (game_App__ref app = game_App::instance) app->applyVolumes();
}

void game_MainMenuScreen::buildContent(const ovix_WidgetRoot__ref&,
                                       const ovix_Container__ref& content) {
  const ovix_EventListener__ref& heard = listener();
  makeListItem(content, heard, kPlay, translate(strings::mainMenuPlay));
  makeListItem(content, heard, kLeaderboard, translate(strings::mainMenuLeaderboard));
  makeListItem(content, heard, kSettings, translate(strings::mainMenuSettings));
  // The game data may define no carousel or link list: then there is no entry to show.
  if (ovix_System::hasFeature(kNewsFeature) && ovix_CarouselScreen::lastRead) {
    makeListItem(content, heard, kCarousel, translate(strings::mainMenuCarousel));
  }
  if (ovix_LinkListScreen::lastRead) {
    makeListItem(content, heard, kLinks, translate(strings::mainMenuLinks));
  }
  makeListItem(content, heard, kWebPage, translate(strings::mainMenuWebPage));
  // The container becomes the screen's item list only after every entry is in it.
  setItemList(content);
}

void game_MainMenuScreen::activate() {
  ovix_UIScreen::activate();
  if (!ovix_System::hasFeature(kNewsFeature)) return;
  if (ovix_NewsScreen__ref news = ovix_NewsScreen::instance.ref()) news->checkForNews();
}

void game_MainMenuScreen::transitionDone() {
  // signInPending starts true and is cleared only here, so the first completed transition with a
  // service present starts the sign-in. While the platform has no service, the flag stays set and
  // a later transition tries again.
  if (!signInPending || !gameCenter()) return;
  signInPending = false;
  signInToGameCenter();
}

// ---- Events -------------------------------------------------------------------------------

void game_MainMenuScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                      const java_lang_Object__ref& arg) {
  ovix_NewsScreen__ref news = ovix_NewsScreen::instance.ref();
  ovix_GameCenterService__ref service = gameCenter();
  // Sources are compared by identity, so a widget never goes to the news or service branches.
  if (news && source.get() == news.get()) {
    if (id == ovix_NewsScreen::kNewsEvent) {
      showNewsButton();
    } else if (id == ovix_NewsScreen::kChosenEvent && isInstanceOf<ovix_NewsItem>(arg)) {
      // A chosen-item event whose argument is not a news item is dropped.
      game_MenuSkin::openNewsLink(ref_cast<ovix_NewsItem__ref>(arg));
    }
  } else if (service && source.get() == service.get()) {
    onGameCenterEvent(id);
  } else if (popup && source.get() == popup.get()) {
    hidePopup();
  } else {
    // Events from anything else, including the entries and the icon buttons, go to the base
    // handler.
    ovix_UIScreen::handleEvent(id, source, arg);
  }
}

void game_MainMenuScreen::onButton(jint id, const java_lang_Object__ref&) {
  // Every action clicks, including an id that has no case.
  playClick();
  switch (id) {
    case kPlay:
      play();
      break;
    case kLeaderboard:
      showScreen(ovix_LeaderboardScreen::instance.ref());
      break;
    case kSettings:
      // Settings come from the game_Hooks factory and are pushed, while the other entries are
      // shown as children.
      pushScreen(game_Hooks::callCreateSettingsScreen());
      break;
    case kLinks:
      showScreen(ovix_LinkListScreen::lastRead.ref());
      break;
    case kCarousel:
      showScreen(ovix_CarouselScreen::lastRead.ref());
      break;
    case kWebPage:
      openWebPage();
      break;
    case kNews:
      openNews();
      break;
    case kGameCenter:
      openGameCenter();
      break;
    default:
      break;
  }
}

void game_MainMenuScreen::play() {
  ovix_Display__ref display = ovix_Display::instance.ref();
  game_PlayMenuScreen__ref menu = game_PlayMenuScreen::instance.ref();
  if (!display || !menu) return;
  // With battle-first set, startBattle's result decides. A false return keeps the setting, so the
  // next press tries the quick battle again.
  if (!display->getSetting(kBattleFirst)) {
    display->showChild(menu);
  } else if (menu->startBattle()) {
    display->setSetting(kBattleFirst, false);
  }
}

void game_MainMenuScreen::showScreen(const ovix_Displayable__ref& screen) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (display && screen) display->showChild(screen);
}

void game_MainMenuScreen::openWebPage() { nativeOpenUrl(strings::gameWebAddress); }

// ---- News -------------------------------------------------------------------------------------

void game_MainMenuScreen::setNewsIcon(jint image) {
  // The icon is the button's first child. A button without an image view there is left as it is.
  if (newsButton && newsButton->getChildCount() > 0 &&
      isInstanceOf<ovix_ImageView>(newsButton->getChild(0))) {
    ref_cast<ovix_ImageView__ref>(newsButton->getChild(0))->setImage(ovix_Image::get(image));
  }
}

void game_MainMenuScreen::showNewsButton() {
  // A later news event only resets the icon to the unread one, so a read button turns back when
  // more news arrives.
  if (newsButton) {
    setNewsIcon(kNewsIcon);
    return;
  }
  // Before the tree exists there is nowhere to put the button. The event is dropped, and the next
  // news event tries again.
  if (!root) return;
  ovix_Panel__ref button = ovix_UITheme::createButtonPanel(nullptr, ovix_Image::get(kNewsIcon), -1,
                                                           ovix_Style::kLeft, ovix_Style::kTop);
  button->getStyle()->paddingTop = 0;
  button->setId(kNews);
  button->addListener(listener());
  newsButton = button;
  root->add(button);
  // The button is placed against the whole virtual screen, so its left and top style put it in the
  // top-left corner.
  ovix_Layout::placeChild(button, 0, 0, ovix_Display::virtualWidth, ovix_Display::virtualHeight);
}

void game_MainMenuScreen::openNews() {
  setNewsIcon(kNewsReadIcon);
  showScreen(ovix_NewsScreen::instance.ref());
}

// ---- Game Center ----------------------------------------------------------------------------

void game_MainMenuScreen::openGameCenter() {
  // The flag is set before the check. A press that has to sign in first then still opens the
  // screen when the signed-in event arrives.
  openGameCenterWhenSignedIn = true;
  ovix_GameCenterService__ref service = gameCenter();
  if (!service) return;
  if (service->isAuthenticated()) {
    ovix_GameCenterScreen::open(ovix_Displayable__ref(this));
  } else {
    signInToGameCenter();
  }
}

void game_MainMenuScreen::signInToGameCenter() {
  ovix_GameCenterService__ref service = gameCenter();
  if (!service) return;
  // This is the remove-then-add pattern again, so repeated sign-ins register the listener once.
  service->removeListener(listener());
  service->addListener(listener());
  service->nativeAuthenticate();
}

void game_MainMenuScreen::onGameCenterEvent(jint id) {
  // Any service event hides the popup first, whatever its id.
  hidePopup();
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (id == kNotSignedIn) {
    // Whatever an earlier sign-in said, the player is not signed in now.
    if (display) display->setSetting(kGameCenterSignedIn, false);
    return;
  }
  // Ids other than the two sign-in events do nothing further.
  if (id != kSignedIn) return;
  if (display) display->setSetting(kGameCenterSignedIn, true);
  // Signed in after the player pressed the Game Center button: the campaign's score and
  // achievements go first, before the Game Center screen opens.
  if (openGameCenterWhenSignedIn) {
    if (game_CampaignScreen__ref campaign = game_CampaignScreen::instance) campaign->reportToGameCenter();
  }
  // When the button already exists, only a pending press opens the Game Center screen. The flag is
  // cleared, so later sign-in events do not open the screen again.
  if (gameCenterButton) {
    if (openGameCenterWhenSignedIn) {
      openGameCenterWhenSignedIn = false;
      ovix_GameCenterScreen::open(ovix_Displayable__ref(this));
    }
    return;
  }
  // On a first sign-in, the button is made and placed against the whole screen. This path does not
  // open the Game Center screen.
  addGameCenterButton(root);
  ovix_Layout::placeChild(gameCenterButton, 0, 0, ovix_Display::virtualWidth,
                          ovix_Display::virtualHeight);
}

void game_MainMenuScreen::addGameCenterButton(const ovix_Container__ref& parent) {
  gameCenterButton = addButton(parent, kGameCenter, nullptr, ovix_Image::get(kGameCenterIcon),
                               ovix_Drawable::grey(0xCC));
}
