/*
 * A placeholder start screen, built on the toolkit's UIScreen, with a centred title and three
 * footer entries: introduction pages, a quick battle and a slideshow. onButton routes the entries'
 * ids to actions. Each action fetches a bundle object by its entry, or the battle singleton, and
 * shows it only when it has the expected type. While the info popup is active, a full-screen
 * hotspot takes pointer presses and the fire key turns pages. pressTaken carries a taken press
 * through its drag and release, so the base screen never sees part of a gesture.
 */
#include "tests/support/PlaceholderScreen.h"

#include "engine/core/Display.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/ui/Container.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Style.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "game/core/App.h"
#include "game/core/BootTheme.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/HotspotList.h"
#include "game/core/pages/InfoPopup.h"
#include "game/core/pages/PageList.h"
#include "game/core/pages/SlideshowScreen.h"
#include "runtime/String.h"

namespace ovix_test {

namespace {

constexpr jint kFireKey = 7;
constexpr jint kFocusFrame = 3;  // pixels

}  // namespace

PlaceholderScreen::PlaceholderScreen()
    : popup(make<game_InfoPopup>()), hotspots(make<game_HotspotList>(1)) {}

// After the base builds the tree, only the battle panel starts selected, so key navigation and the
// focus frame begin on it.
void PlaceholderScreen::buildUI() {
  ovix_UIScreen::buildUI();
  ovix_WidgetRoot__ref tree = getRoot();
  // The footer's entries are the root's panels; the content before them is no panel.
  setItemList(tree);
  for (jint i = 0; i < tree->getChildCount(); ++i) {
    ovix_Widget__ref child = tree->getChild(i);
    if (!isInstanceOf<ovix_Panel>(child)) continue;
    static_cast<ovix_Panel*>(child.get())->setSelected(child->getId() == kStartBattle);
  }
}

void PlaceholderScreen::buildContent(const ovix_WidgetRoot__ref&,
                                          const ovix_Container__ref& content) {
  // A style of its own: the content's is the toolkit's shared fill style.
  content->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kCenter));
  ovix_Label__ref title = addLabel(
      content, translate(strings::gameTitle), ovix_UITheme::linkListTitleFont.ref(),
      ovix_UITheme::linkListTitleColor, alignedStyle(ovix_Style::kCenter, ovix_Style::kCenter));
  title->setAnchor(0x10 | 0x20);
}

void PlaceholderScreen::buildFooter(const ovix_WidgetRoot__ref&,
                                         const ovix_Container__ref& parent) {
  addButton(parent, kShowPages, jstr(u"Introduction"), nullptr,
            game_BootTheme::kTextColour);
  // The footer's children each fill it: the battle's entry sits between the other two.
  ovix_Panel__ref battle =
      ovix_UITheme::createButtonPanel(jstr(u"Battle"), nullptr,
                                      game_BootTheme::kTextColour, ovix_Style::kCenter,
                                      ovix_Style::kBottom);
  battle->setId(kStartBattle);
  battle->addListener(relay);
  parent->add(battle);
  addButtonRight(parent, kShowSlideshow, jstr(u"Slideshow"), nullptr,
                 game_BootTheme::kTextColour);
}

void PlaceholderScreen::onButton(jint id, const java_lang_Object__ref&) {
  if (id == kShowPages) showPages();
  if (id == kShowSlideshow) showSlideshow();
  if (id == kStartBattle) startBattle();
}

void PlaceholderScreen::startBattle() {
  // Does nothing without a battle singleton or a display. The display switches only when
  // startQuickBattle succeeds.
  game_BattleScreen__ref battle = game_BattleScreen::instance;
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (!battle || !display) return;
  if (!battle->startQuickBattle(0, 0, true)) return;
  display->setCurrent(battle);
}

void PlaceholderScreen::showPages() {
  ovix_Loadable__ref list = game_Util::objectAt(kPageListEntry);
  // A missing entry, or one of another type, returns quietly and opens no popup.
  if (!isInstanceOf<game_PageList>(list)) return;
  popup->start(ref_cast<game_PageList__ref>(list));
  // Removes the spot before inserting it, so repeated calls never stack spots. The spot goes first
  // so it is hit before any other, and it stays only while the popup is active.
  hotspots->remove(kPopupSpot);
  if (popup->active) {
    hotspots->insertFirst(kPopupSpot, 0, 0, ovix_Display::virtualWidth,
                          ovix_Display::virtualHeight);
  }
}

void PlaceholderScreen::showSlideshow() {
  ovix_Loadable__ref object = game_Util::objectAt(kSlideshowEntry);
  ovix_Display__ref display = ovix_Display::instance.ref();
  if (!isInstanceOf<game_SlideshowScreen>(object) || !display) return;
  auto slideshow = ref_cast<game_SlideshowScreen__ref>(object);
  // Sets the slideshow to return to this screen when it ends.
  slideshow->setNextScreen(ovix_Displayable__ref(this));
  display->showChild(slideshow);
}

void PlaceholderScreen::turnPage() {
  game_Util::playClick();
  // Closes the popup once nextPage reports that no page follows.
  if (!popup->nextPage()) closePopup();
}

void PlaceholderScreen::closePopup() {
  popup->active = false;
  hotspots->remove(kPopupSpot);
}

void PlaceholderScreen::paint() {
  ovix_UIScreen::paint();
  // Draws the focus frame only under key navigation and never behind the popup; the popup is
  // painted last, so it lies on top.
  if (keyNavigation && !popup->active) paintFocus();
  if (popup->active) popup->paint();
}

void PlaceholderScreen::paintFocus() {
  ovix_WidgetRoot__ref tree = getRoot();
  if (!tree) return;
  for (jint i = 0; i < tree->getChildCount(); ++i) {
    ovix_Widget__ref child = tree->getChild(i);
    if (!isInstanceOf<ovix_Panel>(child) || !static_cast<ovix_Panel*>(child.get())->isSelected()) {
      continue;
    }
    const float x = static_cast<float>(child->getX());
    const float y = static_cast<float>(child->getY());
    const float w = static_cast<float>(child->getWidth());
    const float h = static_cast<float>(child->getHeight());
    const float t = kFocusFrame;
    const jint colour = game_BootTheme::kTextColour;
    // Draws four strips, each kFocusFrame wide, inside the panel's bounds. For a 100 × 40 panel at
    // (10, 20), the top strip covers y 20–23, the bottom strip y 57–60, the left strip x 10–13 and
    // the right strip x 107–110.
    ovix_Graphics2D::fillRect(colour, x, y, w, t);
    ovix_Graphics2D::fillRect(colour, x, y + h - t, w, t);
    ovix_Graphics2D::fillRect(colour, x, y, t, h);
    ovix_Graphics2D::fillRect(colour, x + w - t, y, t, h);
  }
}

void PlaceholderScreen::resize(jint width, jint height) {
  ovix_UIScreen::resize(width, height);
  // Lays out the popup again and stretches its hotspot to the new virtual size, but only while the
  // popup is active.
  if (!popup->active) return;
  popup->layout();
  hotspots->setRect(kPopupSpot, 0, 0, ovix_Display::virtualWidth, ovix_Display::virtualHeight);
}

void PlaceholderScreen::pointerPressed(jint x, jint y) {
  // The hit test on the press decides who owns the whole gesture: a press on the popup's spot
  // turns a page and hides the matching drag and release from the base screen.
  pressTaken = hotspots->hitTest(x, y) == kPopupSpot;
  if (pressTaken) {
    turnPage();
  } else {
    ovix_UIScreen::pointerPressed(x, y);
  }
}

void PlaceholderScreen::pointerReleased(jint x, jint y) {
  if (pressTaken) {
    pressTaken = false;
  } else {
    ovix_UIScreen::pointerReleased(x, y);
  }
}

void PlaceholderScreen::pointerDragged(jint x, jint y) {
  if (!pressTaken) ovix_UIScreen::pointerDragged(x, y);
}

void PlaceholderScreen::keyPressed(jint key) {
  // While the popup is active, every key other than fire is swallowed.
  if (popup->active) {
    if (key == kFireKey) turnPage();
    return;
  }
  // Left and right are passed on to the base screen as up and down.
  if (key == kKeyLeft) key = kKeyUp;
  if (key == kKeyRight) key = kKeyDown;
  ovix_UIScreen::keyPressed(key);
}

void PlaceholderScreen::onBack() {
  if (popup->active) {
    closePopup();
  } else {
    ovix_UIScreen::onBack();
  }
}

ovix_Displayable__ref newPlaceholderScreen() {
  ovix_Displayable__ref screen = make<PlaceholderScreen>();
  // Applies the volume settings only when an App instance exists.
  if (game_App__ref app = game_App::instance) app->applyVolumes();
  return screen;
}

bool showingPlaceholderScreen() {
  ovix_Display__ref display = ovix_Display::instance.ref();
  // True only when the display's current screen is a PlaceholderScreen or a subclass of it.
  return display && dynamic_cast<PlaceholderScreen*>(display->current.get());
}

}  // namespace ovix_test
