// ovix_Layout's measuring and placing rules and the three layout managers, with the
// figures of the toolkit's own examples.
#include <gtest/gtest.h>

#include <vector>

#include "engine/graphics/Rect.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/Container.h"
#include "engine/ui/FillLayout.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Style.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

struct Bounds {
  jint x, y, w, h;
  bool operator==(const Bounds&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}
Bounds boundsOf(const ovix_Widget__ref& w) { return {w->getX(), w->getY(), w->getWidth(), w->getHeight()}; }

// A child of a fixed preferred size with a style of its own.
SizedWidget__ref child(jint prefW, jint prefH, ovix_Style__ref style = make<ovix_Style>()) {
  SizedWidget__ref w = make<SizedWidget>(prefW, prefH);
  w->setStyle(style);
  return w;
}

ovix_Style__ref sized(jint widthMode, jint width, jint heightMode, jint height) {
  ovix_Style__ref s = make<ovix_Style>();
  s->setWidth(width, widthMode);
  s->setHeight(height, heightMode);
  return s;
}

TEST(StyleTest, NewStylesAndSetters) {
  auto s = make<ovix_Style>();
  EXPECT_EQ(s->widthMode, 2);
  EXPECT_EQ(s->heightMode, 2);
  EXPECT_EQ(s->hAlign, 0);
  EXPECT_EQ(s->vAlign, 0);
  auto c = ovix_Style::create(5, 3);
  EXPECT_EQ(c->hAlign, 5);
  EXPECT_EQ(c->vAlign, 3);
  c->setPadding2(4, 10);
  EXPECT_EQ(c->paddingTop, 4);
  EXPECT_EQ(c->paddingBottom, 4);
  EXPECT_EQ(c->paddingLeft, 10);
  EXPECT_EQ(c->paddingRight, 10);
  EXPECT_EQ(ovix_Style::FILL->hAlign, 5);
  EXPECT_EQ(ovix_Style::FILL->vAlign, 5);
  EXPECT_NE(ovix_Style::NONE.get(), ovix_Style::DEFAULT.get());
  EXPECT_EQ(make<SizedWidget>()->getStyle().get(), ovix_Style::DEFAULT.get());
}

struct MeasureCase {
  const char* name;
  jint widthMode, width, heightMode, height;
  jint margin[4];   // top, right, bottom, left
  jint padding[4];  // top, right, bottom, left
  jint offeredW, offeredH;
  Bounds expected;    // x, y: the outer size; w, h: the offer the child saw (-1: not asked)
};

TEST(LayoutTest, MeasureChildAcrossSizeModes) {
  // The child prefers 30 x 20.
  const MeasureCase cases[] = {
      {"wrap both", 2, 0, 2, 0, {0, 0, 0, 0}, {0, 0, 0, 0}, 200, 100, {30, 20, 200, 100}},
      {"percent 50 with margins 10 + 10", 1, 50, 2, 0, {0, 10, 0, 10}, {0, 0, 0, 0}, 200, 100,
       {110, 20, 180, 100}},
      {"fixed limited to the offer, not asked", 0, 300, 0, 40, {0, 0, 0, 0}, {0, 0, 0, 0}, 200,
       100, {200, 40, -1, -1}},
      {"fixed includes the padding, measured gets it added", 0, 50, 2, 0, {0, 0, 0, 0},
       {5, 5, 5, 5}, 200, 100, {50, 30, 190, 90}},
      {"percent coming out 0 is measured", 1, 0, 1, 50, {0, 0, 0, 0}, {0, 0, 0, 0}, 200, 100,
       {30, 50, 200, 100}},
      {"weight is measured as wrap content", 2, 3, 2, 0, {2, 0, 2, 0}, {0, 0, 0, 0}, 200, 100,
       {30, 24, 200, 96}},
      {"unknown mode is measured", 7, 99, 0, 10, {0, 0, 0, 0}, {0, 0, 0, 0}, 200, 100,
       {30, 10, 200, 100}},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto style = sized(c.widthMode, c.width, c.heightMode, c.height);
    style->setMargins(c.margin[0], c.margin[1], c.margin[2], c.margin[3]);
    style->paddingTop = c.padding[0];
    style->paddingRight = c.padding[1];
    style->paddingBottom = c.padding[2];
    style->paddingLeft = c.padding[3];
    auto w = child(30, 20, style);
    auto size = make<ovix_Rect>();
    ovix_Layout::measureChild(w, size, c.offeredW, c.offeredH);
    EXPECT_EQ(size->x, c.expected.x);
    EXPECT_EQ(size->y, c.expected.y);
    if (c.expected.w < 0) {
      EXPECT_TRUE(w->offers.empty());
    } else {
      ASSERT_EQ(w->offers.size(), 1u);
      EXPECT_EQ(w->offers[0].w, c.expected.w);
      EXPECT_EQ(w->offers[0].h, c.expected.h);
    }
  }
}

struct PlaceCase {
  jint hAlign, vAlign;
  jint margin[4];
  jint prefW, prefH;
  Bounds expected;  // {1, 2, 3, 4}: left where it was
};

TEST(LayoutTest, PlaceChildByAlignmentAndMargins) {
  // The cell is (10, 20, 100, 50); every child starts at (1, 2, 3, 4).
  const Bounds kept{1, 2, 3, 4};
  const PlaceCase cases[] = {
      {0, 0, {0, 0, 0, 0}, 40, 20, {40, 35, 40, 20}},
      {1, 3, {0, 0, 0, 0}, 40, 20, {10, 20, 40, 20}},
      {2, 4, {0, 0, 0, 0}, 40, 20, {70, 50, 40, 20}},
      {5, 5, {0, 0, 0, 0}, 40, 20, {10, 20, 100, 50}},
      {1, 3, {2, 3, 4, 5}, 40, 20, {15, 22, 40, 20}},
      {0, 0, {2, 3, 4, 5}, 40, 20, {41, 34, 40, 20}},
      {5, 5, {2, 3, 4, 5}, 40, 20, {15, 22, 92, 44}},
      // Centred but wider than the cell: at the cell's left edge, wider than the cell.
      {0, 3, {0, 0, 0, 0}, 150, 20, {10, 20, 150, 20}},
      {2, 4, {0, 0, 0, 0}, 150, 80, {10, 20, 150, 80}},
      // Codes of the other axis, or outside the set, leave the child unplaced.
      {3, 0, {0, 0, 0, 0}, 40, 20, kept},
      {4, 0, {0, 0, 0, 0}, 40, 20, kept},
      {-1, 0, {0, 0, 0, 0}, 40, 20, kept},
      {6, 0, {0, 0, 0, 0}, 40, 20, kept},
      {0, 1, {0, 0, 0, 0}, 40, 20, kept},
      {0, 2, {0, 0, 0, 0}, 40, 20, kept},
      {0, -7, {0, 0, 0, 0}, 40, 20, kept},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "align " << c.hAlign << ", " << c.vAlign);
    auto style = ovix_Style::create(c.hAlign, c.vAlign);
    style->setMargins(c.margin[0], c.margin[1], c.margin[2], c.margin[3]);
    auto w = child(c.prefW, c.prefH, style);
    w->setBounds(1, 2, 3, 4);
    ovix_Layout::placeChild(w, 10, 20, 100, 50);
    EXPECT_EQ(boundsOf(w), c.expected);
  }
}

ovix_Container__ref containerWith(const ovix_Layout__ref& layout,
                                  const std::vector<SizedWidget__ref>& children) {
  auto c = make<ovix_Container>();
  c->setLayout(layout);
  for (const auto& w : children) c->add(w);
  return c;
}

TEST(LayoutTest, BoxCellsBothOrientations) {
  std::vector<SizedWidget__ref> kids = {child(10, 5, ovix_Style::FILL), child(20, 8, ovix_Style::FILL),
                                        child(15, 3, ovix_Style::FILL)};
  auto row = containerWith(make<ovix_BoxLayout>(5, ovix_BoxLayout::kHorizontal), kids);
  row->setBounds(7, 3, 100, 40);
  EXPECT_EQ(boundsOf(kids[0]), (Bounds{7, 3, 30, 40}));
  EXPECT_EQ(boundsOf(kids[1]), (Bounds{42, 3, 30, 40}));
  EXPECT_EQ(boundsOf(kids[2]), (Bounds{77, 3, 30, 40}));
  auto size = make<ovix_Rect>();
  row->getPreferredSize(size, 90, 50);
  EXPECT_EQ(size->x, 3 * 20 + 2 * 5);
  EXPECT_EQ(size->y, 8);
  EXPECT_EQ(kids[1]->offers.back().w, 30);  // each child is offered a third of the width

  row->removeAll();
  auto column = containerWith(make<ovix_BoxLayout>(5, ovix_BoxLayout::kVertical), kids);
  // Padding 2 all round: the padded area is (9, 5, 96, 100).
  auto padded = make<ovix_Style>();
  padded->setPadding(2);
  column->setStyle(padded);
  column->setBounds(7, 3, 100, 104);
  EXPECT_EQ(boundsOf(kids[0]), (Bounds{9, 5, 96, 30}));
  EXPECT_EQ(boundsOf(kids[2]), (Bounds{9, 75, 96, 30}));
  column->getPreferredSize(size, 90, 60);
  EXPECT_EQ(size->x, 20);
  EXPECT_EQ(size->y, 3 * 8 + 2 * 5);
  EXPECT_EQ(kids[1]->offers.back().h, 20);

  auto empty = make<ovix_Container>();
  empty->getPreferredSize(size, 90, 60);
  EXPECT_EQ(size->x, 0);
  EXPECT_EQ(size->y, 0);
}

TEST(LayoutTest, FillKeepsChildrenWithTheNoneStyle) {
  auto filled = child(10, 10, ovix_Style::FILL);
  auto kept = child(10, 10, ovix_Style::NONE);
  // A copy of NONE's values is not the marker: it is placed (centred).
  auto lookalike = child(10, 10, make<ovix_Style>());
  auto c = containerWith(make<ovix_FillLayout>(), {filled, kept, lookalike});
  kept->setBounds(1, 2, 3, 4);
  c->setBounds(0, 0, 100, 60);
  EXPECT_EQ(boundsOf(filled), (Bounds{0, 0, 100, 60}));
  EXPECT_EQ(boundsOf(kept), (Bounds{1, 2, 3, 4}));
  EXPECT_EQ(boundsOf(lookalike), (Bounds{45, 25, 10, 10}));
  auto size = make<ovix_Rect>();
  c->getPreferredSize(size, 321, 123);
  EXPECT_EQ(size->x, 321);
  EXPECT_EQ(size->y, 123);
}

// Children of a linear layout, sized along the axis (the cross axis stretches).
SizedWidget__ref linearChild(bool horizontal, jint mode, jint value, jint prefMain) {
  auto s = ovix_Style::create(5, 5);
  if (horizontal) {
    s->setWidth(value, mode);
    return child(prefMain, 10, s);
  }
  s->setHeight(value, mode);
  return child(10, prefMain, s);
}

TEST(LayoutTest, LinearSizesInBothOrientations) {
  for (bool horizontal : {true, false}) {
    SCOPED_TRACE(horizontal ? "horizontal" : "vertical");
    const jint orientation = horizontal ? ovix_LinearLayout::kHorizontal : ovix_LinearLayout::kVertical;
    auto layout = make<ovix_LinearLayout>(0, orientation);
    // Fixed 100, weight 1, weight 2 in a padded length of 300.
    std::vector<SizedWidget__ref> kids = {linearChild(horizontal, 0, 100, 0),
                                          linearChild(horizontal, 2, 1, 0),
                                          linearChild(horizontal, 2, 2, 0)};
    auto c = containerWith(layout, kids);
    auto padded = make<ovix_Style>();
    padded->setPadding(5);
    c->setStyle(padded);
    if (horizontal) {
      c->setBounds(0, 0, 310, 50);
    } else {
      c->setBounds(0, 0, 50, 310);
    }
    const jint expectedStart[] = {5, 105, 171};
    const jint expectedSize[] = {100, 66, 133};
    for (int i = 0; i < 3; ++i) {
      Bounds b = boundsOf(kids[i]);
      EXPECT_EQ(horizontal ? b.x : b.y, expectedStart[i]) << i;
      EXPECT_EQ(horizontal ? b.w : b.h, expectedSize[i]) << i;
      EXPECT_EQ(horizontal ? b.h : b.w, 40) << i;
    }

    // Two wrap-content children sharing 200: the first is offered 100 and needs 40,
    // so the second is offered 160. A percent child takes its share first.
    std::vector<SizedWidget__ref> wraps = {linearChild(horizontal, 2, 0, 40),
                                           linearChild(horizontal, 2, 0, 70)};
    auto w = containerWith(layout, wraps);
    int__array__ref sizes = make<int__array>(0);
    const jint availW = horizontal ? 200 : 50;
    const jint availH = horizontal ? 50 : 200;
    EXPECT_EQ(layout->computeSizes(w, availW, availH, sizes), 110);
    ASSERT_EQ(sizes->length, 2);
    EXPECT_EQ(sizes->data[0], 40);
    EXPECT_EQ(sizes->data[1], 70);
    auto mainOffer = [&](const SizedWidget__ref& k) {
      return horizontal ? k->offers[0].w : k->offers[0].h;
    };
    EXPECT_EQ(mainOffer(wraps[0]), 100);
    EXPECT_EQ(mainOffer(wraps[1]), 160);
    w->add(linearChild(horizontal, 1, 25, 0));
    EXPECT_EQ(layout->computeSizes(w, availW, availH, sizes), 50 + 40 + 70);
    ASSERT_EQ(sizes->length, 3);
    EXPECT_EQ(sizes->data[2], 50);

    // Preferred size: the sizes plus the gaps along the axis, the largest across.
    auto spaced = make<ovix_LinearLayout>(10, orientation);
    auto p = containerWith(spaced, {linearChild(horizontal, 0, 100, 0), linearChild(horizontal, 2, 0, 40)});
    auto size = make<ovix_Rect>();
    p->getPreferredSize(size, 500, 500);
    EXPECT_EQ(horizontal ? size->x : size->y, 150);
    EXPECT_EQ(horizontal ? size->y : size->x, 10);
    auto empty = containerWith(spaced, {});
    empty->getPreferredSize(size, 500, 500);
    EXPECT_EQ(size->x, 0);
    EXPECT_EQ(size->y, 0);
  }
}

// A tree whose inner containers are measured and laid out while the outer layout's own
// sizes are still in use. One shared layout instance must give the same bounds as a
// separate instance per container.
struct NestedTree {
  ovix_Container__ref outer;
  std::vector<ovix_Widget__ref> all;
};

NestedTree nestedTree(const std::vector<ovix_Layout__ref>& layouts) {
  // layouts[0] outer, [1] and [2] the inner containers.
  NestedTree t;
  t.outer = make<ovix_Container>();
  t.outer->setLayout(layouts[0]);
  auto fixed = linearChild(false, 0, 30, 0);
  t.outer->add(fixed);
  t.all.push_back(fixed);
  for (int k = 1; k <= 2; ++k) {
    auto inner = make<ovix_Container>();
    inner->setLayout(layouts[k]);
    inner->setStyle(ovix_Style::create(5, 5));  // wrap content, stretched
    // The first holds fewer children than the outer container (it would overwrite
    // shared sizes), the second more (it would replace a shared array).
    for (int i = 0; i < (k == 1 ? 3 : 6); ++i) {
      auto leaf = linearChild(false, i % 2 == 0 ? 2 : 0, i % 2 == 0 ? 0 : 7 + i, 11 + i);
      inner->add(leaf);
      t.all.push_back(leaf);
    }
    t.outer->add(inner);
    t.all.push_back(inner);
  }
  auto weighted = linearChild(false, 2, 1, 0);
  t.outer->add(weighted);
  t.all.push_back(weighted);
  t.outer->setBounds(0, 0, 120, 400);
  return t;
}

TEST(LayoutTest, NestedContainersMayShareOneLinearLayout) {
  auto shared = make<ovix_LinearLayout>(2, ovix_LinearLayout::kVertical);
  NestedTree one = nestedTree({shared, shared, shared});
  NestedTree separate = nestedTree({make<ovix_LinearLayout>(2, ovix_LinearLayout::kVertical),
                                    make<ovix_LinearLayout>(2, ovix_LinearLayout::kVertical),
                                    make<ovix_LinearLayout>(2, ovix_LinearLayout::kVertical)});
  ASSERT_EQ(one.all.size(), separate.all.size());
  for (size_t i = 0; i < one.all.size(); ++i) {
    EXPECT_EQ(boundsOf(one.all[i]), boundsOf(separate.all[i])) << "widget " << i;
  }
  // And the preferred size agrees too.
  auto a = make<ovix_Rect>();
  auto b = make<ovix_Rect>();
  one.outer->getPreferredSize(a, 120, 400);
  separate.outer->getPreferredSize(b, 120, 400);
  EXPECT_EQ(a->x, b->x);
  EXPECT_EQ(a->y, b->y);
  // The weighted last child took what was left (it is not empty).
  EXPECT_GT(one.all.back()->getHeight(), 0);
}

}  // namespace
}  // namespace ovix_test
