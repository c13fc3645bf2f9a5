// The container: growth, packing, hit testing, painting, the update pass that survives
// changes of the tree, and trees that free themselves once dropped.
#include <gtest/gtest.h>

#include "engine/ui/FillLayout.h"
#include "engine/ui/Style.h"
#include "engine/ui/WidgetRoot.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

TEST(ContainerTest, GrowsInStepsOfFour) {
  auto c = make<ovix_Container>();
  EXPECT_EQ(c->getCapacity(), 0);
  EXPECT_EQ(c->children.get(), ovix_Container::emptyChildren.get());
  const jint expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 12};
  for (jint capacity : expected) {
    c->add(make<SizedWidget>());
    EXPECT_EQ(c->getCapacity(), capacity) << "after " << c->getChildCount() << " children";
  }
  // The children stay in order across growth.
  auto first = c->getChild(0);
  c->removeAll();
  EXPECT_EQ(c->getCapacity(), 12);
  EXPECT_TRUE(c->isEmpty());
  EXPECT_EQ(first->getParent().get(), nullptr);
}

TEST(ContainerTest, PackTakesTheUnionOfTheChildren) {
  auto c = make<ovix_Container>();
  c->setBounds(1, 2, 3, 4);
  c->pack();  // no children: unchanged
  EXPECT_EQ(c->getX(), 1);
  EXPECT_EQ(c->getWidth(), 3);
  c->setLayout(make<ovix_FillLayout>());
  auto a = make<SizedWidget>();
  auto b = make<SizedWidget>();
  a->setStyle(ovix_Style::NONE);
  b->setStyle(ovix_Style::NONE);
  c->add(a);
  c->add(b);
  a->setBounds(10, 20, 30, 40);
  b->setBounds(50, 5, 10, 10);
  c->pack();
  EXPECT_EQ(c->getX(), 10);
  EXPECT_EQ(c->getY(), 5);
  EXPECT_EQ(c->getWidth(), 50);
  EXPECT_EQ(c->getHeight(), 55);
}

TEST(ContainerTest, HitTestFromTheLastChildSkippingInvisibleOnes) {
  auto c = make<ovix_Container>();
  c->setBounds(0, 0, 100, 100);
  auto under = make<SizedWidget>();
  auto over = make<SizedWidget>();
  auto inner = make<ovix_Container>();
  auto leaf = make<SizedWidget>();
  c->add(under);
  c->add(over);
  c->add(inner);
  inner->add(leaf);
  under->setBounds(0, 0, 50, 50);
  over->setBounds(25, 25, 50, 50);
  inner->setBounds(60, 60, 40, 40);
  leaf->setBounds(70, 70, 10, 10);
  EXPECT_EQ(c->widgetAt(30, 30).get(), over.get());
  EXPECT_EQ(c->widgetAt(10, 10).get(), under.get());
  EXPECT_EQ(c->widgetAt(75, 75).get(), leaf.get());    // inside the inner container's child
  EXPECT_EQ(c->widgetAt(95, 95).get(), inner.get());   // the inner container itself
  EXPECT_EQ(c->widgetAt(90, 10).get(), c.get());       // nothing there
  over->setVisible(false);
  EXPECT_EQ(c->widgetAt(30, 30).get(), under.get());
  // Only visible children paint, in order.
  c->paint();
  EXPECT_EQ(under->paints, 1);
  EXPECT_EQ(over->paints, 0);
  EXPECT_EQ(leaf->paints, 1);
}

TEST(ContainerTest, RemoveAllDuringTheUpdatePass) {
  auto c = make<ovix_Container>();
  auto a = make<SizedWidget>();
  auto b = make<SizedWidget>();
  auto last = make<SizedWidget>();
  auto added = make<SizedWidget>();
  c->add(a);
  c->add(b);
  c->add(last);
  ovix_Container* container = c.get();
  ovix_Widget* addedRaw = added.get();
  b->onUpdate = [container, addedRaw] {
    container->removeAll();
    container->add(ovix_Widget__ref(addedRaw));
  };
  c->update();
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->updates, 1);
  EXPECT_EQ(last->updates, 0);  // removed by the pass: skipped
  EXPECT_EQ(added->updates, 0);  // added by the pass: from the next frame
  c->update();
  EXPECT_EQ(added->updates, 1);
  EXPECT_EQ(last->updates, 0);
  // No link is left behind to keep a removed child alive.
  EXPECT_FALSE(a->updateLink);
  EXPECT_FALSE(b->updateLink);
}

TEST(ContainerTest, ADroppedTreeHoldingTheFocusIsFreed) {
  g_widgetsDestroyed = 0;
  {
    auto root = make<ovix_WidgetRoot>();
    auto panel = make<CountedContainer>();
    panel->setFocusable(true);
    auto label = make<SizedWidget>();
    auto other = make<SizedWidget>();
    root->add(panel);
    panel->add(label);
    panel->add(other);
    root->setBounds(0, 0, 100, 100);
    panel->setBounds(0, 0, 100, 100);
    label->setBounds(0, 0, 50, 50);
    root->pointerPressed(10, 10);
    ASSERT_EQ(root->getFocus().get(), panel.get());
    root->update();  // leaves no links behind either
  }
  EXPECT_EQ(g_widgetsDestroyed, 3);
}

}  // namespace
}  // namespace ovix_test
