/*
 * Fills the placeholder screen with the translated game title, centred vertically by the content's
 * style and drawn in the theme's link-list title font and colour.
 */
#include "game/core/PlaceholderScreen.h"

#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "game/core/Strings.h"

void game_PlaceholderScreen::buildContent(const ovix_WidgetRoot__ref&,
                                          const ovix_Container__ref& content) {
  content->getStyle()->vAlign = ovix_Style::kCenter;
  ovix_Label__ref title =
      addLabel(content, translate(strings::gameTitle), ovix_UITheme::linkListTitleFont.ref(),
               ovix_UITheme::linkListTitleColor, alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter));
  title->setAnchor(0x10 | 0x20);
}
