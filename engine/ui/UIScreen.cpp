/*
 * A screen base class that owns a widget tree, routes frame calls and input to it, and relays
 * widget events to onButton by widget id. The tree is built once, from buildContent and
 * buildFooter, on first activation. A popup takes the root's place while shown and keeps the old
 * root as its background. Key navigation stays off until the first navigation key. It then either
 * moves a selection through an item-list container or walks the focus over the tree's focusable
 * stops. A remembered stop off the list can hold the keys. A notice band is painted on top and
 * placed clear of the control that caused it.
 */
#include "engine/ui/UIScreen.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/core/Notice.h"
#include "engine/graphics/Drawable.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EventRelay.h"
#include "engine/ui/FillLayout.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Strings.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "runtime/Arith.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"

StaticRef<ovix_WidgetRoot__ref> ovix_UIScreen::sharedEmptyRoot;
bool ovix_UIScreen::keyNavigation = false;
StaticRef<ovix_Style__array__ref> ovix_UIScreen::alignedStyles;

namespace {
constexpr jint kAlignCodes = 6;
constexpr jint kKeyFire = 7;
// The frame round the widget that key navigation is on: white, as the menus' text.
constexpr jint kKeyFocusColour = -1;
constexpr jint kKeyFocusEdgeColour = static_cast<jint>(0xFF181818u);
constexpr jint kKeyFocusFrame = 3;
constexpr jint kNoticeMillis = 4000;
constexpr jint kNoticeMillisPerChar = 40;
constexpr jint kNoticeMaxMillis = 15000;
constexpr jint kNoticePadding = 16;
constexpr jint kNoticeBandColour = static_cast<jint>(0xE0000000u);
}  // namespace

void ovix_UIScreen::clinit() {
  // Thirty-six cache slots, one per pair of alignment codes, filled lazily by alignedStyle.
  alignedStyles = make<ovix_Style__array>(kAlignCodes * kAlignCodes);
  keyNavigation = false;
  // Notices from anywhere then go to whichever UIScreen is current.
  setNoticeSink(&ovix_UIScreen::noticeOnCurrent);
}

// Widgets listen to the relay rather than to the screen, so that the screen and its widgets do not
// hold each other.
ovix_UIScreen::ovix_UIScreen() : relay(make<ovix_EventRelay>(this)) {}

ovix_UIScreen::~ovix_UIScreen() {
  // Widgets built by this screen may still hold the relay, so it is disconnected from this screen
  // first; the theme then drops this screen if it knows it.
  relay->disconnect();
  if (ovix_UITheme::instance) ovix_UITheme::instance->forgetScreen(this);
}

ovix_EventListener__ref ovix_UIScreen::listener() const { return relay; }

bool ovix_UIScreen::keyNavigationFromFeatures() {
  return ovix_System::hasFeature(4) || ovix_System::hasFeature(3);
}

// ---- Frame calls and input --------------------------------------------------------

void ovix_UIScreen::handleEvent(jint, const java_lang_Object__ref& source,
                                const java_lang_Object__ref& arg) {
  // Events from sources that are not widgets, such as dialogs, never reach onButton.
  if (!isInstanceOf<ovix_Widget>(source)) return;
  // A notice the action gives is about this control (showNotice).
  ovix_Widget__ref outer = firingWidget;
  firingWidget = ref_cast<ovix_Widget__ref>(source);
  onButton(firingWidget->getId(), arg);
  firingWidget = outer;
}

void ovix_UIScreen::activate() {
  ovix_UITheme__ref theme = ovix_UITheme::get();
  // The theme learns of this screen before the tree is built, so builders that ask the theme see
  // it current.
  theme->currentScreen = this;
  theme->onScreenActivated();
  if (!root) buildUI();
  // A createRoot that returns null leaves the screen on the shared empty root, so root is never
  // null after activation.
  if (!root) setRoot(nullptr);
  // Every activation starts again from what the platform features say.
  keyNavigation = keyNavigationFromFeatures();
}

void ovix_UIScreen::update() {
  // The local reference keeps the current tree alive through the update even if the update
  // replaces root.
  if (ovix_WidgetRoot__ref r = root) r->update();
  ovix_UITheme::get()->onScreenUpdated();
}

void ovix_UIScreen::paint() {
  // Order sets the layers: background, tree, key-focus frame, then the notice above all.
  paintBackground();
  if (ovix_WidgetRoot__ref r = root) r->paint();
  paintKeyFocus();
  paintNotice();
}

void ovix_UIScreen::paintBackground() { ovix_UITheme::get()->paintBackground(); }

void ovix_UIScreen::resize(jint width, jint height) {
  ovix_Displayable::resize(width, height);
  if (ovix_WidgetRoot__ref r = root) {
    // The tree always spans the virtual display, not the width and height passed in.
    r->setBounds(0, 0, ovix_Display::virtualWidth, ovix_Display::virtualHeight);
  }
  ovix_UITheme::get()->onScreenResized(width, height);
}

void ovix_UIScreen::pollInputMode() { keyNavigation = keyNavigationFromFeatures(); }

void ovix_UIScreen::onBack() {
  // With kBusyMillis of 500, a busy popup shown at time 1000 blocks back until 1500. showPopup
  // dates a non-busy popup kBusyMillis earlier, so it never blocks.
  if (isPopupShown() && ovix_Display::gameTime < popupShownAt + kBusyMillis) return;
  ovix_Displayable::onBack();
}

void ovix_UIScreen::keyPressed(jint key) {
  // An open notice eats the fire key before anything else sees it.
  if (noticeTakesKey(key)) return;
  // A popup covers the tree: the key is the popup's alone (its release closes it), even
  // the first key that would switch key navigation on.
  if (isPopupShown()) {
    root->keyPressed(key);
    return;
  }
  // Keys 3 to 11 count as navigation keys for switching the mode on.
  if (!keyNavigation && key >= 3 && key <= 11) {
    keyNavigation = true;  // the first navigation key only switches the mode on
    // ... and shows where the keys are: on the selected item, else the first stop.
    if (!itemContainer && root && !root->hasFocus() && !isPopupShown()) {
      root->setFocus(nextFocusStop(nullptr, 1));
    }
    return;
  }
  // The item list, then the soft keys, then focus movement get the first claim; a key none of them
  // takes goes to the tree.
  if (keyNavigation && (itemListConsumes(key) || softKeyConsumes(key) || focusMoveConsumes(key))) {
    return;
  }
  if (ovix_WidgetRoot__ref r = root) r->keyPressed(key);
}

void ovix_UIScreen::keyReleased(jint key) {
  if (ovix_WidgetRoot__ref r = root) r->keyReleased(key);
  // On a screen with a parent, key 1 is handed on as the back key, after the tree has had its
  // release.
  if (key == 1 && parent) key = kKeyBack;
  ovix_Displayable::keyReleased(key);
}

void ovix_UIScreen::keyTyped(jint character) {
  if (ovix_WidgetRoot__ref r = root) r->keyTyped(character);
}

jint ovix_UIScreen::handleTouches(jint oldMask, jint newMask, const int__array__ref&,
                                  const int__array__ref&) {
  // While a touch that closed the notice is still held, every touch event is eaten until the last
  // finger lifts.
  if (touchClosingNotice) {
    touchClosingNotice = newMask != 0;
    return 1;
  }
  // Only a newly pressed touch closes the notice: from old mask 1 to new mask 3, bit 2 is new.
  if (!isNoticeShown() || (newMask & ~oldMask) == 0) return 0;
  hideNotice();
  touchClosingNotice = newMask != 0;
  return 1;
}

bool ovix_UIScreen::noticeTakesKey(jint key) noexcept {
  if (key != kKeyFire || !isNoticeShown()) return false;
  hideNotice();
  return true;
}

void ovix_UIScreen::pointerPressed(jint x, jint y) {
  if (ovix_WidgetRoot__ref r = root) r->pointerPressed(x, y);
}

void ovix_UIScreen::pointerReleased(jint x, jint y) {
  if (ovix_WidgetRoot__ref r = root) r->pointerReleased(x, y);
}

void ovix_UIScreen::pointerDragged(jint x, jint y) {
  if (ovix_WidgetRoot__ref r = root) r->pointerDragged(x, y);
}

// ---- Key navigation ---------------------------------------------------------------

jint ovix_UIScreen::selectedItemIndex() const {
  // -1 without an item list or when no panel child is selected; the first selected panel wins.
  if (!itemContainer) return -1;
  for (jint i = 0; i < itemContainer->getChildCount(); ++i) {
    ovix_Widget__ref child = itemContainer->getChild(i);
    if (isInstanceOf<ovix_Panel>(child) && static_cast<ovix_Panel*>(child.get())->isSelected()) {
      return i;
    }
  }
  return -1;
}

jint ovix_UIScreen::nextSelectableItem(jint from, jint step) const {
  if (!itemContainer) return -1;
  // Steps over panels that are hidden and over children that are not panels, and stops at the ends
  // without wrapping. From -1 going down, the search starts at 0; going up, it finds nothing.
  for (jint i = from + step; i >= 0 && i < itemContainer->getChildCount(); i += step) {
    ovix_Widget__ref child = itemContainer->getChild(i);
    if (isInstanceOf<ovix_Panel>(child) && child->isVisible()) return i;
  }
  return -1;
}

namespace {

// Marks the panel child at `index` selected and every other panel child not.
void selectOnly(const ovix_Container__ref& items, jint index) {
  for (jint i = 0; i < items->getChildCount(); ++i) {
    ovix_Widget__ref child = items->getChild(i);
    if (isInstanceOf<ovix_Panel>(child)) static_cast<ovix_Panel*>(child.get())->setSelected(i == index);
  }
}

}  // namespace

bool ovix_UIScreen::itemListConsumes(jint key) {
  if (!itemContainer) return false;
  if (key == kKeyFire) {
    // A stop off the list holds the keys: fire goes to it through the root, so focus is moved
    // there and the key is not taken here.
    if (ovix_Widget__ref stop = liveOffListStop()) {
      root->setFocus(stop);  // fire presses what the frame is on, whatever a tap focused
      return false;
    }
    const jint selected = selectedItemIndex();
    if (selected >= 0) {
      ovix_Widget__ref item = itemContainer->getChild(selected);
      // Fire on the selected item fires it as a press would; with no selection the key is still
      // taken.
      handleEvent(item->getId(), item, nullptr);
    }
    return true;
  }
  if (key == kKeyDown || key == kKeyUp) {
    offListStop = nullptr;  // up and down are the list's: they bring the keys back to it
    // Selection does not wrap: at the last item, down only clicks nothing and is taken.
    const jint next = nextSelectableItem(selectedItemIndex(), key == kKeyDown ? 1 : -1);
    if (next >= 0) {
      playClick();
      selectOnly(itemContainer, next);
    }
    return true;
  }
  return false;
}

ovix_Panel__ref ovix_UIScreen::findSoftKeyButton(jint key) const {
  if (!root) return nullptr;
  // Only focusable panels that are direct children of the root and lie below the middle count. The
  // left half matches trigger 1 and the right half trigger 2, and the first such child in child
  // order is chosen.
  const jint halfW = arith::div(ovix_Display::virtualWidth, 2);
  const jint halfH = arith::div(ovix_Display::virtualHeight, 2);
  for (jint i = 0; i < root->getChildCount(); ++i) {
    ovix_Widget__ref child = root->getChild(i);
    if (!isInstanceOf<ovix_Panel>(child) || !child->isFocusable()) continue;
    if (child->getY() <= halfH) continue;
    const bool left = child->getX() < halfW;
    if (left == (key == kKeyTrigger1)) return ref_cast<ovix_Panel__ref>(child);
  }
  return nullptr;
}

bool ovix_UIScreen::softKeyConsumes(jint key) {
  if (key != kKeyTrigger1 && key != kKeyTrigger2) return false;
  ovix_Panel__ref button = findSoftKeyButton(key);
  if (!button) return false;
  // The button fires its own event with its id, which reaches this screen through the relay like a
  // press.
  button->fireEvent(button->getId(), nullptr);
  return true;
}

namespace {

// A focusable widget over the whole screen is the screen's tap-anywhere area: keys have
// the screen's buttons for that, and a frame round it would lie off the screen.
bool coversScreen(const ovix_Widget& w) {
  // Covering means reaching or passing all four edges of the virtual display.
  return w.getX() <= 0 && w.getY() <= 0 && w.getX() + w.getWidth() >= ovix_Display::virtualWidth &&
         w.getY() + w.getHeight() >= ovix_Display::virtualHeight;
}

// The focusable, visible widgets below `widget` in tree order, each one stop, and the
// item list `list` as one; what covers the whole screen is passed over, its children too.
void collectFocusStops(const ovix_Widget__ref& widget, const ovix_Container__ref& list,
                       std::vector<ovix_Widget__ref>& stops) {
  if (!isInstanceOf<ovix_Container>(widget)) return;
  ovix_Container& container = *static_cast<ovix_Container*>(widget.get());
  for (jint i = 0; i < container.getChildCount(); ++i) {
    ovix_Widget__ref child = container.getChild(i);
    // A hidden child is skipped together with everything below it.
    if (!child || !child->isVisible()) continue;
    if (child.object == list.object ||
        (child->isFocusable() && child->getWidth() > 0 && !coversScreen(*child))) {
      stops.push_back(child);
    } else {
      collectFocusStops(child, list, stops);
    }
  }
}

}  // namespace

ovix_Widget__ref ovix_UIScreen::nextFocusStop(const ovix_Widget__ref& from, jint step) const {
  std::vector<ovix_Widget__ref> stops;
  collectFocusStops(root, itemContainer, stops);
  if (stops.empty()) return nullptr;
  const jint count = static_cast<jint>(stops.size());
  jint at = -1;
  for (jint i = 0; i < count; ++i) {
    // The last matching stop is taken if `from` appears twice; a `from` that is not a stop leaves
    // -1.
    if (stops[static_cast<size_t>(i)].object == from.object) at = i;
  }
  // From no stop, forward starts at the first and back at the last.
  const jint next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
  return stops[static_cast<size_t>(next)];
}

// Tab and Shift+Tab walk the focus over the tree's stops, the item list being one;
// on a screen without a list, up, down and (where the focus has no use for them) left
// and right do too. Fire reaches the focus through the root.
bool ovix_UIScreen::focusMoveConsumes(jint key) {
  if (!root || isPopupShown()) return false;
  const bool tab = key == kKeyNext || key == kKeyPrevious;
  // This relies on the arrow codes lying from kKeyUp to kKeyRight. Arrows move focus only on
  // screens without an item list; tab moves it on any screen.
  if (!tab && (itemContainer || key < kKeyUp || key > kKeyRight)) return false;
  // On a list screen the focus that counts is the stop off the list, not whatever the root last
  // focused.
  ovix_Widget__ref focus = itemContainer ? liveOffListStop() : root->hasFocus() ? root->getFocus() : nullptr;
  // A focused widget that takes the arrow itself, such as a text field, keeps it.
  if (!tab && focus && focus->acceptsKey(key)) return false;
  // On a list screen with the keys on the list, the walk starts from the list's own stop.
  ovix_Widget__ref from = focus || !itemContainer ? focus : ovix_Widget__ref(itemContainer);
  ovix_Widget__ref next = nextFocusStop(from, key == kKeyDown || key == kKeyRight || key == kKeyNext ? 1 : -1);
  // No click when the walk comes back to where it started.
  if (next && next.object != from.object) playClick();
  if (itemContainer) {
    // Landing on the list clears the stop off the list, so the keys return to the list; the root's
    // focus is then cleared.
    if (next.object == itemContainer.object) next = nullptr;
    offListStop = next;
  }
  root->setFocus(next);
  return true;
}

ovix_Widget__ref ovix_UIScreen::liveOffListStop() const {
  // A remembered stop that is hidden, or belongs to another tree such as a popup or a rebuilt
  // root, no longer holds the keys.
  if (!offListStop || !root || !offListStop->isVisible()) return nullptr;
  return offListStop->getRoot() == root.get() ? offListStop : nullptr;
}

namespace {

// Four bars, each `thickness` wide, laid inside the rectangle's edges.
void outline(jint colour, jint x, jint y, jint w, jint h, jint thickness) {
  ovix_Widget::fillRect(colour, x, y, w, thickness);
  ovix_Widget::fillRect(colour, x, y + h - thickness, w, thickness);
  ovix_Widget::fillRect(colour, x, y, thickness, h);
  ovix_Widget::fillRect(colour, x + w - thickness, y, thickness, h);
}

}  // namespace

ovix_Widget__ref ovix_UIScreen::keyFocus() const {
  // No frame while keys are off, without a tree, or under a popup; on a list screen the stop off
  // the list comes before the selected item.
  if (!keyNavigation || !root || isPopupShown()) return nullptr;
  if (itemContainer) {
    if (ovix_Widget__ref stop = liveOffListStop()) return stop;
    const jint selected = selectedItemIndex();
    return selected >= 0 ? itemContainer->getChild(selected) : nullptr;
  }
  return root->hasFocus() ? root->getFocus() : nullptr;
}

void ovix_UIScreen::paintKeyFocus() const {
  ovix_Widget__ref focus = keyFocus();
  if (!focus || !focus->isVisible()) return;
  paintFocusFrame(focus->getX(), focus->getY(), focus->getWidth(), focus->getHeight());
}

void ovix_UIScreen::paintFocusFrame(jint x, jint y, jint width, jint height) {
  // White between two dark lines, so that it shows on light pages as on dark ones; kept
  // on the screen for a control at its edge.
  const jint around = kKeyFocusFrame + 1;
  const jint left = std::max(x - around, 0);
  const jint top = std::max(y - around, 0);
  const jint right = std::min(x + width + around, ovix_Display::virtualWidth);
  const jint bottom = std::min(y + height + around, ovix_Display::virtualHeight);
  // A dark band 5 wide, then a white band 3 wide inset by 1, leaves 1 dark pixel on each side of
  // the white.
  outline(kKeyFocusEdgeColour, left, top, right - left, bottom - top, kKeyFocusFrame + 2);
  outline(kKeyFocusColour, left + 1, top + 1, right - left - 2, bottom - top - 2, kKeyFocusFrame);
}

void ovix_UIScreen::setItemList(const ovix_Container__ref& container) {
  // The flag stays set even when the container is null.
  hasItemList = true;
  ovix_UITheme::get()->onItemListSet(container);
  itemContainer = container;
  // The first child is selected; if it is not a panel, nothing is.
  if (container) selectOnly(container, 0);
}

// ---- The tree and the popup -------------------------------------------------------

void ovix_UIScreen::setRoot(const ovix_WidgetRoot__ref& newRoot) {
  if (newRoot) {
    root = newRoot;
    return;
  }
  // One empty root is made lazily and shared by every screen without a tree of its own.
  if (!sharedEmptyRoot) sharedEmptyRoot = make<ovix_WidgetRoot>();
  root = sharedEmptyRoot.ref();
}

void ovix_UIScreen::buildUI() { setRoot(createRoot()); }

ovix_WidgetRoot__ref ovix_UIScreen::createRoot() {
  ovix_WidgetRoot__ref r = make<ovix_WidgetRoot>();
  r->setLayout(make<ovix_FillLayout>());
  r->setBounds(0, 0, ovix_Display::virtualWidth, ovix_Display::virtualHeight);
  ovix_Container__ref content = make<ovix_Container>();
  content->setLayout(ovix_BoxLayout::VERTICAL.ref());
  content->setStyle(ovix_Style::FILL.ref());
  // Content is added before the footer, so footer widgets come later in child order and in focus
  // order.
  buildContent(r, content);
  r->add(content);
  // Footer widgets go straight onto the root, where findSoftKeyButton looks for them.
  buildFooter(r, r);
  // One layout pass over the finished tree.
  r->layout();
  return r;
}

// The popup counts as shown only while it is the root.
bool ovix_UIScreen::isPopupShown() const noexcept { return popup && root == popup; }

void ovix_UIScreen::showPopup(const java_lang_String__ref& text, bool busy) {
  if (!popup) popup = make<ovix_MessageOverlay>(ovix_UITheme::messageFont.ref());
  if (!isPopupShown()) {
    // The background is taken only on first showing; a popup already shown keeps the tree under it
    // rather than taking itself as background.
    popup->setBackground(root);
    popup->disarm();
  }
  popup->setMessage(text);
  // A popup that waits for something takes no input: it says nothing of closing.
  popup->setClosingLine(busy ? nullptr : translate(strings::popupClosingLine));
  popupShownAt = ovix_Display::gameTime;
  // Removing first means a popup shown twice never holds the relay twice; a busy popup keeps none,
  // so its events reach nothing here.
  popup->removeListener(relay);
  if (!busy) {
    popupShownAt -= kBusyMillis;
    popup->addListener(relay);
  }
  setRoot(popup);
}

void ovix_UIScreen::hidePopup() {
  if (!isPopupShown()) return;
  ovix_Widget__ref background = popup->getBackground();
  // A background that is not a widget root gives the shared empty root.
  setRoot(isInstanceOf<ovix_WidgetRoot>(background) ? ref_cast<ovix_WidgetRoot__ref>(background)
                                                     : nullptr);
}

void ovix_UIScreen::showNotice(const java_lang_String__ref& text) {
  const ovix_Font__ref& font = ovix_UITheme::messageFont.ref();
  // The closing line is appended to a given text; a null text stays null and so shows nothing.
  java_lang_String__ref said = text ? text->concat(translate(strings::noticeClosingLine)) : text;
  // Wrapped to 80% of the virtual width when a font is there.
  notice = font && said ? ovix_Font::wrapText(font, percentOfWidth(80), said) : said;
  if (font && !noticeSprite) noticeSprite = font->createTextSprite();
  if (noticeSprite) noticeSprite->setCharsFromString(notice, ovix_Drawable::kHCenter);
  // Outside handleEvent the firing widget is null, and the notice then places itself by the firing
  // rows' top and height.
  noticeSubject = firingWidget;
  noticeRowsTop = firingRowsTop;
  noticeRowsHeight = firingRowsHeight;
  // Long enough to read: longer for a longer text.
  noticeUntil = ovix_Display::gameTime +
                std::min(kNoticeMillis + kNoticeMillisPerChar * (text ? text->length() : 0), kNoticeMaxMillis);
}

// Ending the shown time now hides the notice without dropping its text or sprite.
void ovix_UIScreen::hideNotice() noexcept { noticeUntil = ovix_Display::gameTime; }

bool ovix_UIScreen::isNoticeShown() const noexcept {
  return notice && ovix_Display::gameTime < noticeUntil;
}

void ovix_UIScreen::noticeBand(jint& top, jint& height) const {
  top = height = 0;
  if (!isNoticeShown() || !noticeSprite) return;
  const jint h = ovix_Display::virtualHeight;
  height = noticeSprite->getHeight() + 2 * kNoticePadding;
  // The band starts centred on the virtual height.
  top = arith::div(h - height, 2);
  // Clear of its control while that is on the screen: just below or just above it,
  // whichever is nearer the middle and has the room; across the middle where neither has.
  jint rowsTop = noticeRowsTop;
  jint rowsHeight = noticeRowsHeight;
  if (const ovix_Widget__ref& subject = noticeSubject) {
    // A subject that is hidden or belongs to another tree leaves the band centred.
    if (!root || subject->getRoot() != root.get() || !subject->isVisible()) return;
    rowsTop = subject->getY();
    rowsHeight = subject->getHeight();
  }
  if (rowsHeight <= 0) return;
  // The keys' frame round the control stays clear too.
  const jint above = rowsTop - (kKeyFocusFrame + 1);
  const jint below = rowsTop + rowsHeight + kKeyFocusFrame + 1;
  // A band that does not overlap the control's frame stays centred.
  if (top + height <= above || top >= below) return;
  const jint middle = top;
  jint best = -1;
  for (const jint candidate : {below, above - height}) {
    if (candidate < 0 || candidate + height > h) continue;
    // With height 720 and a band of 100, top starts at 310. For a control at y 300, 60 tall, the
    // candidates are 364 and 196. 364 is 54 away from 310 and 196 is 114 away, so 364 wins. A
    // candidate off the screen is never taken.
    if (best < 0 || std::abs(candidate - middle) < std::abs(best - middle)) best = candidate;
  }
  if (best >= 0) top = best;
}

void ovix_UIScreen::paintNotice() const {
  jint top = 0;
  jint band = 0;
  noticeBand(top, band);
  // A zero height means no notice shown or no sprite.
  if (band == 0) return;
  const jint w = ovix_Display::virtualWidth;
  ovix_Widget::fillRect(kNoticeBandColour, 0, top, w, band);
  noticeSprite->drawAnchored(ovix_Drawable::kHCenter | ovix_Drawable::kVCenter,
                             static_cast<float>(arith::div(w, 2)),
                             static_cast<float>(top + arith::div(band, 2)));
}

void ovix_UIScreen::noticeOnCurrent(const java_lang_String__ref& text) {
  ovix_Display__ref display = ovix_Display::instance.ref();
  // A notice that arrives while the current screen is not a UIScreen is dropped.
  if (!display || !isInstanceOf<ovix_UIScreen>(display->current)) return;
  static_cast<ovix_UIScreen*>(display->current.get())->showNotice(text);
}

// ---- Builders ---------------------------------------------------------------------

jint ovix_UIScreen::percentOfWidth(jint percent) {
  // 15 percent of a width of 1280 gives 192.
  return arith::div(ovix_Display::virtualWidth * percent, 100);
}

ovix_Style__ref ovix_UIScreen::alignedStyle(jint h, jint v) {
  // The cache has an entry per pair of codes 0 to 5; another code would read past it.
  if (h < 0 || h >= kAlignCodes || v < 0 || v >= kAlignCodes) {
    throwNew<java_lang_IllegalArgumentException>();
  }
  // Returned styles are shared by every caller with the same pair, so their fields must not be
  // changed.
  ovix_Style__ref& entry = alignedStyles->data[h * kAlignCodes + v];
  if (!entry) entry = ovix_Style::create(h, v);
  return entry;
}

void ovix_UIScreen::setMargins4(const ovix_Widget__ref& widget, jint top, jint right, jint bottom,
                                jint left) {
  // A fresh style each time, stretched both ways, replaces the widget's style instead of changing
  // a shared one.
  ovix_Style__ref s = ovix_Style::create(ovix_Style::kStretch, ovix_Style::kStretch);
  s->setMargins(top, right, bottom, left);
  widget->setStyle(s);
}

ovix_Label__ref ovix_UIScreen::addLabel(const ovix_Container__ref& parent,
                                        const java_lang_String__ref& text,
                                        const ovix_Font__ref& font, jint colour,
                                        const ovix_Style__ref& style) {
  ovix_Label__ref label = make<ovix_Label>();
  label->setStyle(style);
  label->setTextAndFont(text, font);
  label->setColor(colour);
  parent->add(label);
  return label;
}

ovix_Label__ref ovix_UIScreen::addWrappedLabel(const ovix_Container__ref& parent,
                                               const java_lang_String__ref& text,
                                               const ovix_Font__ref& font, jint colour,
                                               const ovix_Style__ref& style) {
  ovix_Label__ref label = addLabel(parent, text, font, colour, style);
  label->setWrap(true);
  return label;
}

ovix_Label__ref ovix_UIScreen::addStyledLabel(const ovix_Container__ref& parent,
                                              const ovix_Style__ref& style,
                                              const java_lang_String__ref& text,
                                              const ovix_Font__ref& font, jint colour) {
  // Sets the same properties as addLabel, with the style set after the text instead of before.
  ovix_Label__ref label = make<ovix_Label>();
  label->setTextAndFont(text, font);
  label->setColor(colour);
  label->setStyle(style);
  parent->add(label);
  return label;
}

ovix_ImageView__ref ovix_UIScreen::addImage(const ovix_Container__ref& parent,
                                            const ovix_Drawable__ref& image, jint colour,
                                            const ovix_Style__ref& style) {
  ovix_ImageView__ref view = make<ovix_ImageView>();
  view->setStyle(style);
  view->setImage(image);
  view->setColor(colour);
  parent->add(view);
  return view;
}

ovix_Container__ref ovix_UIScreen::addContainer(const ovix_Container__ref& parent,
                                                const ovix_Layout__ref& layout,
                                                const ovix_Style__ref& style) {
  ovix_Container__ref c = make<ovix_Container>();
  c->setLayout(layout);
  c->setStyle(style);
  parent->add(c);
  return c;
}

ovix_CheckBox__ref ovix_UIScreen::addCheckBox(const ovix_Container__ref& parent,
                                              const ovix_Style__ref& style, jint id, bool checked,
                                              const ovix_Drawable__ref& checkedImage,
                                              const ovix_Drawable__ref& uncheckedImage) {
  ovix_CheckBox__ref box = make<ovix_CheckBox>();
  box->setId(id);
  box->setChecked(checked);
  box->setImages(checkedImage, uncheckedImage);
  // The relay listens, so toggles reach onButton with the box's id.
  box->addListener(relay);
  box->setStyle(style);
  parent->add(box);
  return box;
}

ovix_Slider__ref ovix_UIScreen::addSlider(const ovix_Container__ref& parent, jint id, jint padding,
                                          jint value, const ovix_Drawable__ref& track,
                                          const ovix_Image__ref& fill) {
  ovix_Slider__ref slider = make<ovix_Slider>();
  slider->setId(id);
  // The slider runs from its current value up to a maximum of 10, keeps the style it is made with,
  // and reports through the relay.
  slider->setPadding(padding, 0);
  slider->setMaximum(10);
  slider->setValue(value);
  slider->setImages(track, fill);
  slider->addListener(relay);
  parent->add(slider);
  return slider;
}

ovix_Panel__ref ovix_UIScreen::addButton(const ovix_Container__ref& parent, jint id,
                                         const java_lang_String__ref& text,
                                         const ovix_Drawable__ref& icon, jint colour) {
  return ovix_UITheme::addButton(parent, relay, id, text, icon, colour);
}

ovix_Panel__ref ovix_UIScreen::addButtonRight(const ovix_Container__ref& parent, jint id,
                                              const java_lang_String__ref& text,
                                              const ovix_Drawable__ref& icon, jint colour) {
  return ovix_UITheme::addButtonRight(parent, relay, id, text, icon, colour);
}

ovix_Widget__ref ovix_UIScreen::makeButton(const ovix_Container__ref& parent, jint id) {
  return ovix_UITheme::get()->makeButton(parent, relay, id);
}

ovix_Widget__ref ovix_UIScreen::makeListItem(const ovix_Container__ref& parent,
                                             const ovix_EventListener__ref& listener, jint id,
                                             const java_lang_String__ref& text) {
  return ovix_UITheme::get()->makeListItem(parent, listener, id, text);
}

void ovix_UIScreen::listenToFocusableChildren(const ovix_Container__ref& container) {
  for (jint i = 0; i < container->getChildCount(); ++i) {
    ovix_Widget__ref child = container->getChild(i);
    // The container is what gets the listeners here: each focusable child receives the container's
    // events.
    if (child->isFocusable()) container->addListener(child);
  }
}

void ovix_UIScreen::playClick() {
  // Without a display instance there is no click and, below, no child screen.
  if (ovix_Display__ref display = ovix_Display::instance.ref()) display->clickFeedback();
}

void ovix_UIScreen::pushScreen(const ovix_Displayable__ref& screen) {
  if (ovix_Display__ref display = ovix_Display::instance.ref()) display->showChild(screen);
}
