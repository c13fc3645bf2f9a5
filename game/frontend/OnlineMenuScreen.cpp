/*
 * Builds the multiplayer list and routes its taps. buildContent always adds the custom-battle
 * entry. For each of the online and local-network session kinds that the system returns under the
 * versus session name, it makes a network battle screen bound to that session and adds that entry.
 * handleEvent maps the tapped widget's id to the matching stored screen and shows it as a child of
 * the display.
 */
#include "game/frontend/OnlineMenuScreen.h"

#include "engine/core/Display.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/net/Session.h"
#include "engine/ui/Container.h"
#include "engine/ui/Widget.h"
#include "game/core/Util.h"
#include "game/frontend/CustomBattleScreen.h"
#include "game/frontend/NetBattleScreen.h"
#include "game/frontend/Strings.h"

StaticRef<game_OnlineMenuScreen__ref> game_OnlineMenuScreen::instance;

void game_OnlineMenuScreen::clinit() { make<game_OnlineMenuScreen>(); }

game_OnlineMenuScreen::game_OnlineMenuScreen() {
  instance = game_OnlineMenuScreen__ref(this);
  setUserData(strings::menuScreenTag.ref());
}

void game_OnlineMenuScreen::buildContent(const ovix_WidgetRoot__ref&,
                                         const ovix_Container__ref& content) {
  makeListItem(content, listener(), kCustomBattle, translate(strings::multiplayerCustom.ref()));
  const java_lang_String__ref name = strings::versusSessionName.ref();
  // The true and false passed to the two network screens are the only difference in how they are
  // made; a kind with no session adds no entry and leaves its screen field as it was.
  if (ovix_net_Session__ref online = ovix_System::getSession(strings::onlineSessionKind.ref(), name)) {
    onlineScreen = make<game_NetBattleScreen>(online, true);
    makeListItem(content, listener(), kOnlineBattle, translate(strings::multiplayerOnline.ref()));
  }
  if (ovix_net_Session__ref lan = ovix_System::getSession(strings::lanSessionKind.ref(), name)) {
    lanScreen = make<game_NetBattleScreen>(lan, false);
    makeListItem(content, listener(), kLocalBattle, translate(strings::multiplayerLocal.ref()));
  }
  setItemList(content);
}

void game_OnlineMenuScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                        const ovix_Container__ref& parent) {
  makeButton(parent, kBack);
}

void game_OnlineMenuScreen::handleEvent(jint, const java_lang_Object__ref& source,
                                        const java_lang_Object__ref&) {
  game_Util::playClick();
  // Sources that are not widgets count as id 0, which no case takes, so such events only play the
  // click.
  const jint id =
      isInstanceOf<ovix_Widget>(source) ? static_cast<ovix_Widget*>(source.get())->getId() : 0;
  ovix_Display__ref display = ovix_Display::instance.ref();
  switch (id) {
    case kBack:
      onBack();
      break;
    case kCustomBattle:
      if (display && game_CustomBattleScreen::instance) {
        display->showChild(game_CustomBattleScreen::instance.ref());
      }
      break;
    case kOnlineBattle:
      // Each show is skipped when the display or the screen is missing, so the tap then only
      // clicks.
      if (display && onlineScreen) display->showChild(onlineScreen);
      break;
    case kLocalBattle:
      if (display && lanScreen) display->showChild(lanScreen);
      break;
    default:
      break;
  }
}
