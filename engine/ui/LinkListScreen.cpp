/*
 * Reads a link list from game data and builds its screen: a title, the non-blank paragraphs, and a
 * panel per item. Each panel holds the item's caption and, when its link is usable, a link icon
 * and a listener. Each item panel's id packs the item index above the low byte, and onButton
 * unpacks it to open that item's link. isLinkUsable is checked both when building and on each tap.
 */
#include "engine/ui/LinkListScreen.h"

#include "engine/core/DataReader.h"
#include "engine/core/StringUtil.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/Image.h"
#include "engine/ui/Container.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

StaticRef<ovix_LinkListScreen__ref> ovix_LinkListScreen::lastRead;

void ovix_LinkListScreen::read(const ovix_DataReader__ref& reader) {
  // Set before reading, so lastRead names this screen even when readItems throws.
  lastRead = ovix_LinkListScreen__ref(this);
  readItems(reader);
}

void ovix_LinkListScreen::readItems(const ovix_DataReader__ref& reader) {
  java_lang_String__array__ref paragraphs = translateAll(reader->readStringArray());
  const jint n = reader->readShort();
  if (n < 0 || n > kMaxItems) {
    throwNew<java_lang_IllegalArgumentException>(
        strings::linkListTooManyItems->concat(java_lang_String::valueOfInt(n)));
  }
  auto newCaptions = newStringArray(n);
  auto newLinks = newStringArray(n);
  for (jint i = 0; i < n; ++i) {
    // Captions are translated; links are kept as read.
    newCaptions->data[i] = translate(reader->readString());
    newLinks->data[i] = reader->readString();
  }
  // The flag bits are read last, after all captions and links, one per item.
  const jint flags = reader->readBits(n);
  // The fields change only once everything is read, so a throw leaves the previous lists in place.
  texts = paragraphs;
  captions = newCaptions;
  links = newLinks;
  itemFlags = flags;
}

bool ovix_LinkListScreen::isLinkUsable(jint j) const {
  return ovix_System::hasFeature(kLinkFeature) && links && j >= 0 && j < links->length &&
         (isWebAddress(links->data[j]) || isBundlePage(links->data[j]));
}

void ovix_LinkListScreen::buildContent(const ovix_WidgetRoot__ref&,
                                       const ovix_Container__ref& content) {
  // Vertical margins come from the theme; horizontal ones are a percentage of the width.
  setMargins2(content, ovix_UITheme::linkListMarginV,
              percentOfWidth(ovix_UITheme::linkListMarginH));
  content->setLayout(
      make<ovix_LinearLayout>(ovix_UITheme::linkListSpacing, ovix_LinearLayout::kVertical));
  ovix_Style__ref row = make<ovix_Style>();
  row->hAlign = ovix_Style::kLeft;
  row->setPadding(4);

  if (!title) title = ovix_UITheme::linkListDefaultTitle.ref();
  addLabel(content, title, ovix_UITheme::linkListTitleFont.ref(), ovix_UITheme::linkListTitleColor,
           row);
  for (jint i = 0; texts && i < texts->length; ++i) {
    if (ovix_StringUtil::isBlank(texts->data[i])) continue;
    addWrappedLabel(content, texts->data[i], ovix_UITheme::linkListTextFont.ref(),
                    ovix_UITheme::linkListTextColor, row);
  }

  ovix_Image__ref icon = ovix_Image::get(ovix_UITheme::linkIconImage);
  const bool linksOpen = ovix_System::hasFeature(kLinkFeature);
  for (jint j = 0; j < itemCount(); ++j) {
    // Without link support, only items whose bit j of itemFlags is set are shown.
    if (!linksOpen && ((itemFlags >> j) & 1) == 0) continue;
    ovix_Panel__ref item = make<ovix_Panel>();
    item->setLayout(make<ovix_LinearLayout>(8, ovix_LinearLayout::kHorizontal));
    item->setStyle(row);
    // Item 3 gets id 3 << 8 | 2, that is 770; onButton reads 770 & 0xFF as 2 and 770 >> 8 as 3.
    item->setId(j << 8 | kButtonItem);
    content->add(item);
    addLabel(item, captions->data[j], ovix_UITheme::linkListTextFont.ref(),
             ovix_UITheme::linkListItemColor, alignedStyle(1, 4));
    if (isLinkUsable(j)) {
      addImage(item, icon, ovix_UITheme::linkListItemColor, alignedStyle(1, 3));
      item->addListener(listener());
    }
  }
}

void ovix_LinkListScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                      const ovix_Container__ref& parent) {
  makeButton(parent, kButtonBack);
}

void ovix_LinkListScreen::onButton(jint id, const java_lang_Object__ref&) {
  switch (id & 0xFF) {
    case kButtonItem: {
      const jint j = id >> 8;
      // Only usable links have panels that report; the check keeps a stray id harmless.
      if (!isLinkUsable(j)) return;
      playClick();
      nativeOpenContentLink(links->data[j]);
      break;
    }
    case kButtonBack:
      onBack();
      break;
    default:
      break;
  }
}
