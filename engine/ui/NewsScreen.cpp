/*
 * Runs the news screen from fetching to display. checkForNews, or useLocalNews when offline, fills
 * items: from the service's reply through onServiceEvent and setItems, or from the theme alone. It
 * then sets state to kToLoad and fires the news event. Activation calls startLoading, and
 * loadNextImage requests one picture at a time; each matching cache event advances loadIndex and
 * posts run for the next. When no picture is left, every item is marked seen, the popup hides and
 * rebuildList lays the rows out newest first.
 */
#include "engine/ui/NewsScreen.h"

#include <algorithm>

#include "engine/core/Display.h"
#include "engine/core/ObjectList.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/Image.h"
#include "engine/net/HttpBackend.h"
#include "engine/net/ImageCache.h"
#include "engine/online/NewsItem.h"
#include "engine/online/OnlineService.h"
#include "engine/ui/Container.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Separator.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "runtime/String.h"
#include "runtime/System.h"

StaticRef<ovix_NewsScreen__ref> ovix_NewsScreen::instance;

namespace {

constexpr jint kNewsSeparatorColour = static_cast<jint>(0x80808080u);

jlong newsNow() { return java_lang_System::currentTimeMillis(); }

// Links from an unsigned reply open only when they are web addresses.
bool isUsableNewsLink(const ovix_NewsItem& item) { return isWebAddress(item.link); }

}  // namespace

void ovix_NewsScreen::clinit() { instance = make<ovix_NewsScreen>(); }

ovix_NewsScreen::ovix_NewsScreen()
    : items(make<ovix_ObjectList>(4)), shownItems(make<ovix_ObjectList>(4)) {}

jint ovix_NewsScreen::itemCount() const { return items->size(); }

ovix_NewsItem__ref ovix_NewsScreen::itemAt(jint i) const {
  return ref_cast<ovix_NewsItem__ref>(items->get(i));
}

bool ovix_NewsScreen::isUsableName(const java_lang_String__ref& name) {
  // A null name is refused without asking the cache.
  return name && ovix_net_ImageCache::acceptsName(name);
}

void ovix_NewsScreen::handleEvent(jint id, const java_lang_Object__ref& source,
                                  const java_lang_Object__ref& arg) {
  // Any event from the popup, whatever its id, leaves the screen.
  if (isPopup(source)) {
    goBack();
  } else if (isInstanceOf<ovix_net_ImageCache>(source)) {
    onImageEvent(id, arg);
  } else if (isInstanceOf<ovix_OnlineService>(source)) {
    onServiceEvent(id, arg);
  } else {
    ovix_UIScreen::handleEvent(id, source, arg);
  }
}

void ovix_NewsScreen::run() { loadNextImage(); }

void ovix_NewsScreen::activate() {
  ovix_UIScreen::activate();
  // Any state but kLoaded starts loading on activation; a loaded list is shown again as built.
  if (state != kLoaded) startLoading();
}

void ovix_NewsScreen::buildUI() {
  ovix_UIScreen::buildUI();
  imageCache = ovix_net_ImageCache::getInstance();
  imageCache->addListener(listener());
  // The layout and styles are made once here and shared by every row that buildRow makes later.
  rowLayout = make<ovix_LinearLayout>(10, ovix_LinearLayout::kHorizontal);
  rowStyle = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kStretch);
  rowStyle->setWidth(100, ovix_Style::kPercent);
  imageStyle = ovix_Style::create(ovix_Style::kLeft, ovix_Style::kTop);
  titleLineStyle = alignedStyle(ovix_Style::kLeft, ovix_Style::kTop);
  textStyle = ovix_Style::create(ovix_Style::kLeft, ovix_Style::kTop);
  textStyle->marginTop = 8;
  textStyle->marginBottom = 8;
  iconStyle = alignedStyle(ovix_Style::kLeft, ovix_Style::kTop);
  titleStyle = alignedStyle(ovix_Style::kLeft, ovix_Style::kBottom);
}

void ovix_NewsScreen::buildContent(const ovix_WidgetRoot__ref&,
                                   const ovix_Container__ref& container) {
  setMargins3(container, ovix_UITheme::newsMarginTop, ovix_UITheme::newsMarginH,
              ovix_UITheme::newsMarginBottom);
  // Kept so rebuildList can refill it; no rows are built before this is set.
  content = container;
}

void ovix_NewsScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                  const ovix_Container__ref& parent) {
  makeButton(parent, kButtonBack);
}

void ovix_NewsScreen::onButton(jint id, const java_lang_Object__ref&) {
  // Row ids carry the item index above the low byte: row 3 has id 3 << 8 | 2 = 770, and 770 & 0xFF
  // = 2, 770 >> 8 = 3.
  if ((id & 0xFF) == kButtonRow) {
    const jint index = id >> 8;
    // An index outside the shown list fires nothing.
    if (index >= 0 && index < shownItems->size()) fireEvent(kChosenEvent, shownItems->get(index));
  } else if ((id & 0xFF) == kButtonBack) {
    onBack();
  }
}

void ovix_NewsScreen::checkForNews() {
  // Without a service, the theme's items are used, still at most once a day.
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  if (!service) {
    useLocalNews();
    return;
  }
  const jlong now = newsNow();
  // Counted from the later of the last check and the last finished load, so either one restarts
  // the day. A gap of 86 399 999 ms returns; one more millisecond goes on.
  if (now - std::max(lastCheck, ovix_NewsItem::lastNewsTime) <= kDayMillis - 1) return;
  if (!nativeIsNetworkReachable()) {
    useLocalNews();
    return;
  }
  // Set before the request goes out, so a failed login or news request still waits a day.
  lastCheck = now;
  // Removing before adding leaves a single registration, even if an earlier check left the
  // listener on.
  service->removeListener(listener());
  service->addListener(listener());
  // A valid session asks at once; otherwise the kLoggedIn event asks once the login succeeds.
  if (service->isSessionValid()) {
    service->requestNews();
  } else {
    service->login();
  }
}

void ovix_NewsScreen::useLocalNews() {
  const jlong now = newsNow();
  // Only lastCheck gates this path, not lastNewsTime.
  if (now - lastCheck <= kDayMillis - 1) return;
  lastCheck = now;
  items->clear();
  ovix_UITheme::get()->addNewsItems(items);
  // Without theme items, the state is left as it was and no event fires.
  if (items->isEmpty()) return;
  state = kToLoad;
  loadIndex = 0;
  fireEvent(kNewsEvent, nullptr);
}

bool ovix_NewsScreen::isInDateWindow(jlong now, jlong start, jint firstDay, jint lastDay) {
  // Inclusive at both ends: with start S and days 1 to 3, S + 86 400 000 through S + 259 200 000
  // pass.
  return start + firstDay * kDayMillis <= now && now <= start + lastDay * kDayMillis;
}

bool ovix_NewsScreen::setItems(const ovix_NewsItem__array__ref& array) {
  items->clear();
  // A null array or null entries leave only the theme's items.
  for (jint i = 0; array && i < array->length; ++i) {
    if (array->data[i]) items->add(array->data[i]);
  }
  ovix_UITheme::get()->addNewsItems(items);
  loadIndex = 0;
  // Only the last item, the one shown at the top, decides.
  return !items->isEmpty() && !itemAt(itemCount() - 1)->seen;
}

bool ovix_NewsScreen::needsNetwork() {
  bool needed = false;
  for (jint i = 0; i < itemCount(); ++i) {
    ovix_NewsItem__ref item = itemAt(i);
    if (!item->imageName || item->image || !isUsableName(item->imageName)) continue;
    // Only names containing "://" can need the network.
    if (item->imageName->indexOfString(jstr(u"://")) < 0) continue;
    // A picture already in the cache is taken now and needs no request.
    if (ovix_Image__ref cached = ovix_net_ImageCache::getInstance()->get(item->imageName)) {
      item->image = cached;
    } else {
      needed = true;
    }
  }
  return needed;
}

void ovix_NewsScreen::startLoading() {
  // Loading goes ahead when nothing needs the network or the network is reachable; the error popup
  // is shown only otherwise.
  if (!needsNetwork() || nativeIsNetworkReachable()) {
    showPopup(translate(strings::onlineLoading), true);
    loadNextImage();
  } else {
    showPopup(translate(strings::onlineConnectionError), false);
  }
}

void ovix_NewsScreen::loadNextImage() {
  if (state != kToLoad) return;
  // Resumes at loadIndex; a negative index starts from 0.
  for (jint i = std::max(loadIndex, 0); i < itemCount(); ++i) {
    ovix_NewsItem__ref item = itemAt(i);
    // A name the cache refuses gives no picture; loading goes on with the next.
    if (!item->imageName || item->image || !isUsableName(item->imageName)) continue;
    // Remembered so that onImageEvent can match the cache's reply to this item.
    loadIndex = i;
    ovix_net_ImageCache::getInstance()->request(item->imageName);
    return;
  }
  // Reached when no item from loadIndex on wants a picture. Moving loadIndex past the end makes
  // onImageEvent drop any late cache events.
  state = kLoaded;
  loadIndex = itemCount();
  for (jint i = 0; i < itemCount(); ++i) itemAt(i)->seen = 1;
  hidePopup();
  rebuildList();
  // Stamps the time that checkForNews counts from, and marks the settings dirty so the new time is
  // kept.
  ovix_NewsItem::lastNewsTime = newsNow();
  if (ovix_Display::instance) ovix_Display::instance->setSettingsDirty();
}

void ovix_NewsScreen::onImageEvent(jint id, const java_lang_Object__ref& arg) {
  if (state != kToLoad || loadIndex < 0 || loadIndex >= itemCount()) return;
  ovix_NewsItem__ref item = itemAt(loadIndex);
  // Only the outcome of the picture being loaded counts: another item's download, a
  // duplicate or a late event of an earlier list is not this item's.
  if (item->image || !isInstanceOf<java_lang_String>(arg) || !ovix_System::equals(arg, item->imageName)) {
    return;
  }
  if (id == ovix_net_ImageCache::kLoaded) {
    // Uses the cache held since buildUI, else the shared instance.
    item->image = imageCache ? imageCache->get(item->imageName)
                             : ovix_net_ImageCache::getInstance()->get(item->imageName);
  } else if (id != ovix_net_ImageCache::kNotLoaded) {
    return;
  }
  // A picture that cannot be had leaves its item plain: the news are still shown, and a
  // later visit does not ask for it again.
  ++loadIndex;
  // The next request is made from run on a later turn, not from inside the cache's own event.
  ovix_System::post(ovix_Object__ref(this));
}

void ovix_NewsScreen::onServiceEvent(jint id, const java_lang_Object__ref& arg) {
  ovix_OnlineService__ref service = ovix_OnlineService::instance.ref();
  switch (id) {
    case ovix_OnlineService::kLoginFailed:
    case ovix_OnlineService::kNewsFailed:
      // A failure only stops listening; the previous items stay.
      if (service) service->removeListener(listener());
      break;
    case ovix_OnlineService::kLoggedIn:
      if (service) service->requestNews();
      break;
    case ovix_OnlineService::kNewsReceived: {
      // Arrays carry no class object: the event's argument is told by its C++ type.
      ovix_NewsItem__array__ref array(
          dynamic_cast<ovix_NewsItem__array*>(arg.object));
      // Captured before state is set to kToLoad below.
      const bool wasLoading = state == kToLoad && isActive();
      if (setItems(array)) {
        state = kToLoad;
        fireEvent(kNewsEvent, nullptr);
        // Loading under way starts again on the new list, at the next frame.
        if (wasLoading || isActive()) ovix_System::post(ovix_Object__ref(this));
      } else {
        // With nothing unseen, stamping lastNewsTime puts off the next check by a day.
        ovix_NewsItem::lastNewsTime = newsNow();
      }
      if (service) service->removeListener(listener());
      break;
    }
    default:
      break;
  }
}

void ovix_NewsScreen::rebuildList() {
  // Nothing can be filled before buildContent has run.
  if (!content) return;
  content->removeAll();
  auto list = make<ovix_ScrollView>();
  list->setLayout(make<ovix_LinearLayout>(16, ovix_LinearLayout::kVertical));
  content->add(list);
  shownItems->clear();
  // A snapshot of items, matching the row indices built below.
  shownItems->addAll(items);
  // Built from the last item down, so the newest is at the top; separators go only between rows.
  for (jint i = itemCount() - 1; i >= 0; --i) {
    buildRow(list, i);
    if (i > 0) {
      auto line = make<ovix_Separator>();
      line->setColor(kNewsSeparatorColour);
      list->add(line);
    }
  }
  content->layout();
}

void ovix_NewsScreen::buildRow(const ovix_Container__ref& list, jint index) {
  ovix_NewsItem__ref item = itemAt(index);
  const bool linked = isUsableNewsLink(*item);
  auto row = make<ovix_Panel>();
  row->setLayout(rowLayout);
  row->setStyle(rowStyle);
  list->add(row);
  if (linked) {
    // Only linked rows get an id and a listener, so a plain row reports no choice.
    row->setId(index << 8 | kButtonRow);
    row->addListener(listener());
  }
  if (item->image) addImage(row, item->image, -1, imageStyle);
  auto text = addContainer(row, make<ovix_LinearLayout>(0, ovix_LinearLayout::kVertical),
                           ovix_Style::create(ovix_Style::kStretch, ovix_Style::kTop));
  auto titleLine = addContainer(text, make<ovix_LinearLayout>(8, ovix_LinearLayout::kHorizontal),
                                titleLineStyle);
  addLabel(titleLine, item->title, ovix_UITheme::newsTitleFont.ref(), ovix_UITheme::newsTitleColor,
           titleStyle);
  if (linked) {
    addImage(titleLine, ovix_Image::get(ovix_UITheme::linkIconImage),
             ovix_UITheme::newsLinkIconColor, iconStyle);
  }
  // A '|' in the item text stands for a line break.
  java_lang_String__ref body = item->text ? item->text->replace(u'|', u'\n') : nullptr;
  addWrappedLabel(text, body, ovix_UITheme::newsTextFont.ref(), ovix_UITheme::newsTextColor,
                  textStyle);
}
