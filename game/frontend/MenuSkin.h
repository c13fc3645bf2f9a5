// The game's menu theme: the one theme object through which every menu-like screen gets
// its background (the animated menu scene, a picture across the bottom of the screen and,
// behind an entry list, the scrolling band), its back button (an icon), its list entries
// (pulsing panels with a right-aligned caption) and the size of its entry list, hanging
// from the top-right corner. At loading it fills the toolkit's style sheet. It also adds
// the rate-the-game notice to the news list during the first days of play, and opens the
// link of a chosen news entry. Main thread only.
#pragma once

#include "engine/graphics/Forward.h"
#include "engine/online/Forward.h"
#include "engine/ui/UITheme.h"
#include "game/core/scene/Forward.h"
#include "game/frontend/Forward.h"

struct game_MenuSkin : ovix_UITheme {
  OVIX_CLASS(game_MenuSkin, ovix_UITheme)

  // Name-table entries of the splash screen's two pictures and of the bottom picture.
  static constexpr jint kSplashFirstPicture = 77;
  static constexpr jint kSplashSecondPicture = 79;
  static constexpr jint kBottomPicture = 61;
  // The game data's entry of the menu scene.
  static constexpr jint kMenuSceneEntry = 97;
  // The atlas image of the back button.
  static constexpr jint kBackIcon = 41;
  // Font-set keys.
  static constexpr jint kListFontKey = 1;
  static constexpr jint kButtonFontKey = 2;
  static constexpr jint kTextFontKey = 3;
  static constexpr jint kTitleFontKey = 4;
  static constexpr jint kLabelFontKey = 5;
  static constexpr jint kRankingFontKey = 6;
  static constexpr jint kBattleFontKey = 9;
  // The rate notice: its news kind, the settings flag that offers it, its days after the
  // first start, its text group and its picture's name-table entry.
  static constexpr jint kRateNoticeKind = 1;
  static constexpr jint kRateNoticeSetting = 1;
  static constexpr jint kRateNoticeFirstDay = 1;
  static constexpr jint kRateNoticeLastDay = 10;
  static constexpr jint kRateNoticeTexts = 3;
  static constexpr jint kRateNoticePicture = 78;
  // The entry list: 16 pixels below the top, each row 1.5 to 2 line heights tall, room
  // for the caption's padding, and the band 40 pixels wider than the list.
  static constexpr jint kListTop = 16;
  static constexpr jint kListHeightReserve = 56;
  static constexpr jint kListExtraWidth = 90;
  static constexpr jint kBandExtraWidth = 40;
  // The entry caption's anchor (right edge, vertical centre) and padding.
  static constexpr jint kCaptionAnchor = 0x22;
  static constexpr jint kCaptionPaddingLeft = 20;
  static constexpr jint kCaptionPaddingRight = 70;
  // Insets of the battle's lower rows on screens with a safe area.
  static constexpr jint kSafeAreaInset = 10;

  // The default link-list title, no inset; every other static null.
  static void clinit();

  // Becomes the toolkit's theme and names the splash screen's pictures.
  game_MenuSkin();

  // The background objects, made at the first activation of any menu screen and shared
  // by all of them from then on.
  void onScreenActivated() override;
  // The menu scene's next frame.
  void onScreenUpdated() override;
  // The scene (a plain clear without one), the bottom picture and, on a screen with an
  // entry list, the band as wide as the list allows.
  void paintBackground() override;
  // The back button: atlas image 41, no caption, at the bottom left.
  ovix_Widget__ref makeButton(const ovix_Container__ref& parent,
                              const ovix_EventListener__ref& listener, jint id) override;
  // A pulsing panel filling its cell, its caption in the list font at its right edge;
  // the caption's width is noted for onItemListSet.
  ovix_Widget__ref makeListItem(const ovix_Container__ref& parent,
                                const ovix_EventListener__ref& listener, jint id,
                                const java_lang_String__ref& text) override;
  // The list hangs from the top-right corner, as wide as its widest caption allows and
  // with rows of clamp((screen height - 56) / n, 1.5, 2 line heights).
  void onItemListSet(const ovix_Container__ref& container) override;
  // The rate notice, stamped with the first start's time, during days 1 to 10 after
  // the first start.
  void addNewsItems(const java_lang_Object__ref& list) override;
  // The background objects fitted to the new virtual size (the arguments are not used).
  void onScreenResized(jint width, jint height) override;

  // Loading step 4, once the font-set table is loaded: the style sheet. A key missing
  // from the font set leaves its font null.
  static void initTheme();
  // The bottom picture spans the screen's width, its bottom edge on the screen's.
  static void layoutBottomImage();
  // The first activation's work: the scene from the game data, the band, the bottom
  // picture and its transform. Entry 97 holding no timeline leaves the scene out, with
  // a log line.
  static void makeBackground();
  // The background objects dropped, to be made at the next activation.
  static void forgetBackground();
  // The news entry asking the player to rate the game, linking to the carousel's extra
  // link; null once the player chose it (settings flag 1 clear) or without that link.
  static ovix_NewsItem__ref makeRateNotice();
  // A chosen news entry: the rate notice is not offered again; the entry's link opens
  // when it is a web address (anything else is refused with a log line).
  static void openNewsLink(const ovix_NewsItem__ref& item);

  static StaticRef<java_lang_String__ref> defaultTitle;
  static StaticRef<ovix_Font__ref> battleFont;
  static jint safeAreaInset;
  static StaticRef<ovix_Style__ref> listLabelStyle;
  static StaticRef<game_Timeline__ref> backgroundScene;
  static StaticRef<game_ScrollingBand__ref> band;
  static StaticRef<ovix_Image__ref> bottomImage;
  static StaticRef<ovix_AffineFP__ref> bottomImageTransform;
};
