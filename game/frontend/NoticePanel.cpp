/*
 * Fills and draws the notice overlay. The constructor makes the text sprites and the closing line
 * once. show sets the texts, the icon and the two colours from the notice id and works out the
 * panel height. paint then lays everything out from those fields each frame, so show has to run
 * before the first paint.
 */
#include "game/frontend/NoticePanel.h"

#include "engine/core/Display.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "game/core/data/Constants.h"
#include "game/core/pages/ClosingLine.h"
#include "game/frontend/PanelText.h"
#include "game/frontend/Strings.h"
#include "runtime/Natives.h"

game_NoticePanel::game_NoticePanel() {
  headerText = game_PanelText::sprite(3, -1);
  titleText = game_PanelText::sprite(0, -1);
  bodyText = game_PanelText::sprite(0, -1);
  closingLine = game_ClosingLine::create();
}

void game_NoticePanel::show(jint noticeId, const java_lang_String__ref& header,
                            const java_lang_String__ref& title, java_lang_String__ref& body) {
  const short__array__ref& icons = game_Constants::noticeIcons.ref();
  // The same id indexes both colour tables below, so after this check it is 0 or a valid icon
  // index.
  if (noticeId < 0 || noticeId >= icons->length) {
    nativeLog(strings::noticeIdOutOfRange->concat(java_lang_String::valueOfInt(noticeId)));
    noticeId = 0;
  }
  game_PanelText::setText(headerText, header, ovix_Drawable::kHCenter);
  icon = ovix_Image::get(icons->data[noticeId]);
  if (titleText) {
    titleText->setColorPremultiplied(game_Constants::noticeColoursA->data[noticeId], 0);
  }
  game_PanelText::setText(titleText, title, ovix_Drawable::kHCenter);
  ovix_Image__ref frame = ovix_Image::get(game_PanelText::kFrameImage);
  // Without the frame (game data lacking it) there is no width to wrap to.
  if (bodyText && body && frame) {
    // Wrapped to the frame's width less 16, and the caller's string is replaced by the wrapped
    // form.
    body = ovix_Font::wrapText(bodyText->getFont(), frame->getWidth() - 16, body);
  }
  if (bodyText) {
    bodyText->setColorPremultiplied(game_Constants::noticeColoursB->data[noticeId], 0);
  }
  game_PanelText::setText(bodyText, body, kCentredLines);
  const jint content = (icon ? icon->getHeight() : 0) + game_PanelText::height(titleText) +
                       game_PanelText::height(bodyText);
  // Example: an icon of 64, a title of 30 and a body of 140 make 234, and 254 > 216 gives a height
  // of 294; content of 150 gives 170, so kMinHeight is used.
  height = content + 20 > 216 ? content + 60 : game_PanelText::kMinHeight;
}

void game_NoticePanel::paint() {
  const jint w = ovix_Display::virtualWidth;
  const jint top = game_PanelText::panelTop();
  game_PanelText::paintModalFrame(height, headerText);
  // The rows stack down from panelTop: the icon, the title right under it, the body 20 below the
  // title, and the closing line at top + height.
  const jint iconHeight = icon ? icon->getHeight() : 0;
  if (icon) {
    icon->setColor(-1);
    icon->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(w / 2), static_cast<float>(top));
  }
  if (titleText) {
    titleText->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(w / 2),
                            static_cast<float>(top + iconHeight));
  }
  if (bodyText) {
    bodyText->drawAnchored(ovix_Drawable::kHCenter, static_cast<float>(w / 2),
                           static_cast<float>(top + iconHeight + game_PanelText::height(titleText) + 20));
  }
  game_ClosingLine::paint(closingLine, top + height);
}
