/*
 * Implements the game's menu skin. initTheme fills the theme's fonts, colours, margins, ranking
 * and form settings, and sets the statics the front-end reads elsewhere: the battle font, the list
 * caption style and the safe-area inset. The animated background is made on the first screen
 * activation and held in statics. It has a timeline scene from the game data, a scrolling band and
 * an additive picture at the bottom. The screen hooks update and paint it, and onScreenResized
 * lays it out again; forgetBackground drops it so a new skin starts over. List entries are pulse
 * panels whose caption widths size the item list. The rate notice is a news item added only inside
 * a date window, and opening it switches it off for good.
 */
#include "game/frontend/MenuSkin.h"

#include <algorithm>

#include "engine/audio/Resources.h"
#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ObjectList.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/AffineFP.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "engine/online/NewsItem.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/NewsScreen.h"
#include "engine/ui/Style.h"
#include "engine/ui/TextTable.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/Util.h"
#include "game/core/scene/PulsePanel.h"
#include "game/core/scene/ScrollingBand.h"
#include "game/core/scene/Timeline.h"
#include "game/frontend/Strings.h"
#include "runtime/Arith.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/System.h"

StaticRef<java_lang_String__ref> game_MenuSkin::defaultTitle;
StaticRef<ovix_Font__ref> game_MenuSkin::battleFont;
jint game_MenuSkin::safeAreaInset = 0;
StaticRef<ovix_Style__ref> game_MenuSkin::listLabelStyle;
StaticRef<game_Timeline__ref> game_MenuSkin::backgroundScene;
StaticRef<game_ScrollingBand__ref> game_MenuSkin::band;
StaticRef<ovix_Image__ref> game_MenuSkin::bottomImage;
StaticRef<ovix_AffineFP__ref> game_MenuSkin::bottomImageTransform;

namespace {

constexpr jint kWhite = -1;
// Behind the screen when the game data has no menu scene, which would otherwise cover
// the previous frame.
constexpr jint kNoSceneColour = static_cast<jint>(0xFF000000u);

}  // namespace

// Every static is reset, so a fresh class initialisation starts with no fonts, no inset, no
// caption style and no background.
void game_MenuSkin::clinit() {
  defaultTitle = strings::linkListDefaultTitleText.ref();
  safeAreaInset = 0;
  battleFont = nullptr;
  listLabelStyle = nullptr;
  forgetBackground();
}

void game_MenuSkin::forgetBackground() {
  backgroundScene = nullptr;
  band = nullptr;
  bottomImage = nullptr;
  bottomImageTransform = nullptr;
}

game_MenuSkin::game_MenuSkin() {
  splashFirstImage = kSplashFirstPicture;
  splashSecondImage = kSplashSecondPicture;
  // The background belongs to the run that made this skin: a second application in one
  // process (as tests boot them) reads its own game data and has its own GL context.
  forgetBackground();
}

// ---- The style sheet --------------------------------------------------------------------

void game_MenuSkin::initTheme() {
  // Each font comes from the font-set table by key. Dialog text, link lists, the carousel and
  // forms all share the text key.
  listItemFont = ovix_FontSetTable::getFont(kListFontKey);
  buttonFont = ovix_FontSetTable::getFont(kButtonFontKey);
  messageFont = ovix_FontSetTable::getFont(kTextFontKey);
  auxFont = ovix_FontSetTable::getFont(kTitleFontKey);
  dialogTextFont = ovix_FontSetTable::getFont(kTextFontKey);
  auxFontAlt = ovix_FontSetTable::getFont(kLabelFontKey);
  rankingFont = ovix_FontSetTable::getFont(kRankingFontKey);
  // The battle font is kept in a static, so battle code can read it without going through the
  // theme.
  battleFont = ovix_FontSetTable::getFont(kBattleFontKey);
  listItemColor = kWhite;
  buttonPadding = 22;
  dialogMarginBottom = 120;
  dialogMarginH = 10;
  dialogTextColor = kWhite;
  linkListMarginV = 10;
  linkListMarginH = 5;
  linkListSpacing = 28;
  linkListTitleColor = static_cast<jint>(0xFFFFF6D7u);
  linkListTextColor = static_cast<jint>(0xFFFFE792u);
  linkListItemColor = static_cast<jint>(0xFFFFF6D7u);
  linkListTitleFont = ovix_FontSetTable::getFont(kTextFontKey);
  linkListTextFont = ovix_FontSetTable::getFont(kTextFontKey);
  linkListDefaultTitle = defaultTitle.ref();
  linkIconImage = 44;
  carouselTitleFont = ovix_FontSetTable::getFont(kTextFontKey);
  carouselTextFont = ovix_FontSetTable::getFont(kTextFontKey);
  newsMarginTop = 20;
  newsMarginH = 40;
  newsMarginBottom = 120;
  newsLinkIconColor = static_cast<jint>(0xFFFFF6D7u);
  newsTitleColor = static_cast<jint>(0xFFFFF6D7u);
  newsTextColor = static_cast<jint>(0xFFFFE792u);
  newsTitleFont = ovix_FontSetTable::getFont(kTitleFontKey);
  newsTextFont = ovix_FontSetTable::getFont(kTitleFontKey);
  rankingMarginTop = 8;
  rankingMarginH = 5;
  rankingMarginBottom = 80;
  rankingOwnRowColor = static_cast<jint>(0xFF808080u);
  rankingRowColor = static_cast<jint>(0xFFFFF6D7u);
  rankingTitleColor = static_cast<jint>(0xFFFFE792u);
  rankingTabColor = static_cast<jint>(0xFFFFF6D7u);
  // The leaderboard is a single board: id 0, one translated column title, and board 0 as the
  // default.
  int__array__ref boards = make<int__array>(1);
  boards->data[0] = 0;
  rankingBoardIds = boards;
  java_lang_String__array__ref names = make<java_lang_String__array>(1);
  names->data[0] = translate(strings::rankingColumnTitleText);
  rankingBoardNames = names;
  rankingDefaultBoard = 0;
  rankingListParameter = 3;
  rankingSubmitSetting = 2;
  accountMarginTop = 20;
  accountMarginH = 5;
  accountMarginBottom = 120;
  formCaptionColor = kWhite;
  formValueColor = static_cast<jint>(0xFFFFE792u);
  formFont = ovix_FontSetTable::getFont(kTextFontKey);
  linkPromptSetting = 8;
  ovix_Style__ref caption = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kStretch);
  caption->paddingLeft = kCaptionPaddingLeft;
  caption->paddingRight = kCaptionPaddingRight;
  listLabelStyle = caption;
  // The inset is set only when the device needs a safe area; otherwise it keeps the 0 that clinit
  // gave it.
  if (needsSafeArea()) safeAreaInset = kSafeAreaInset;
}

// ---- Background ---------------------------------------------------------------------------

void game_MenuSkin::makeBackground() {
  // A missing entry or one of another type is logged and leaves backgroundScene null.
  // paintBackground then clears to black instead of drawing the scene.
  ovix_Loadable__ref scene = game_Util::objectAt(kMenuSceneEntry);
  if (isInstanceOf<game_Timeline>(scene)) {
    backgroundScene = ref_cast<game_Timeline__ref>(scene);
    backgroundScene->start();
  } else {
    nativeLog(strings::menuSceneNotATimeline);
  }
  // The band is made whatever the game data holds, so list screens always get one after the first
  // activation.
  game_ScrollingBand__ref newBand = make<game_ScrollingBand>();
  newBand->start();
  band = newBand;
  // White in additive mode: the picture adds light to the scene behind it.
  bottomImage = ovix_Resources::loadImage(kBottomPicture);
  if (bottomImage) bottomImage->setColorPremultiplied(kWhite, 1);
  bottomImageTransform = make<ovix_AffineFP>();
  // The transform is made before the layout, since layoutBottomImage does nothing without both the
  // picture and the transform.
  layoutBottomImage();
}

void game_MenuSkin::onScreenActivated() {
  // The transform is made whatever the game data holds, so it marks the first activation
  // even when the scene is missing.
  if (!bottomImageTransform) makeBackground();
}

void game_MenuSkin::onScreenUpdated() {
  if (backgroundScene) backgroundScene->update();
}

void game_MenuSkin::layoutBottomImage() {
  if (!bottomImage || !bottomImageTransform) return;
  const jint w = bottomImage->getWidth();
  const jint h = bottomImage->getHeight();
  // The scale is the virtual width over the picture's width, in 16.16: a 240-wide picture on a
  // 480-wide screen gives 0x20000, which is 2.0. The picture is then shifted up by its own height,
  // and the whole is moved down by the screen height. Its scaled bottom edge therefore sits on the
  // screen's bottom at full width.
  const jint s = arith::div(arith::shl(ovix_Display::virtualWidth, 16), w);
  ovix_AffineFP& t = *bottomImageTransform.get();
  t.setIdentity();
  t.scale(s, s);
  t.translate(0, arith::neg(arith::shl(h, 16)));
  t.addTranslation(0, arith::shl(ovix_Display::virtualHeight, 16));
}

void game_MenuSkin::paintBackground() {
  if (backgroundScene) {
    backgroundScene->paintChildren();
  } else {
    ovix_GL::clear(kNoSceneColour);
  }
  if (bottomImage) bottomImage->drawWithTransform(bottomImageTransform.ref());
  ovix_UIScreen__ref screen = getCurrentScreen();
  // The band is drawn only on screens with an item list, after the scene and the picture, so it
  // lies behind the list.
  if (!band || !screen || !screen->hasItemList) return;
  // The list is the root's first child; its style's width is the one onItemListSet gave.
  const ovix_WidgetRoot__ref& root = screen->getRoot();
  if (!root || root->getChildCount() == 0) return;
  const ovix_Style__ref& style = root->getChild(0)->getStyle();
  if (!style) return;
  band->setBandSize(style->width + kBandExtraWidth);
  band->drawBand();
}

void game_MenuSkin::onScreenResized(jint, jint) {
  // On a resize, each part that exists is laid out again; a skin that has not been activated yet
  // has none.
  if (backgroundScene) backgroundScene->rescaleChildren();
  if (bottomImage) layoutBottomImage();
  if (band) band->layout();
}

// ---- Buttons and entries ------------------------------------------------------------------

ovix_Widget__ref game_MenuSkin::makeButton(const ovix_Container__ref& parent,
                                           const ovix_EventListener__ref& listener, jint id) {
  // Every button made this way shows the back icon in white and no caption, whatever its id.
  return addButton(parent, listener, id, nullptr, ovix_Image::get(kBackIcon), kWhite);
}

ovix_Widget__ref game_MenuSkin::makeListItem(const ovix_Container__ref& parent,
                                             const ovix_EventListener__ref& listener, jint id,
                                             const java_lang_String__ref& text) {
  game_PulsePanel__ref panel = make<game_PulsePanel>();
  panel->setId(id);
  panel->addListener(listener);
  panel->setStyle(ovix_Style::FILL.ref());
  const ovix_Font__ref& font = listItemFont.ref();
  ovix_Label__ref label =
      ovix_UIScreen::addLabel(panel, text, font, listItemColor, listLabelStyle.ref());
  label->setAnchor(kCaptionAnchor);
  // The caption's width is recorded for onItemListSet, which sizes the list from the widest
  // caption. Without a font it is 0.
  panel->captionWidth = font ? font->stringWidth(text) : 0;
  parent->add(panel);
  return panel;
}

void game_MenuSkin::onItemListSet(const ovix_Container__ref& container) {
  // Without a list font, the line height is 0, and every row clamps to 0.
  const jint lineHeight = listItemFont ? listItemFont->getLineHeight() : 0;
  const jint n = container->getChildCount();
  jint widest = 0;
  for (jint i = 0; i < n; ++i) {
    ovix_Widget__ref child = container->getChild(i);
    if (isInstanceOf<game_PulsePanel>(child)) {
      widest = std::max(widest, static_cast<game_PulsePanel*>(child.get())->captionWidth);
    }
  }
  // The rows share the height left after kListHeightReserve, clamped between 1.5 and 2 line
  // heights. With a 20-pixel line, 300 pixels for 6 entries gives 50, which is clamped to 40. 300
  // pixels for 12 entries gives 25, which is raised to 30.
  const jint row = ovix_MathUtil::clamp(arith::div(ovix_Display::virtualHeight - kListHeightReserve, n),
                                        arith::div(lineHeight * 3, 2), lineHeight * 2);
  ovix_Style__ref style = ovix_Style::create(ovix_Style::kRight, ovix_Style::kTop);
  style->setMargins(kListTop, 0, 0, 0);
  // Only pulse panels count toward the width, but every child counts toward n and so toward the
  // height.
  style->setWidth(widest + kListExtraWidth, ovix_Style::kFixed);
  style->setHeight(n * row, ovix_Style::kFixed);
  container->setStyle(style);
}

// ---- The rate notice -----------------------------------------------------------------------

void game_MenuSkin::addNewsItems(const java_lang_Object__ref& list) {
  if (!isInstanceOf<ovix_ObjectList>(list)) return;
  // A settings time of 0 or below gives no notice. Otherwise the notice shows only while the
  // current time falls in the day window from kRateNoticeFirstDay to kRateNoticeLastDay after that
  // time.
  const jlong start = ovix_System::getSettingsTime();
  if (start <= 0 ||
      !ovix_NewsScreen::isInDateWindow(java_lang_System::currentTimeMillis(), start,
                                       kRateNoticeFirstDay, kRateNoticeLastDay)) {
    return;
  }
  ovix_NewsItem__ref notice = makeRateNotice();
  if (!notice) return;
  // The notice is dated to the settings time, not to the moment it was added.
  notice->time = start;
  ref_cast<ovix_ObjectList__ref>(list)->add(notice);
}

ovix_NewsItem__ref game_MenuSkin::makeRateNotice() {
  ovix_Display__ref display = ovix_Display::instance.ref();
  // The setting stays on until the notice is opened. The carousel from the game data supplies the
  // address; without a carousel or its extra link there is no notice.
  if (!display || !display->getSetting(kRateNoticeSetting)) return nullptr;
  ovix_CarouselScreen__ref carousel = ovix_CarouselScreen::lastRead.ref();
  if (!carousel || !carousel->extraLink) return nullptr;
  ovix_NewsItem__ref notice = make<ovix_NewsItem>();
  notice->kind = kRateNoticeKind;
  notice->link = carousel->extraLink;
  // Title and text are entries 0 and 1 of the notice's text table.
  notice->title = ovix_TextTable::get(kRateNoticeTexts, 0);
  notice->text = ovix_TextTable::get(kRateNoticeTexts, 1);
  notice->imageName = ovix_DataFile::getName(kRateNoticePicture);
  return notice;
}

void game_MenuSkin::openNewsLink(const ovix_NewsItem__ref& item) {
  if (!item) return;
  // Opening the rate notice turns its setting off. makeRateNotice returns null from then on, so
  // the notice is not added to the news again.
  if (item->kind == kRateNoticeKind) {
    if (ovix_Display__ref display = ovix_Display::instance.ref()) {
      display->setSetting(kRateNoticeSetting, false);
    }
  }
  // News replies are not signed: only a web address is handed on.
  nativeOpenUrl(item->link);
}
