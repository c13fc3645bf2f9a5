// A data-defined screen of a heading, a few paragraphs and a list of items, each a caption
// with a web link that opens in the system browser. Links are usable on platforms with
// feature 14; elsewhere only the items flagged in the data are shown, as plain text.
// Links come from game data, so only web addresses (isWebAddress) and the pages the
// bundle ships (isBundlePage, opened from the bundle's folder) are offered.
#pragma once

#include "engine/ui/UIScreen.h"

struct ovix_LinkListScreen : ovix_UIScreen {
  OVIX_CLASS(ovix_LinkListScreen, ovix_UIScreen)

  // The item flags are one word, so a list carries at most 31 items.
  static constexpr jint kMaxItems = 31;
  // The platform feature that says links can be opened.
  static constexpr jint kLinkFeature = 14;
  static constexpr jint kButtonBack = 1;
  static constexpr jint kButtonItem = 2;

  // Becomes lastRead, then readItems.
  void read(const ovix_DataReader__ref& reader) override;
  // Paragraphs (translated), a count (0 to 31; anything else throws
  // IllegalArgumentException naming it), caption and link per item, and one flag bit per
  // item from the shared bit stream.
  void readItems(const ovix_DataReader__ref& reader);

  void buildContent(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& content) override;
  void buildFooter(const ovix_WidgetRoot__ref& root, const ovix_Container__ref& parent) override;
  // Low byte 2 opens item (id >> 8)'s link, 1 goes back.
  void onButton(jint id, const java_lang_Object__ref& arg) override;

  // Whether item j's link can be opened here: the platform opens links and the link is a
  // web address or a page of the bundle.
  bool isLinkUsable(jint j) const;
  jint itemCount() const noexcept { return captions ? captions->length : 0; }

  java_lang_String__ref title;
  java_lang_String__array__ref texts;
  java_lang_String__array__ref captions;
  java_lang_String__array__ref links;
  jint itemFlags = 0;

  static StaticRef<ovix_LinkListScreen__ref> lastRead;
};
