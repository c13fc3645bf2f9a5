/*
 * Builds the play menu from the fixed entry table and dispatches its taps. The table gives both
 * the list order and each entry's caption; captionOf looks an id up in it, and openEntry treats a
 * missing caption as an unknown id. Quick battle goes through startBattle, the other entries
 * through openEntry, and back through onBack without the click that every other tap plays here.
 */
#include "game/frontend/PlayMenuScreen.h"

#include <iterator>

#include "engine/core/Display.h"
#include "engine/ui/Container.h"
#include "engine/ui/Widget.h"
#include "game/core/PendingScreen.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/frontend/OnlineMenuScreen.h"
#include "game/frontend/Strings.h"
#include "game/frontend/VersusScreen.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

StaticRef<game_PlayMenuScreen__ref> game_PlayMenuScreen::instance;

namespace {

// The entries in their order on the screen.
struct Entry {
  jint id;
  StaticRef<java_lang_String__ref>* caption;
};
// The order here is the order on screen; the ids are the header's action ids, not indices.
const Entry kEntries[] = {
    {game_PlayMenuScreen::kDataScreen, &strings::playMenuCampaign},
    {game_PlayMenuScreen::kVersus, &strings::playMenuVersus},
    {game_PlayMenuScreen::kQuickBattle, &strings::playMenuQuickBattle},
    {game_PlayMenuScreen::kMultiplayer, &strings::playMenuMultiplayer},
};

// A linear search; ids absent from the table, such as kBack, give null.
java_lang_String__ref captionOf(jint id) {
  for (const Entry& entry : kEntries) {
    if (entry.id == id) return ovix_Object::translate(entry.caption->ref());
  }
  return nullptr;
}

}  // namespace

void game_PlayMenuScreen::clinit() { make<game_PlayMenuScreen>(); }

game_PlayMenuScreen::game_PlayMenuScreen() {
  instance = game_PlayMenuScreen__ref(this);
  setUserData(strings::menuScreenTag.ref());
}

void game_PlayMenuScreen::buildContent(const ovix_WidgetRoot__ref&,
                                       const ovix_Container__ref& content) {
  entryList = content;
  rebuildEntries();
}

void game_PlayMenuScreen::rebuildEntries() {
  // Clearing first keeps a repeated rebuild from duplicating the entries.
  entryList->removeAll();
  for (const Entry& entry : kEntries) {
    makeListItem(entryList, listener(), entry.id, captionOf(entry.id));
  }
  setItemList(entryList);
}

void game_PlayMenuScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                      const ovix_Container__ref& parent) {
  makeButton(parent, kBack);
}

void game_PlayMenuScreen::handleEvent(jint, const java_lang_Object__ref& source,
                                      const java_lang_Object__ref&) {
  const jint id = isInstanceOf<ovix_Widget>(source) ? static_cast<ovix_Widget*>(source.get())->getId() : 0;
  // Going back plays the click itself: one click per tap.
  if (id == kBack) {
    onBack();
    return;
  }
  game_Util::playClick();
  if (id == kQuickBattle) {
    startBattle();
  } else {
    openEntry(id);
  }
}

bool game_PlayMenuScreen::startBattle() {
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (!battle || !display) {
    nativeLog(strings::quickBattleNoScreen);
    return false;
  }
  if (!battle->startTutorialBattle()) {
    nativeLog(strings::quickBattleRefused);
    return false;
  }
  // The parent is set only after the battle has agreed to start, so a refused start leaves the
  // battle screen's parent untouched.
  battle->parent = ovix_Displayable__ref(this);
  display->setCurrent(battle);
  return true;
}

void game_PlayMenuScreen::openEntry(jint id) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  java_lang_String__ref caption = captionOf(id);
  if (!display || !caption) return;
  // A data entry that is not a displayable is logged and then falls through to the pending screen
  // below, because none of the later id checks match it.
  if (id == kDataScreen) {
    ovix_Loadable__ref object = game_Util::objectAt(kDataScreenEntry);
    if (isInstanceOf<ovix_Displayable>(object)) {
      auto screen = ref_cast<ovix_Displayable__ref>(object);
      screen->parent = ovix_Displayable__ref(this);
      display->setCurrent(screen);
      return;
    }
    nativeLog(strings::playMenuEntryNotAScreen);
  }
  // Multiplayer and versus are shown as children rather than made current, and only when their
  // instance exists.
  if (id == kMultiplayer && game_OnlineMenuScreen::instance) {
    display->showChild(game_OnlineMenuScreen::instance.ref());
    return;
  }
  if (id == kVersus) {
    if (game_VersusScreen__ref versus = game_VersusScreen::instance) {
      display->showChild(versus);
      return;
    }
  }
  // The fallback for any known entry whose screen is missing, titled with that entry's translated
  // caption.
  display->showChild(make<game_PendingScreen>(caption));
}
