/*
 * Implements a game-data page that sends the player to a web address. read takes the picture
 * entry, texts and links from the record, buildUI lays the two texts out as sprites, activate
 * loads the picture and deactivate disposes it. paintBackground draws the picture, its mirror and
 * the texts on every frame. The open button and a panel covering the page both carry kOpen, so
 * handleEvent treats them alike: it opens the link chosen by the screen's size, then goes back.
 * One affine transform is shared by every page's painting and is reset before each of the two
 * draws.
 */
#include "game/frontend/LinkPageScreen.h"

#include <algorithm>

#include "engine/audio/Resources.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/Container.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UITheme.h"
#include "game/frontend/Strings.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

StaticRef<ovix_AffineFP__ref> game_LinkPageScreen::sharedTransform;

namespace {

constexpr jint kLinkPageUpperTextGap = 60;
constexpr jint kLinkPageLowerTextGap = 100;
constexpr jint kLinkPageTextAnchor = 0x14;
constexpr jint kLinkPageLayout = 16;
constexpr jint kLinkPageBackColour = static_cast<jint>(0xCCCCCCCC);

}  // namespace

void game_LinkPageScreen::clinit() { sharedTransform = make<ovix_AffineFP>(); }

game_LinkPageScreen::~game_LinkPageScreen() = default;

void game_LinkPageScreen::read(const ovix_DataReader__ref& reader) {
  imageIndex = reader->readShort();
  extraTexts = reader->readStringArray();
  links = reader->readStringArray();
  // Opening indexes the list: a page with nothing to open is no page.
  if (!links || links->length == 0) {
    throwNew<java_lang_IllegalArgumentException>(strings::linkPageNoLinks.ref());
  }
  // The keys are translated once, at read time, and buildUI lays out these translated strings.
  upperText = translate(reader->readString());
  lowerText = translate(reader->readString());
}

void game_LinkPageScreen::activate() {
  ovix_UIScreen::activate();
  // A picture from an earlier showing is disposed before the reload, so activating twice does not
  // leave the first copy undisposed.
  if (image) image->dispose();
  image = nullptr;
  // An entry outside the name table is a picture that does not load: none is drawn.
  const java_lang_String__array__ref& names = ovix_DataFile::names.ref();
  if (names && imageIndex >= 0 && imageIndex < names->length) image = ovix_Resources::loadImage(imageIndex);
}

void game_LinkPageScreen::deactivate() {
  ovix_UIScreen::deactivate();
  if (image) image->dispose();
  image = nullptr;
}

ovix_TextSprite__ref game_LinkPageScreen::layOut(const ovix_Font__ref& font,
                                                 const java_lang_String__ref& text) {
  if (!font || !text) return nullptr;
  ovix_TextSprite__ref sprite = font->createTextSprite();
  // The text is wrapped to nine tenths of the virtual width, for example 432 pixels on a 480-wide
  // screen. A null font or text gives no sprite, and paintBackground then skips that text.
  sprite->setCharsFromString(ovix_Font::wrapText(font, ovix_Display::virtualWidth * 90 / 100, text),
                             kLinkPageLayout);
  return sprite;
}

void game_LinkPageScreen::buildUI() {
  ovix_UIScreen::buildUI();
  upperSprite = layOut(ovix_UITheme::messageFont.ref(), upperText);
  lowerSprite = layOut(ovix_UITheme::auxFont.ref(), lowerText);
}

void game_LinkPageScreen::buildContent(const ovix_WidgetRoot__ref&, const ovix_Container__ref& content) {
  ovix_Panel__ref page = make<ovix_Panel>();
  page->setId(kOpen);
  page->addListener(listener());
  content->add(page);
}

void game_LinkPageScreen::buildFooter(const ovix_WidgetRoot__ref&, const ovix_Container__ref& parent) {
  addButton(parent, kBack, translate(strings::linkPageBackCaption), nullptr, kLinkPageBackColour);
  addButtonRight(parent, kOpen, translate(strings::linkPageOpenCaption), nullptr, -1);
}

void game_LinkPageScreen::handleEvent(jint, const java_lang_Object__ref& source,
                                      const java_lang_Object__ref&) {
  // Only widgets carry an id, so events from any other source are ignored.
  if (!isInstanceOf<ovix_Widget>(source)) return;
  switch (static_cast<ovix_Widget*>(source.get())->getId()) {
    case kBack:
      ovix_UIScreen::onBack();
      break;
    case kOpen:
      openLink();
      // After the link is handed on, the page closes to its parent, as the back button does.
      ovix_UIScreen::onBack();
      break;
    default:
      break;
  }
}

java_lang_String__ref game_LinkPageScreen::chosenLink() const {
  const jint side = std::min(ovix_System::getScreenWidth(), ovix_System::getScreenHeight());
  // The smaller side is used, so the device's orientation does not matter. A 320x480 screen gives
  // 320, which is at most 479, so it opens links[1] when there are two links. A 768x1024 screen
  // opens links[0]. read refuses an empty list, so index 0 always exists.
  return side <= kSmallScreenSide && links->length >= 2 ? links->data[1] : links->data[0];
}

void game_LinkPageScreen::openLink() { nativeOpenUrl(chosenLink()); }

void game_LinkPageScreen::paintBackground() {
  ovix_GL::clear(0);
  const jint screenW = ovix_Display::virtualWidth;
  jint h = 0;
  // Without a picture, h stays 0, so the texts sit 60 and 100 pixels from the top.
  if (ovix_Image__ref picture = image) {
    const jint w = picture->getWidth();
    h = picture->getHeight();
    const ovix_AffineFP__ref& t = sharedTransform.ref();
    t->setIdentity();
    // The transform uses 16.16 fixed point. The origin moves to the screen's centre at the
    // picture's bottom edge (h + 20), then back by half the width and the full height. This puts
    // the picture's top-left corner at (screenW/2 - w/2, 20).
    t->setTranslation((screenW / 2) << 16, (h + kPictureTop) << 16);
    t->translate(-(w / 2) << 16, -h << 16);
    picture->setColor(ovix_Drawable::grey(255));
    picture->drawWithTransform(t);
    t->setIdentity();
    t->setTranslation((screenW / 2) << 16, (h + kPictureTop) << 16);
    // The mirror uses the same origin but flips y first. A 100-high picture's bottom row therefore
    // lands at y 120 and its top row at y 220, so the picture hangs upside down below itself.
    t->scale(0x10000, -0x10000);
    t->translate(-(w / 2) << 16, -h << 16);
    picture->setColor(ovix_Drawable::grey(kMirrorGrey));
    picture->drawWithTransform(t);
  }
  if (upperSprite) {
    // The text offsets count from h alone. A 200-pixel picture puts the upper text at 260 and the
    // lower at 300.
    upperSprite->drawAnchored(kLinkPageTextAnchor, static_cast<float>(screenW / 2),
                              static_cast<float>(h + kLinkPageUpperTextGap));
  }
  if (lowerSprite) {
    lowerSprite->drawAnchored(kLinkPageTextAnchor, static_cast<float>(screenW / 2),
                              static_cast<float>(h + kLinkPageLowerTextGap));
  }
}
