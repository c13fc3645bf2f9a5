/*
 * Builds the pending screen: its title centred in the theme's link-list title font and colour, a
 * single back button in the footer, and a handler for that button.
 */
#include "game/core/PendingScreen.h"

#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"

void game_PendingScreen::buildContent(const ovix_WidgetRoot__ref&,
                                      const ovix_Container__ref& content) {
  // A style of its own: the content's is the toolkit's shared fill style.
  content->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter));
  ovix_Label__ref label =
      addLabel(content, title, ovix_UITheme::linkListTitleFont.ref(),
               ovix_UITheme::linkListTitleColor, alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter));
  label->setAnchor(0x10 | 0x20);
}

void game_PendingScreen::buildFooter(const ovix_WidgetRoot__ref&, const ovix_Container__ref& parent) {
  makeButton(parent, kBack);
}

// Ignores every id but kBack. The click sound plays first, and then goBack returns to the screen
// this one was shown from.
void game_PendingScreen::onButton(jint id, const java_lang_Object__ref&) {
  if (id != kBack) return;
  playClick();
  goBack();
}
