/*
 * Fills in the placeholder settings screen that the UI screen base lays out. buildContent gives
 * the content area a stretched, centred style and one centred title label. buildFooter adds a
 * single back button with id kBack, and onButton answers that id with a click sound and a return
 * to the previous screen.
 */
#include "game/core/SettingsPlaceholderScreen.h"

#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "game/core/BootTheme.h"
#include "game/core/Strings.h"

void game_SettingsPlaceholderScreen::buildContent(const ovix_WidgetRoot__ref&,
                                                  const ovix_Container__ref& content) {
  // A style of its own: the content's is the toolkit's shared fill style.
  content->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter));
  ovix_Label__ref title =
      addLabel(content, translate(strings::settingsPlaceholderTitle),
               ovix_UITheme::linkListTitleFont.ref(), ovix_UITheme::linkListTitleColor,
               alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter));
  title->setAnchor(0x10 | 0x20);
}

void game_SettingsPlaceholderScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                                 const ovix_Container__ref& parent) {
  addButton(parent, kBack, translate(strings::settingsPlaceholderBack), nullptr,
            game_BootTheme::kTextColour);
}

void game_SettingsPlaceholderScreen::onButton(jint id, const java_lang_Object__ref&) {
  // Any other id is ignored, so the click plays only for the back entry.
  if (id != kBack) return;
  playClick();
  goBack();
}
