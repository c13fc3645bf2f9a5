// Focus and input routing of the widget root.
#include <gtest/gtest.h>

#include "engine/ui/WidgetRoot.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// A widget that logs every input it receives.
OVIX_REF(InputWidget, SizedWidget);
// Records each input as text in `calls`. Key presses and pointer presses and releases also go on
// to the base class, so press state and click events still work; key releases, typed characters
// and drags are only recorded.
struct InputWidget : SizedWidget {
  using ref = InputWidget__ref;
  void keyPressed(jint key) override {
    calls.push_back("key " + std::to_string(key));
    SizedWidget::keyPressed(key);
  }
  void keyReleased(jint key) override { calls.push_back("up " + std::to_string(key)); }
  void keyTyped(jint c) override { calls.push_back("typed " + std::to_string(c)); }
  void pointerPressed(jint x, jint y) override {
    calls.push_back("press " + std::to_string(x) + "," + std::to_string(y));
    SizedWidget::pointerPressed(x, y);
  }
  void pointerDragged(jint x, jint y) override {
    calls.push_back("drag " + std::to_string(x) + "," + std::to_string(y));
  }
  void pointerReleased(jint x, jint y) override {
    calls.push_back("release " + std::to_string(x) + "," + std::to_string(y));
    SizedWidget::pointerReleased(x, y);
  }
  std::vector<std::string> calls;
};

// root (0, 0, 200, 100) holding a plain container (0, 0, 200, 100) with a focusable
// panel at (0, 0, 100, 50) whose label (non-focusable) covers (10, 10, 40, 20), and a
// focusable slider at (120, 60, 60, 20).
struct Tree {
  // Both focusable targets share one event log, so the fired id tells them apart: 9 for the
  // container holding the label, 5 for `panel`.
  Tree() {
    root = make<ovix_WidgetRoot>();
    body = make<ovix_Container>();
    panel = make<InputWidget>();
    label = make<SizedWidget>();
    slider = make<InputWidget>();
    auto panelBox = make<ovix_Container>();
    root->add(body);
    body->add(panelBox);
    body->add(slider);
    panelBox->add(label);
    root->setBounds(0, 0, 200, 100);
    body->setBounds(0, 0, 200, 100);
    // The container itself is focusable, so a press on its non-focusable label resolves to it.
    panelBox->setFocusable(true);
    panelBox->setBounds(0, 0, 100, 50);
    label->setBounds(10, 10, 40, 20);
    slider->setFocusable(true);
    slider->setBounds(120, 60, 60, 20);
    focusablePanel = panelBox;
    log = make<EventLog>();
    panelBox->addListener(log);
    panelBox->setId(9);
    // The panel the tests press is a container; `panel` stands for a focusable leaf.
    body->add(panel);
    panel->setFocusable(true);
    panel->setId(5);
    panel->addListener(log);
    panel->setBounds(0, 60, 100, 30);
  }
  ovix_WidgetRoot__ref root;
  ovix_Container__ref body;
  ovix_Container__ref focusablePanel;
  InputWidget__ref panel;
  SizedWidget__ref label;
  InputWidget__ref slider;
  EventLog__ref log;
};

// With nothing focused, getFocus returns the root itself while hasFocus stays false. A press and
// release inside the container fire its id once.
TEST(WidgetRootTest, APressOnALabelFocusesItsFocusablePanel) {
  TestDisplay display;
  Tree t;
  EXPECT_FALSE(t.root->hasFocus());
  EXPECT_EQ(t.root->getFocus().get(), t.root.get());
  EXPECT_EQ(t.root->focusableAt(20, 15).get(), t.focusablePanel.get());
  t.root->pointerPressed(20, 15);
  EXPECT_EQ(t.root->getFocus().get(), t.focusablePanel.get());
  EXPECT_TRUE(t.focusablePanel->isPressed());
  t.root->pointerReleased(20, 15);
  EXPECT_EQ(t.log->ids(), std::vector<jint>{9});
}

// Where only the non-focusable body lies, focusableAt returns the root, which counts as no focus.
// The later release and keys then reach no widget and fire nothing.
TEST(WidgetRootTest, APressOnEmptySpaceDropsTheFocusAndTheInputAfterIt) {
  TestDisplay display;
  Tree t;
  t.root->pointerPressed(50, 70);
  ASSERT_EQ(t.root->getFocus().get(), t.panel.get());
  t.root->pointerPressed(190, 10);  // only the non-focusable body there
  EXPECT_FALSE(t.root->hasFocus());
  EXPECT_EQ(t.root->focusableAt(190, 10).get(), t.root.get());
  t.panel->calls.clear();
  t.root->pointerReleased(50, 70);
  t.root->keyPressed(7);
  t.root->keyReleased(7);
  t.root->keyTyped('a');
  EXPECT_TRUE(t.panel->calls.empty());
  EXPECT_TRUE(t.log->events.empty());
}

TEST(WidgetRootTest, KeysGoToTheFocus) {
  TestDisplay display;
  Tree t;
  t.root->pointerPressed(50, 70);
  t.root->keyPressed(7);
  t.root->keyReleased(7);
  t.root->keyTyped('a');
  // The typed 'a' arrives as its code 97. The press alone fired nothing; key 7 fired id 5.
  EXPECT_EQ(t.panel->calls,
            (std::vector<std::string>{"press 50,70", "key 7", "up 7", "typed 97"}));
  EXPECT_EQ(t.log->ids(), std::vector<jint>{5});
  // Setting the focus to null and setting it to the root both leave the root with no focus.
  t.root->setFocus(nullptr);
  EXPECT_FALSE(t.root->hasFocus());
  t.root->setFocus(t.root);
  EXPECT_FALSE(t.root->hasFocus());
  EXPECT_EQ(t.root->getFocus().get(), t.root.get());
}

// The focused widget gets the drag and the release even outside its bounds. A release outside
// fires no event but still ends the press, and the focus stays.
TEST(WidgetRootTest, PressMoveOffReleaseKeepsTheFocusWithoutAnEvent) {
  TestDisplay display;
  Tree t;
  t.root->pointerPressed(50, 70);
  t.root->pointerDragged(150, 10);
  t.root->pointerReleased(150, 10);
  EXPECT_EQ(t.panel->calls,
            (std::vector<std::string>{"press 50,70", "drag 150,10", "release 150,10"}));
  EXPECT_TRUE(t.log->events.empty());
  EXPECT_EQ(t.root->getFocus().get(), t.panel.get());
  EXPECT_FALSE(t.panel->isPressed());
}

// With no focus, a drag over empty space changes nothing. The first drag over a focusable widget
// takes the focus, and later drags keep going to it wherever they land.
TEST(WidgetRootTest, ADragWithNoFocusCapturesTheWidgetItCrosses) {
  TestDisplay display;
  Tree t;
  t.root->pointerDragged(190, 10);  // empty: still no focus
  EXPECT_FALSE(t.root->hasFocus());
  t.root->pointerDragged(130, 65);
  EXPECT_EQ(t.root->getFocus().get(), t.slider.get());
  t.root->pointerDragged(20, 65);  // captured: stays with the slider
  EXPECT_EQ(t.slider->calls, (std::vector<std::string>{"drag 130,65", "drag 20,65"}));
  EXPECT_TRUE(t.panel->calls.empty());
}

TEST(WidgetRootTest, RemovingTheFocusedBranchClearsTheFocus) {
  TestDisplay display;
  Tree t;
  t.root->pointerPressed(20, 15);
  ASSERT_EQ(t.root->getFocus().get(), t.focusablePanel.get());
  // Clearing another container of the tree keeps the focus.
  t.focusablePanel->removeAll();
  EXPECT_EQ(t.root->getFocus().get(), t.focusablePanel.get());
  // Clearing the body removes the focused container with it. The focus falls back to the root, and
  // the container is no longer attached.
  t.body->removeAll();
  EXPECT_FALSE(t.root->hasFocus());
  EXPECT_EQ(t.root->getFocus().get(), t.root.get());
  EXPECT_FALSE(t.focusablePanel->isAttached());
}

}  // namespace
}  // namespace ovix_test
