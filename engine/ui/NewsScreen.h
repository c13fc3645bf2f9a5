// The game's news: items fetched from the online service at most once a day, to which
// the theme may add its own. Listeners hear 1 when there is something unseen and 2 with
// the item the player chose. When shown, the screen first loads every item's picture
// through the image cache, one request per frame, behind a busy popup, then lists the
// items, the last at the top.
//
// A picture that cannot be loaded (no such bundle file, a failed download, bytes that do
// not decode or are too large) leaves its item without one, and loading goes on; the
// error popup is left for loading that needs the network while there is none.
//
// Names and links come from an unsigned reply: a picture name the cache refuses gives no
// picture, a link that is not a web address leaves its row plain, only the cache event
// naming the picture being loaded counts, and rows report the item they show even when
// a later reply replaced the list.
#pragma once

#include "engine/core/Forward.h"
#include "engine/net/Forward.h"
#include "engine/online/Forward.h"
#include "engine/ui/UIScreen.h"

struct ovix_NewsScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_NewsScreen, ovix_UIScreen)

  static constexpr jlong kDayMillis = 86400000;
  static constexpr jint kNewsEvent = 1;
  static constexpr jint kChosenEvent = 2;
  static constexpr jint kButtonBack = 1;
  static constexpr jint kButtonRow = 2;
  static constexpr jint kNothing = 0;
  static constexpr jint kToLoad = 2;
  static constexpr jint kLoaded = 3;

  // The singleton.
  static void clinit();

  ovix_NewsScreen();

  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override;
  // Loads the next picture (posted after each loaded one).
  void run() override;
  void activate() override;
  void buildUI() override;
  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  // At most once a day: asks the service, or takes the theme's own items offline.
  void checkForNews();
  void useLocalNews();
  static bool isInDateWindow(jlong now, jlong start, jint firstDay, jint lastDay);
  // Replaces the items (the theme may add its own); true when the last is unseen.
  bool setItems(const ovix_NewsItem__array__ref& array);
  bool needsNetwork();
  void startLoading();
  void loadNextImage();
  void onImageEvent(jint id, const java_lang_Object__ref& arg);
  void onServiceEvent(jint id, const java_lang_Object__ref& arg);
  void rebuildList();
  void buildRow(const ovix_Container__ref& list, jint index);

  jint itemCount() const;
  ovix_NewsItem__ref itemAt(jint i) const;
  // Whether the picture name may be used at all.
  static bool isUsableName(const java_lang_String__ref& name);

  ovix_net_ImageCache__ref imageCache;
  ovix_Container__ref content;
  jint state = kNothing;
  jint loadIndex = 0;
  ovix_ObjectList__ref items;
  jlong lastCheck = 0;
  ovix_LinearLayout__ref rowLayout;
  ovix_Style__ref rowStyle;
  ovix_Style__ref imageStyle;
  ovix_Style__ref titleLineStyle;
  ovix_Style__ref textStyle;
  ovix_Style__ref iconStyle;
  ovix_Style__ref titleStyle;
  // The items the list shows, row i >> 8 being shownItems[i >> 8].
  ovix_ObjectList__ref shownItems;

  static StaticRef<ovix_NewsScreen__ref> instance;
};
