// The UI screen base: the order of its hooks, key navigation with the item list and the
// soft keys, back, and its popups.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Style.h"
#include "engine/ui/WidgetRoot.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// A widget that logs its updates, paints and keys into the display's log as "w.<what>".
OVIX_REF(LogWidget, SizedWidget);
struct LogWidget : SizedWidget {
  using ref = LogWidget__ref;
  explicit LogWidget(CallLog* l) : log(l) { focusable = true; }
  // It takes every key, so that key navigation hands them all on.
  bool acceptsKey(jint) override { return true; }
  void update() override { log->push_back("w.update"); }
  void paint() override { log->push_back("w.paint"); }
  void keyPressed(jint key) override { log->push_back("w.key " + std::to_string(key)); }
  void keyReleased(jint key) override { log->push_back("w.up " + std::to_string(key)); }
  CallLog* log;
};

class UIScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ovix_System::featureBits = 0;
    ovix_UIScreen::keyNavigation = false;
    display.take();
  }
  // Shows the screen as the first one; the switches recorded start after it.
  void show(const ovix_UIScreen__ref& s) {
    display.show(s);
    display.switches.clear();
  }
  TestScreen__ref screen(const std::string& name) { return make<TestScreen>(name, &display.log()); }
  // A logging widget that the screen's content holds once it is built.
  LogWidget__ref logWidgetIn(const TestScreen__ref& s) {
    auto w = make<LogWidget>(&display.log());
    s->content = [w](TestScreen&, const ovix_Container__ref& c) { c->add(w); };
    return w;
  }

  TestDisplay display;
  ScopedTheme theme{&display.log()};
};

TEST_F(UIScreenTest, HookOrder) {
  auto a = screen("a");
  LogWidget__ref w = logWidgetIn(a);
  show(a);
  EXPECT_EQ(display.take(), (CallLog{"theme.activated a", "a.buildUI", "a.buildContent"}));
  EXPECT_EQ(theme.theme->getCurrentScreen().get(), a.get());
  display.frame();
  EXPECT_EQ(display.take(), (CallLog{"w.update", "theme.updated", "theme.background", "w.paint"}));

  // A second activation keeps the tree.
  a->setActive(false);
  a->setActive(true);
  EXPECT_EQ(display.take(), (CallLog{"theme.activated a"}));

  // A new size: the application's set-up, the tree laid out again, then the hook.
  auto oldRoot = a->getRoot();
  a->getRoot()->setBounds(0, 0, 10, 10);
  a->resize(1920, 1080);
  EXPECT_EQ(display.take(), (CallLog{"setupScreen", "theme.resized 1920,1080"}));
  EXPECT_EQ(a->getRoot().get(), oldRoot.get());
  EXPECT_EQ(a->getRoot()->getWidth(), 960);
  EXPECT_EQ(a->getRoot()->getChild(0)->getWidth(), 960);  // the content fills the root again
}

TEST_F(UIScreenTest, ScreensWithoutATreeShareOneEmptyRoot) {
  auto a = screen("a");
  auto b = screen("b");
  a->buildsNothing = b->buildsNothing = true;
  a->setActive(true);
  b->setActive(true);
  ASSERT_TRUE(a->getRoot());
  EXPECT_EQ(a->getRoot().get(), b->getRoot().get());
  EXPECT_EQ(a->getRoot().get(), ovix_UIScreen::sharedEmptyRoot.get());
  EXPECT_EQ(a->getRoot()->getChildCount(), 0);
}

TEST_F(UIScreenTest, TheFirstNavigationKeyOnlySwitchesTheModeOn) {
  auto a = screen("a");
  LogWidget__ref w = logWidgetIn(a);
  show(a);
  a->getRoot()->setFocus(w);
  display.take();
  EXPECT_FALSE(ovix_UIScreen::keyNavigation);
  a->keyPressed(4);
  EXPECT_TRUE(ovix_UIScreen::keyNavigation);
  EXPECT_TRUE(display.take().empty());
  a->keyPressed(4);
  a->keyPressed(7);
  EXPECT_EQ(display.take(), (CallLog{"w.key 4", "w.key 7"}));
  // Features 4 or 3 switch it on at activation; neither clears it again.
  ovix_UIScreen::keyNavigation = false;
  ovix_System::featureBits = 1 << 3;
  a->pollInputMode();
  EXPECT_TRUE(ovix_UIScreen::keyNavigation);
}

TEST_F(UIScreenTest, TheItemList) {
  auto a = screen("a");
  std::vector<ovix_Widget__ref> items;
  a->content = [&](TestScreen&, const ovix_Container__ref& c) {
    auto list = make<ovix_Container>();
    auto p0 = make<ovix_Panel>();
    auto plain = make<SizedWidget>();
    auto hidden = make<ovix_Panel>();
    auto p3 = make<ovix_Panel>();
    hidden->setVisible(false);
    p0->setId(10);
    p3->setId(13);
    items = {p0, plain, hidden, p3};
    for (auto& i : items) list->add(i);
    c->add(list);
  };
  show(a);
  ovix_UIScreen::keyNavigation = true;
  auto list = ref_cast<ovix_Container__ref>(items[0]->getParent());
  display.take();
  a->setItemList(list);
  EXPECT_EQ(display.take(), (CallLog{"theme.itemList"}));
  EXPECT_TRUE(a->hasItemList);
  EXPECT_EQ(a->selectedItemIndex(), 0);
  static_cast<ovix_Panel*>(items[0].get())->setSelected(false);

  struct Step {
    jint key;
    jint selected;
    CallLog log;
  };
  const Step steps[] = {
      {3, -1, {}},              // up with nothing selected: consumed, nothing
      {4, 0, {"click"}},        // down: the first visible panel
      {4, 3, {"click"}},        // the plain widget and the invisible panel are skipped
      {4, 3, {}},               // nothing further down
      {7, 3, {"a.button 13"}},  // fire on the item
      {3, 0, {"click"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key);
    a->keyPressed(s.key);
    EXPECT_EQ(a->selectedItemIndex(), s.selected);
    EXPECT_EQ(display.take(), s.log);
  }
  // Exactly one panel stays selected.
  EXPECT_FALSE(static_cast<ovix_Panel*>(items[3].get())->isSelected());
}

// Without an item list the keys walk the focus over the tree's focusable widgets: the
// arrows and Tab (up and down) in tree order and round the end, left and right too where
// the focus has no use for them, fire to the focus.
TEST_F(UIScreenTest, KeysWalkTheFocusWhereThereIsNoItemList) {
  auto a = screen("a");
  ovix_Widget__ref first, hidden;
  ovix_CheckBox__ref box;
  ovix_Slider__ref slider;
  ovix_Panel__ref button;
  a->content = [&](TestScreen& s, const ovix_Container__ref& c) {
    first = make<SizedWidget>(10, 10);
    first->setFocusable(true);
    c->add(first);
    auto row = make<ovix_Container>();  // not focusable: its check box is the stop
    c->add(row);
    box = s.addCheckBox(row, ovix_Style::NONE.ref(), 2, false, nullptr, nullptr);
    slider = s.addSlider(c, 3, 0, 5, nullptr, nullptr);
    hidden = make<SizedWidget>(10, 10);
    hidden->setFocusable(true);
    hidden->setVisible(false);
    c->add(hidden);
  };
  a->footer = [&](TestScreen& s, const ovix_Container__ref& root) {
    button = s.addButton(root, 5, jstr(u"go"), nullptr, -1);
    auto inner = make<SizedWidget>(10, 10);  // inside a stop: not a stop of its own
    inner->setFocusable(true);
    button->add(inner);
  };
  show(a);
  box->setBounds(0, 20, 10, 10);
  slider->setBounds(0, 40, 100, 10);
  button->setBounds(0, 60, 50, 20);
  display.take();

  // The first key only switches key navigation on, and puts the focus on the first stop.
  a->keyPressed(4);
  EXPECT_EQ(a->getRoot()->getFocus().get(), first.get());
  EXPECT_TRUE(display.take().empty());

  struct Step {
    jint key;
    ovix_Widget* focus;
    CallLog log;
  };
  const Step steps[] = {
      {4, box.get(), {"click"}},             // into the row
      {7, box.get(), {"a.button 2"}},        // fire toggles the box
      {6, slider.get(), {"click"}},          // the box has no use for right
      {6, slider.get(), {"a.button 3"}},     // the slider has
      {5, slider.get(), {"a.button 3"}},
      {4, button.get(), {"click"}},          // the hidden widget is skipped
      {4, first.get(), {"click"}},           // round the end
      {3, button.get(), {"click"}},          // and back
      {7, button.get(), {"a.button 5"}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "key " << s.key);
    a->keyPressed(s.key);
    EXPECT_EQ(a->getRoot()->getFocus().get(), s.focus);
    EXPECT_EQ(display.take(), s.log);
  }
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(slider->getValue(), 5);
}

TEST_F(UIScreenTest, SoftKeysByPosition) {
  auto a = screen("a");
  ovix_Panel__ref left, middle, high;
  a->footer = [&](TestScreen& s, const ovix_Container__ref& root) {
    left = s.addButton(root, 21, jstr(u"left"), nullptr, -1);
    middle = s.addButton(root, 22, jstr(u"middle"), nullptr, -1);
    high = s.addButton(root, 23, jstr(u"high"), nullptr, -1);
    for (auto& p : {left, middle, high}) p->setStyle(ovix_Style::NONE);
  };
  show(a);
  left->setBounds(100, 300, 50, 20);
  middle->setBounds(480, 300, 50, 20);  // exactly at the middle: the right soft key's
  high->setBounds(10, 270, 50, 20);     // not below the middle
  ovix_UIScreen::keyNavigation = true;
  display.take();
  a->keyPressed(14);
  a->keyPressed(15);
  EXPECT_EQ(display.take(), (CallLog{"a.button 21", "a.button 22"}));
  left->setVisible(true);
  left->setFocusable(false);
  a->keyPressed(14);  // no button: the key goes to the tree, which drops it
  EXPECT_TRUE(display.take().empty());
}

TEST_F(UIScreenTest, KeyReleaseOneGoesBackOnlyWithAParent) {
  auto a = screen("a");
  show(a);
  a->keyReleased(1);
  EXPECT_TRUE(display.switches.empty());
  auto parent = screen("parent");
  a->parent = parent;
  a->keyReleased(1);
  ASSERT_EQ(display.switches.size(), 1u);
  EXPECT_EQ(display.switches[0].target, parent.get());
  EXPECT_TRUE(display.switches[0].fade);
  CallLog log = display.take();
  EXPECT_NE(std::find(log.begin(), log.end(), "click"), log.end());
}

TEST_F(UIScreenTest, ABusyPopupBlocksBackForItsTime) {
  auto a = screen("a");
  auto parent = screen("parent");
  a->parent = parent;
  show(a);
  auto tree = a->getRoot();
  const jint t = 200000;
  display.setClock(t);
  a->showPopup(jstr(u"Working"), true);
  EXPECT_TRUE(a->isPopupShown());
  EXPECT_FALSE(a->popup->closingLine) << "a busy popup closes by itself";
  display.setClock(t + 10799);
  a->onBack();
  EXPECT_TRUE(display.switches.empty());
  // Taps do nothing for the screen.
  a->pointerPressed(10, 10);
  a->pointerReleased(10, 10);
  display.setClock(t + 10800);
  a->onBack();
  ASSERT_EQ(display.switches.size(), 1u);
  EXPECT_EQ(display.switches[0].target, parent.get());
  EXPECT_TRUE(a->isPopupShown());  // going back leaves the popup installed
  CallLog log = display.take();
  EXPECT_EQ(std::count_if(log.begin(), log.end(),
                          [](const std::string& s) { return s.find("a.button") == 0; }),
            0);
  a->hidePopup();
  EXPECT_EQ(a->getRoot().get(), tree.get());
}

TEST_F(UIScreenTest, ADismissablePopupReportsItsTapAndASecondMessageKeepsTheTree) {
  auto a = screen("a");
  show(a);
  auto tree = a->getRoot();
  a->showPopup(jstr(u"First"), false);
  a->showPopup(jstr(u"Second"), false);
  ASSERT_TRUE(a->popup);
  EXPECT_EQ(a->popup->getBackground().get(), tree.get());
  ASSERT_TRUE(a->popup->closingLine) << "it says how to close it";
  EXPECT_EQ(javaStringToPlatformString(a->popup->closingLine), "Click or press Return to continue");
  display.take();
  a->pointerPressed(500, 300);
  a->pointerReleased(500, 300);
  EXPECT_EQ(display.take(), (CallLog{"a.button 0"}));
  // A key too, once its press came to the popup: not the release of the key that
  // opened it.
  a->keyReleased(7);
  EXPECT_EQ(display.take(), CallLog{});
  a->keyPressed(7);
  a->keyReleased(7);
  EXPECT_EQ(display.take(), (CallLog{"a.button 0"}));
  // The dismissable popup lets back through at once.
  auto parent = screen("parent");
  a->parent = parent;
  a->onBack();
  EXPECT_EQ(display.switches.size(), 1u);
  a->hidePopup();
  EXPECT_EQ(a->getRoot().get(), tree.get());
  a->hidePopup();  // not shown: nothing
  EXPECT_EQ(a->getRoot().get(), tree.get());
}

TEST_F(UIScreenTest, ADroppedScreenWithAPopupAndListenedWidgetsIsFreed) {
  g_screensDestroyed = 0;
  g_widgetsDestroyed = 0;
  {
    auto a = screen("a");
    a->content = [](TestScreen& s, const ovix_Container__ref& c) {
      auto box = make<SizedWidget>();
      box->addListener(s.listener());
      c->add(box);
      s.addButton(c, 1, jstr(u"go"), nullptr, -1);
    };
    a->setActive(true);
    a->showPopup(jstr(u"Tap"), false);
  }
  EXPECT_EQ(g_screensDestroyed, 1);
  EXPECT_EQ(g_widgetsDestroyed, 1);
  EXPECT_FALSE(theme.theme->getCurrentScreen());
}

}  // namespace
}  // namespace ovix_test
