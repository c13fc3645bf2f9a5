// The one place where the look of every toolkit screen is decided: a style sheet of
// statics (fonts, colours, margins, paddings, image numbers) that screens read when
// they build their trees, and a singleton instance that every UI screen reports to
// (activation, update, background, size changes, item lists) and that makes the
// standard button and list row. This base has plain hooks and zero and null statics,
// but for working margins and colours of the ready-made screens (link lists, carousel,
// rankings, news, account form); the game installs a subclass with its fonts.
#pragma once

#include "engine/core/Loadable.h"
#include "engine/ui/Forward.h"

struct ovix_UITheme : ovix_Loadable {
  OVIX_CLASS(ovix_UITheme, ovix_Loadable)

  // The statics' starting values, no singleton.
  static void clinit();

  // Becomes the singleton, replacing an older one.
  ovix_UITheme();

  // A UI screen became active; currentScreen is already set.
  virtual void onScreenActivated() {}
  // After the current UI screen's tree was updated, once per frame.
  virtual void onScreenUpdated() {}
  // Behind the current UI screen's tree.
  virtual void paintBackground() {}
  // The standard button, appended to the parent: a text button with the
  // default caption.
  virtual ovix_Widget__ref makeButton(const ovix_Container__ref& parent,
                                      const ovix_EventListener__ref& listener, jint id);
  // The standard selectable list row, appended to the parent.
  virtual ovix_Widget__ref makeListItem(const ovix_Container__ref& parent,
                                        const ovix_EventListener__ref& listener, jint id,
                                        const java_lang_String__ref& text);
  // A UI screen installed an item list.
  virtual void onItemListSet(const ovix_Container__ref& /*container*/) {}
  // The news screen offers its items for the theme to append its own.
  virtual void addNewsItems(const java_lang_Object__ref& /*list*/) {}
  // The screen size changed.
  virtual void onScreenResized(jint /*width*/, jint /*height*/) {}

  // The installed theme; the base theme is installed on first need, so that screens
  // work before the game installs its own.
  static ovix_UITheme__ref get();
  // The UI screen activated last, while it lives (the theme does not keep it alive).
  ovix_UIScreen__ref getCurrentScreen() const;
  // The screen is dying: the theme forgets it.
  void forgetScreen(ovix_UIScreen* screen) noexcept;

  // The button panel: an icon and a text in a horizontal row (text first when h is 2),
  // padded by the theme's button paddings, in the theme's button font.
  static ovix_Panel__ref createButtonPanel(const java_lang_String__ref& text,
                                           const ovix_Drawable__ref& icon, jint colour, jint h,
                                           jint v);
  static ovix_Panel__ref addButton(const ovix_Container__ref& parent,
                                   const ovix_EventListener__ref& listener, jint id,
                                   const java_lang_String__ref& text,
                                   const ovix_Drawable__ref& icon, jint colour);
  static ovix_Panel__ref addButtonRight(const ovix_Container__ref& parent,
                                        const ovix_EventListener__ref& listener, jint id,
                                        const java_lang_String__ref& text,
                                        const ovix_Drawable__ref& icon, jint colour);

  // Wide screens and the phone and tablet models with a rounded screen.
  static bool needsSafeArea();
  // "prefix<major>,<minor>" read from `start`: major x 256 + minor; 0 without a comma
  // after a major digit and a minor digit.
  static jint parseModelVersion(const java_lang_String__ref& text, jint start);

  ovix_UIScreen* currentScreen = nullptr;

  static StaticRef<ovix_UITheme__ref> instance;

  // The style sheet.
  static jint splashFirstImage;
  static jint splashSecondImage;
  static StaticRef<ovix_Font__ref> listItemFont;
  static jint listItemColor;
  static jint listItemAnchor;
  static StaticRef<ovix_Font__ref> buttonFont;
  static jint buttonPadding;
  static jint buttonSidePadding;
  static StaticRef<ovix_Font__ref> messageFont;
  static StaticRef<ovix_Font__ref> dialogTextFont;
  static jint dialogTextColor;
  static jint dialogMarginH;  // percent of the screen width
  static jint dialogMarginBottom;
  static StaticRef<ovix_Font__ref> formFont;
  static jint formCaptionColor;
  static jint formValueColor;
  static jint linkListMarginV;
  static jint linkListMarginH;
  static jint linkListSpacing;
  static jint linkListTitleColor;
  static jint linkListTextColor;
  static jint linkListItemColor;
  static StaticRef<ovix_Font__ref> linkListTitleFont;
  static StaticRef<ovix_Font__ref> linkListTextFont;
  static StaticRef<java_lang_String__ref> linkListDefaultTitle;
  static jint linkIconImage;
  static jint linkPromptSetting;
  static StaticRef<ovix_Font__ref> carouselTitleFont;
  static StaticRef<ovix_Font__ref> carouselTextFont;
  static jint carouselTextOffset;
  static jint rankingMarginTop;
  static jint rankingMarginH;
  static jint rankingMarginBottom;
  static jint rankingOwnRowColor;
  static jint rankingRowColor;
  static jint rankingTitleColor;
  static jint rankingTabColor;
  static StaticRef<int__array__ref> rankingBoardIds;
  static StaticRef<java_lang_String__array__ref> rankingBoardNames;
  static jint rankingDefaultBoard;
  static jint rankingListParameter;
  static jint rankingSubmitSetting;
  static StaticRef<ovix_Font__ref> rankingFont;
  static jint newsMarginTop;
  static jint newsMarginH;
  static jint newsMarginBottom;
  static jint newsLinkIconColor;
  static jint newsTitleColor;
  static jint newsTextColor;
  static StaticRef<ovix_Font__ref> newsTitleFont;
  static StaticRef<ovix_Font__ref> newsTextFont;
  static jint accountMarginTop;
  static jint accountMarginH;
  static jint accountMarginBottom;
  static StaticRef<ovix_Font__ref> auxFont;
  static StaticRef<ovix_Font__ref> auxFontAlt;
};
