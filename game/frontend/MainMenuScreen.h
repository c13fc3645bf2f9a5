// The hub of the game outside battle and a returning player's first screen: a list of
// entries at the top right (play, leaderboard, settings, the carousel of linked pages,
// the list of links, the game's web page), a news button at the top left once news is
// available and a Game Center button at the bottom left once the player is signed in.
// It listens to the news screen and to the Game Center service. Each construction makes
// a new single instance. Main thread only.
#pragma once

#include "engine/online/Forward.h"
#include "engine/ui/UIScreen.h"
#include "game/frontend/Forward.h"

struct game_MainMenuScreen : ovix_UIScreen {
  OVIX_CLASS(game_MainMenuScreen, ovix_UIScreen)

  // Action ids: the entries, then the icon button.
  static constexpr jint kPlay = 1;
  static constexpr jint kLeaderboard = 2;
  static constexpr jint kSettings = 3;
  static constexpr jint kLinks = 4;
  static constexpr jint kCarousel = 5;
  static constexpr jint kWebPage = 6;
  static constexpr jint kNews = 7;
  static constexpr jint kGameCenter = 9;
  // Atlas images of the icon buttons.
  static constexpr jint kGameCenterIcon = 43;
  static constexpr jint kNewsIcon = 45;
  static constexpr jint kNewsReadIcon = 46;
  // The platform feature that brings the carousel entry and the news.
  static constexpr jint kNewsFeature = 13;
  // The application's settings flags used here.
  static constexpr jint kBattleFirst = 4;
  static constexpr jint kGameCenterSignedIn = 32;
  // Events of the Game Center service.
  static constexpr jint kNotSignedIn = 2;
  static constexpr jint kSignedIn = 3;

  // Becomes the instance, replacing and releasing an older one.
  game_MainMenuScreen();
  // No longer heard by the news screen and the Game Center service.
  ~game_MainMenuScreen() override;

  // The news screen's events, the Game Center service's, the popup's tap, then the
  // widgets' as onButton.
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // The base activation, then, with the news feature, the (at most daily) news check.
  void activate() override;
  // The end of the first transition into the screen starts the Game Center sign-in.
  void transitionDone() override;
  // The base tree, heard by the news screen, then the play menu's parent and the menu
  // music.
  void buildUI() override;
  // The entries, as the game data and the platform allow, as the item list: the
  // carousel's with the news feature and a carousel in the game data, the links' with a
  // link list in it.
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  // A click, then the entry's or button's action.
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  // The play entry: the quick battle while the battle-first flag is set (the flag is
  // cleared only when the battle starts), else the play menu.
  void play();
  // News is available: the news button, made once at the top left, shows icon 45.
  void showNewsButton();
  // The news button shows icon 46 and the news screen opens.
  void openNews();
  // The news button's icon becomes that atlas image.
  void setNewsIcon(jint image);
  void openGameCenter();
  // Heard again by the Game Center service, which starts signing in.
  void signInToGameCenter();
  void onGameCenterEvent(jint id);
  // The Game Center button at the bottom left, placed once over the whole screen.
  void addGameCenterButton(const ovix_Container__ref& parent);
  static void openWebPage();
  // The screen (when there is one) shown as a child of the current one.
  static void showScreen(const ovix_Displayable__ref& screen);
  // The Game Center service, when the platform has one.
  static ovix_GameCenterService__ref gameCenter();

  ovix_Panel__ref newsButton;
  ovix_Panel__ref gameCenterButton;
  bool signInPending = true;
  bool openGameCenterWhenSignedIn = false;

  static StaticRef<game_MainMenuScreen__ref> instance;
};
