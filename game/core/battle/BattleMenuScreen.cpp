/*
 * Runs the three-entry battle menu. buildContent makes the back, settings and leave entries as the
 * item list, activate puts the current leave text on the leave entry's label, and onButton acts on
 * a clicked entry. Leaving goes through the confirmation dialog when setDialogs gave one: onButton
 * subscribes this screen to it and shows it, and handleEvent unsubscribes on its answer and either
 * leaves the battle or returns to this menu. The battle and the display are reached through their
 * static instances, and a step whose instance is null does nothing.
 */
#include "game/core/battle/BattleMenuScreen.h"

#include "engine/core/Display.h"
#include "engine/ui/Container.h"
#include "engine/ui/DialogScreen.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Style.h"
#include "engine/ui/Widget.h"
#include "game/core/Hooks.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "runtime/String.h"

void game_BattleMenuScreen::setDialogs(const java_lang_String__ref& text,
                                       const ovix_DialogScreen__ref& dialog) {
  leaveText = text;
  confirmation = dialog;
}

void game_BattleMenuScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                        const java_lang_Object__ref& arg) {
  // Only events whose source is the current confirmation are answered here; every other event, the
  // list's buttons included, goes to the base screen.
  if (!confirmation || source.get() != confirmation.get()) {
    ovix_UIScreen::handleEvent(id, source, arg);
    return;
  }
  ovix_DialogScreen__ref dialog = confirmation;
  // The listener was added when leave was chosen in onButton, so each opening of the dialog
  // subscribes once and unsubscribes once.
  dialog->removeListener(listener());
  // The dialog is kept for the next opening; its way back to this menu is not needed.
  dialog->parent = nullptr;
  if (id == ovix_DialogScreen::kYes) {
    if (game_BattleScreen__ref battle = game_BattleScreen::instance) battle->leaveBattle();
  } else if (id == ovix_DialogScreen::kNo) {
    if (ovix_Display__ref display = ovix_Display::instance) {
      display->setCurrent(ovix_Displayable__ref(this));
    }
  }
}

void game_BattleMenuScreen::activate() {
  ovix_UIScreen::activate();
  // A null text falls back to the plain leave text.
  if (!leaveText) leaveText = strings::leaveBattleText;
  if (leaveEntry && isInstanceOf<ovix_Container>(leaveEntry)) {
    auto entry = ref_cast<ovix_Container__ref>(leaveEntry);
    // The text goes on the entry's first child, and only when that child is a label; an entry of
    // another shape keeps its text.
    if (entry->getChildCount() > 0 && isInstanceOf<ovix_Label>(entry->getChild(0))) {
      ref_cast<ovix_Label__ref>(entry->getChild(0))->setText(translate(leaveText));
    }
  }
  if (itemList) itemList->layout();
}

void game_BattleMenuScreen::buildContent(const ovix_WidgetRoot__ref&,
                                         const ovix_Container__ref& content) {
  // A style of its own: the content's is the toolkit's shared fill style.
  content->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter));
  itemList = addContainer(content, make<ovix_LinearLayout>(8, ovix_LinearLayout::kVertical),
                          alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter));
  const ovix_EventListener__ref relay = listener();
  makeListItem(itemList, relay, kBack, translate(strings::battleMenuBack));
  makeListItem(itemList, relay, kSettings, translate(strings::battleMenuSettings));
  // Its text follows on every activation.
  leaveEntry = makeListItem(itemList, relay, kLeave, translate(strings::leaveBattleText));
  setItemList(itemList);
}

void game_BattleMenuScreen::onButton(jint id, const java_lang_Object__ref&) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  game_BattleScreen__ref battle = game_BattleScreen::instance.ref();
  // The display and the battle are fetched first, but an unknown id returns before the click sound
  // plays.
  if (id != kBack && id != kSettings && id != kLeave) return;
  game_Util::playClick();
  if (id == kBack) {
    if (display && battle) display->setCurrent(battle);
  } else if (id == kSettings) {
    ovix_Displayable__ref settings = game_Hooks::callCreateSettingsScreen();
    if (display && settings) display->showChild(settings);
  } else if (confirmation) {
    confirmation->addListener(listener());
    if (display) display->showChild(confirmation);
  } else if (battle) {
    battle->leaveBattle();
  }
}
