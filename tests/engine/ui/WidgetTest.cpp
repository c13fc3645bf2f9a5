// The widget base: clicks, keys, bounds kept as 16 bits, hit edges and key masks.
#include <gtest/gtest.h>

#include "engine/graphics/Rect.h"
#include "engine/ui/WidgetRoot.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// Only a focusable widget takes the press, marking itself pressed at the clock's time. A click
// fires its id only when a focusable widget is released inside x 10 to 59.
TEST(WidgetTest, ClickTable) {
  TestDisplay display;
  struct Case {
    bool focusable;
    jint releaseX;  // the widget spans x 10 .. 59
    bool fires;
  };
  const Case cases[] = {
      {true, 30, true}, {true, 60, false}, {false, 30, false}, {false, 60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "focusable " << c.focusable << ", release at " << c.releaseX);
    auto w = make<SizedWidget>();
    auto log = make<EventLog>();
    w->addListener(log);
    w->setId(42);
    w->setFocusable(c.focusable);
    w->setBounds(10, 10, 50, 20);
    // A clock of 5000 tells a recorded press time apart from the default of 0.
    display.setClock(5000);
    w->pointerPressed(30, 15);
    EXPECT_EQ(w->isPressed(), c.focusable);
    EXPECT_EQ(w->getPressTime(), c.focusable ? 5000 : 0);
    w->pointerReleased(c.releaseX, 15);
    EXPECT_FALSE(w->isPressed());
    EXPECT_EQ(log->ids(), c.fires ? std::vector<jint>{42} : std::vector<jint>{});
    // A release without a press does nothing; key 7 fires whether focusable or not.
    w->pointerReleased(30, 15);
    w->keyPressed(5);
    EXPECT_FALSE(w->acceptsKey(5));
    EXPECT_TRUE(w->acceptsKey(7));
    w->keyPressed(7);
    EXPECT_EQ(log->events.size(), c.fires ? 2u : 1u);
    EXPECT_EQ(log->events.back().id, 42);
    EXPECT_EQ(log->events.back().source, w.get());
    EXPECT_EQ(log->events.back().arg, nullptr);
  }
}

// The bounds are half-open: x runs from 10 up to but not including 40, and y from 20 up to 60.
TEST(WidgetTest, ContainsExcludesTheRightAndBottomEdges) {
  auto w = make<SizedWidget>();
  w->setBounds(10, 20, 30, 40);
  EXPECT_TRUE(w->contains(10, 20));
  EXPECT_TRUE(w->contains(39, 59));
  EXPECT_FALSE(w->contains(40, 20));
  EXPECT_FALSE(w->contains(10, 60));
  EXPECT_FALSE(w->contains(9, 20));
  // A bound near the 16-bit limit does not wrap the right edge round.
  w->setBounds(32760, 0, 100, 10);
  // 32760 + 100 passes the 16-bit maximum 32767, yet a point inside stays inside and a far
  // negative x stays outside.
  EXPECT_TRUE(w->contains(32765, 5));
  EXPECT_FALSE(w->contains(-32000, 5));
}

TEST(WidgetTest, BoundsKeepTheirLow16Bits) {
  auto w = make<SizedWidget>();
  // Each value keeps its low 16 bits read as signed: 40000 becomes 40000 - 65536 = -25536 and
  // 70000 becomes 4464, while -5 and 32767 fit as they are.
  w->setBounds(40000, -5, 70000, 32767);
  EXPECT_EQ(w->getX(), 40000 - 65536);
  EXPECT_EQ(w->getY(), -5);
  EXPECT_EQ(w->getWidth(), 70000 - 65536);
  EXPECT_EQ(w->getHeight(), 32767);
  auto r = w->getBounds();
  // getBounds hands back the static ovix_Widget::sharedRect, not a new rectangle for each call.
  EXPECT_EQ(r.get(), ovix_Widget::sharedRect.get());
  EXPECT_EQ(r->x, -25536);
  EXPECT_EQ(r->width, 4464);
}

// A key is in the mask when its bit 1 << key is set, so key 5 against 0x60 finds bit 0x20. Keys of
// 31 and up, and keys below 0, are expected outside even a mask of all bits.
TEST(WidgetTest, KeyMask) {
  struct Case {
    jint key, mask;
    bool in;
  };
  const Case cases[] = {{0, 1, true},         {7, 0x80, true},          {6, 0x80, false},
                        {5, 0x60, true},      {30, 1 << 30, true},      {31, -1, false},
                        {32, -1, false},      {0x10008, -1, false},     {-1, -1, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(ovix_Widget::isKeyInMask(c.key, c.mask), c.in) << c.key << " in " << c.mask;
  }
}

// getRoot climbs to the topmost parent even when that is a plain container. isAttached holds only
// once the tree hangs under a WidgetRoot, and only then does requestFocus make the widget the
// root's focus.
TEST(WidgetTest, RootAndFocusOutsideARootedTree) {
  auto w = make<SizedWidget>();
  EXPECT_EQ(w->getRoot(), w.get());
  EXPECT_FALSE(w->isAttached());
  w->requestFocus();  // nothing to focus in

  auto panel = make<ovix_Container>();
  panel->add(w);
  EXPECT_EQ(w->getRoot(), panel.get());
  EXPECT_FALSE(w->isAttached());

  auto root = make<ovix_WidgetRoot>();
  root->add(panel);
  EXPECT_TRUE(w->isAttached());
  EXPECT_EQ(w->getParent().get(), panel.get());
  w->requestFocus();
  EXPECT_EQ(root->getFocus().get(), w.get());
  EXPECT_TRUE(root->hasFocus());
}

}  // namespace
}  // namespace ovix_test
