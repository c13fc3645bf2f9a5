/*
 * Holds the theme's static settings (fonts, colours, margins and board lists for the ready-made
 * screens), one shared theme object, the record of the current UI screen, and the builders for
 * buttons and list items. clinit puts the statics back to their start values; skins fill in the
 * fonts later. The constructor stores itself as the instance, and get makes one when none exists.
 * addButton and addButtonRight go through appendButton, which wraps createButtonPanel and adds the
 * id, listener and parent. needsSafeArea decides from the virtual aspect ratio first, then from
 * the device model's version.
 */
#include "engine/ui/UITheme.h"

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/UIScreen.h"
#include "runtime/Arith.h"
#include "runtime/String.h"

// The theme that get returns; each constructed theme replaces the previous one here.
StaticRef<ovix_UITheme__ref> ovix_UITheme::instance;
jint ovix_UITheme::splashFirstImage = 0;
jint ovix_UITheme::splashSecondImage = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::listItemFont;
jint ovix_UITheme::listItemColor = 0;
jint ovix_UITheme::listItemAnchor = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::buttonFont;
jint ovix_UITheme::buttonPadding = 0;
jint ovix_UITheme::buttonSidePadding = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::messageFont;
StaticRef<ovix_Font__ref> ovix_UITheme::dialogTextFont;
jint ovix_UITheme::dialogTextColor = 0;
jint ovix_UITheme::dialogMarginH = 0;
jint ovix_UITheme::dialogMarginBottom = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::formFont;
jint ovix_UITheme::formCaptionColor = 0;
jint ovix_UITheme::formValueColor = 0;
jint ovix_UITheme::linkListMarginV = 0;
jint ovix_UITheme::linkListMarginH = 0;
jint ovix_UITheme::linkListSpacing = 0;
jint ovix_UITheme::linkListTitleColor = 0;
jint ovix_UITheme::linkListTextColor = 0;
jint ovix_UITheme::linkListItemColor = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::linkListTitleFont;
StaticRef<ovix_Font__ref> ovix_UITheme::linkListTextFont;
StaticRef<java_lang_String__ref> ovix_UITheme::linkListDefaultTitle;
jint ovix_UITheme::linkIconImage = 0;
jint ovix_UITheme::linkPromptSetting = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::carouselTitleFont;
StaticRef<ovix_Font__ref> ovix_UITheme::carouselTextFont;
jint ovix_UITheme::carouselTextOffset = 0;
jint ovix_UITheme::rankingMarginTop = 0;
jint ovix_UITheme::rankingMarginH = 0;
jint ovix_UITheme::rankingMarginBottom = 0;
jint ovix_UITheme::rankingOwnRowColor = 0;
jint ovix_UITheme::rankingRowColor = 0;
jint ovix_UITheme::rankingTitleColor = 0;
jint ovix_UITheme::rankingTabColor = 0;
StaticRef<int__array__ref> ovix_UITheme::rankingBoardIds;
StaticRef<java_lang_String__array__ref> ovix_UITheme::rankingBoardNames;
jint ovix_UITheme::rankingDefaultBoard = 0;
jint ovix_UITheme::rankingListParameter = 0;
jint ovix_UITheme::rankingSubmitSetting = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::rankingFont;
jint ovix_UITheme::newsMarginTop = 0;
jint ovix_UITheme::newsMarginH = 0;
jint ovix_UITheme::newsMarginBottom = 0;
jint ovix_UITheme::newsLinkIconColor = 0;
jint ovix_UITheme::newsTitleColor = 0;
jint ovix_UITheme::newsTextColor = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::newsTitleFont;
StaticRef<ovix_Font__ref> ovix_UITheme::newsTextFont;
jint ovix_UITheme::accountMarginTop = 0;
jint ovix_UITheme::accountMarginH = 0;
jint ovix_UITheme::accountMarginBottom = 0;
StaticRef<ovix_Font__ref> ovix_UITheme::auxFont;
StaticRef<ovix_Font__ref> ovix_UITheme::auxFontAlt;

// Fonts stay null here, so screens that read them before a skin sets them get null.
void ovix_UITheme::clinit() {
  instance = nullptr;
  splashFirstImage = splashSecondImage = 0;
  listItemFont = nullptr;
  buttonFont = nullptr;
  messageFont = nullptr;
  dialogTextFont = nullptr;
  formFont = nullptr;
  listItemColor = listItemAnchor = buttonPadding = buttonSidePadding = 0;
  dialogTextColor = dialogMarginH = dialogMarginBottom = 0;
  formCaptionColor = formValueColor = 0;
  // The ready-made screens get values that work until a skin sets its own; their fonts
  // come with the skin, since no font exists this early.
  linkListMarginV = 16;
  linkListMarginH = 8;
  linkListSpacing = 8;
  linkListTitleColor = linkListTextColor = linkListItemColor = -1;
  linkListTitleFont = nullptr;
  linkListTextFont = nullptr;
  linkListDefaultTitle = strings::linkListDefaultTitle.ref();
  linkIconImage = linkPromptSetting = 0;
  carouselTitleFont = nullptr;
  carouselTextFont = nullptr;
  carouselTextOffset = 8;
  rankingMarginTop = 16;
  rankingMarginH = 8;
  rankingMarginBottom = 80;
  rankingOwnRowColor = static_cast<jint>(0xFFFFD040u);
  rankingRowColor = rankingTitleColor = -1;
  rankingTabColor = static_cast<jint>(0xFFA0A0A0u);
  rankingBoardIds = nullptr;
  rankingBoardNames = nullptr;
  rankingDefaultBoard = rankingListParameter = rankingSubmitSetting = 0;
  rankingFont = nullptr;
  newsTitleFont = nullptr;
  newsTextFont = nullptr;
  auxFont = nullptr;
  auxFontAlt = nullptr;
  newsMarginTop = 16;
  newsMarginH = 40;
  newsMarginBottom = 80;
  newsLinkIconColor = static_cast<jint>(0xFFFF9020u);
  newsTitleColor = newsTextColor = -1;
  accountMarginTop = 24;
  accountMarginH = 10;
  accountMarginBottom = 80;
}

// Registering in the constructor is what lets get discard make's result and still return the new
// theme.
ovix_UITheme::ovix_UITheme() { instance = ovix_UITheme__ref(this); }

ovix_UITheme__ref ovix_UITheme::get() {
  // The created theme stores itself through the constructor, so instance is set by the time it is
  // returned.
  if (!instance) make<ovix_UITheme>();
  return instance.ref();
}

// Null when no screen was recorded or forgetScreen cleared it.
ovix_UIScreen__ref ovix_UITheme::getCurrentScreen() const {
  return ovix_UIScreen__ref(currentScreen);
}

// Clears only when the given screen is still the current one, so a screen leaving after another
// took over does not wipe the newer record.
void ovix_UITheme::forgetScreen(ovix_UIScreen* screen) noexcept {
  if (currentScreen == screen) currentScreen = nullptr;
}

ovix_Widget__ref ovix_UITheme::makeButton(const ovix_Container__ref& parent,
                                          const ovix_EventListener__ref& listener, jint id) {
  // The translated default caption, no icon, colour -1, laid out left as addButton does.
  return addButton(parent, listener, id, translate(strings::buttonDefaultCaption), nullptr, -1);
}

ovix_Widget__ref ovix_UITheme::makeListItem(const ovix_Container__ref& parent,
                                            const ovix_EventListener__ref& listener, jint id,
                                            const java_lang_String__ref& text) {
  // The panel carries the id and listener, so a press on the row reports that id.
  ovix_Panel__ref panel = make<ovix_Panel>();
  panel->setId(id);
  panel->addListener(listener);
  panel->setStyle(ovix_UIScreen::alignedStyle(ovix_Style::kCenter, ovix_Style::kStretch));
  ovix_Label__ref label = ovix_UIScreen::addLabel(panel, text, listItemFont, listItemColor,
                                                  ovix_Style::DEFAULT);
  // The label's anchor comes from the theme, while the panel itself is centred horizontally and
  // stretched vertically.
  label->setAnchor(listItemAnchor);
  // Appended only once fully built, with its label inside.
  parent->add(panel);
  return panel;
}

ovix_Panel__ref ovix_UITheme::createButtonPanel(const java_lang_String__ref& text,
                                                const ovix_Drawable__ref& icon, jint colour,
                                                jint h, jint v) {
  ovix_Panel__ref panel = make<ovix_Panel>();
  // Text and icon sit side by side in a horizontal layout.
  panel->setLayout(make<ovix_LinearLayout>(8, ovix_LinearLayout::kHorizontal));
  ovix_Style__ref style = ovix_Style::create(h, v);
  // The first padding argument is buttonPadding, the second adds the side padding: with 4 and 6
  // they are 4 and 10.
  style->setPadding2(buttonPadding, buttonPadding + buttonSidePadding);
  panel->setStyle(style);
  // One shared left-bottom style for both the label and the image cells.
  ovix_Style__ref cell = ovix_UIScreen::alignedStyle(ovix_Style::kLeft, ovix_Style::kBottom);
  auto addText = [&] {
    if (text) ovix_UIScreen::addLabel(panel, text, buttonFont, colour, cell);
  };
  auto addIcon = [&] {
    if (icon) ovix_UIScreen::addImage(panel, icon, colour, cell);
  };
  // A right-aligned button puts the text first and the icon after it; any other alignment puts the
  // icon first. A null text or icon is skipped, so a panel can hold one, both or neither.
  if (h == ovix_Style::kRight) {
    addText();
    addIcon();
  } else {
    addIcon();
    addText();
  }
  return panel;
}

namespace {

// Shared by addButton and addButtonRight, which differ only in the horizontal alignment h; both
// are bottom-aligned.
ovix_Panel__ref appendButton(const ovix_Container__ref& parent,
                             const ovix_EventListener__ref& listener, jint id,
                             const java_lang_String__ref& text, const ovix_Drawable__ref& icon,
                             jint colour, jint h) {
  ovix_Panel__ref panel =
      ovix_UITheme::createButtonPanel(text, icon, colour, h, ovix_Style::kBottom);
  panel->setId(id);
  // The listener is attached before the panel joins the parent, and the panel is returned so
  // callers can adjust it.
  panel->addListener(listener);
  parent->add(panel);
  return panel;
}

}  // namespace

ovix_Panel__ref ovix_UITheme::addButton(const ovix_Container__ref& parent,
                                        const ovix_EventListener__ref& listener, jint id,
                                        const java_lang_String__ref& text,
                                        const ovix_Drawable__ref& icon, jint colour) {
  return appendButton(parent, listener, id, text, icon, colour, ovix_Style::kLeft);
}

ovix_Panel__ref ovix_UITheme::addButtonRight(const ovix_Container__ref& parent,
                                             const ovix_EventListener__ref& listener, jint id,
                                             const java_lang_String__ref& text,
                                             const ovix_Drawable__ref& icon, jint colour) {
  return appendButton(parent, listener, id, text, icon, colour, ovix_Style::kRight);
}

bool ovix_UITheme::needsSafeArea() {
  // Width times 100 over height; a zero height gives 0, which skips to the model checks. A 2400 by
  // 1080 virtual size gives 222, so true at once.
  const jint ratio = ovix_Display::virtualHeight == 0
                         ? 0
                         : arith::div(ovix_Display::virtualWidth * 100, ovix_Display::virtualHeight);
  if (ratio >= 200) return true;
  java_lang_String__ref model = ovix_System::getDeviceModel();
  // Without a model name only the ratio can give true.
  if (!model) return false;
  if (model->startsWith(strings::phoneModelPrefix)) {
    const jint v = parseModelVersion(model, 6);
    // Versions are major times 256 plus minor: true above 11.0 (11.1 or 12.0 and up) and for
    // exactly 10.3 or 10.6.
    return v > 0x0B00 || v == 0x0A03 || v == 0x0A06;
  }
  if (model->startsWith(strings::tabletModelPrefix)) {
    const jint v = parseModelVersion(model, 4);
    // True for versions 8.1 through 8.8.
    return v >= 0x0801 && v <= 0x0808;
  }
  return false;
}

// Reads the version that starts at index start: digits, a comma, then a minor digit.
jint ovix_UITheme::parseModelVersion(const java_lang_String__ref& text, jint start) {
  const jint k = text->indexOfFrom(u',', start);
  // 0 when there is no comma, no digit before it, or nothing after it.
  if (k < 0 || k <= start || k == text->length() - 1) return 0;
  jint major;
  // Two characters before the comma make a two-digit major; one makes a single digit. With three
  // or more, only the first two count, so 123,4 gives major 12.
  if (start + 1 < k) {
    major = (text->charAt(start) - u'0') * 10 + (text->charAt(start + 1) - u'0');
  } else {
    major = text->charAt(start) - u'0';
  }
  // Only the first character after the comma is used: 12,3 gives 12 times 256 plus 3, which is
  // 3075.
  const jint minor = text->charAt(k + 1) - u'0';
  return major * 256 + minor;
}
