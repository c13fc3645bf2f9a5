// Page lists, pages, page styles and page elements: their records read back through the
// game's factory, the data faults refused at read, and the widget views built from them.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/text/Font.h"
#include "engine/ui/Container.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Spacer.h"
#include "engine/ui/Style.h"
#include "engine/ui/UIScreen.h"
#include "game/core/pages/Page.h"
#include "game/core/pages/PageElement.h"
#include "game/core/pages/PageList.h"
#include "game/core/pages/PageStyle.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/game/core/pages/PageFixture.h"

namespace ovix_test {
namespace {

using ovix_bundle::GameTable;
using ovix_bundle::ObjectTableWriter;
using ovix_bundle::PageElementRecord;
using ovix_bundle::PageListRecord;
using ovix_bundle::PageStyleRecord;

// The atlas frame the picture tests fill before reading records, so an image element naming it
// finds an image rather than an empty frame.
constexpr jint kPictureImage = 5;

class PagesTest : public PageTest {};

// A list without the achievement flag reads -1 as its id. One with the flag keeps the stored
// value, even a negative one. Pages share the objects read at the style and element entries.
TEST_F(PagesTest, APageListReadsItsAchievementWhenPresentAndItsPagesInline) {
  GameTable t = emptyTable();
  const int style = t.allocate(PageStyleRecord{}, "style");
  const int text = t.allocate(PageElementRecord{.kind = 23, .text = "hello"}, "text");
  // Without the achievement the count follows at once: a byte read in between would
  // take the count's high byte and leave the pages misread.
  const int plain = t.allocate(PageListRecord{.pages = {{style, {text}}, {style, {text, text}}}},
                               "no achievement");
  const int rewarded =
      t.allocate(PageListRecord{.achievement = -7, .pages = {{style, {}}}}, "achievement");
  const int empty = t.allocate(PageListRecord{.achievement = 3}, "no pages");
  const ovix_Loadable__array__ref objects = readRecords(t);

  auto list = as<game_PageList>(objects, plain);
  EXPECT_EQ(list->achievementId, -1);
  ASSERT_EQ(list->getPageCount(), 2);
  EXPECT_EQ(list->pages->data[1]->elements->length, 2);
  // Compared by pointer: the page holds the very object read at the style entry, not a copy, and
  // likewise for the text element used twice on one page.
  EXPECT_EQ(list->pages->data[1]->style.get(), objects->data[style].get());
  EXPECT_EQ(list->pages->data[1]->elements->data[1].get(), objects->data[text].get());
  EXPECT_EQ(as<game_PageList>(objects, rewarded)->achievementId, -7);
  EXPECT_EQ(as<game_PageList>(objects, rewarded)->getPageCount(), 1);
  auto none = as<game_PageList>(objects, empty);
  EXPECT_EQ(none->getPageCount(), 0);
  EXPECT_EQ(none->achievementId, 3);
  // With no pages, index 0 is already out of range, so no view is built.
  EXPECT_FALSE(none->getPageView(0));
}

TEST_F(PagesTest, AStyleMakesItsColoursOpaqueAndItsSpacingsFromTheLineHeights) {
  // Each spacing is a percentage of a line height. Case one: font 30 gives 30 * 50 / 100 = 15 and
  // 30 * -50 / 100 = -15, and the spacer takes font 2's 30 * 100 / 100 = 30. Case two: 20 * -33 /
  // 100 = -6.6 becomes -6. Case three: 30 * 1 / 100 and 30 * -1 / 100 both give 0.
  const struct {
    jint font1, spacing1, font2, spacing2, spacer;
    jint expected1, expected2, expectedSpacer;
  } cases[] = {
      {kFont30, 50, kFont30, -50, 100, 15, -15, 30},
      // Font 2's line height gives the spacer's spacing too; divisions truncate toward 0.
      {kFont30, 33, kFont20, -33, 33, 9, -6, 6},
      {kFont20, 0, kFont30, 1, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spacing1);
    // A fresh table per case holds only the style, which is why the read object is taken from
    // entry 0.
    GameTable t = emptyTable();
    t.allocate(PageStyleRecord{.font1 = c.font1,
                               .colour1 = 0x00123456,
                               .spacing1 = c.spacing1,
                               .font2 = c.font2,
                               .colour2 = 0x80FFEEDD,
                               .spacing2 = c.spacing2,
                               .spacerSpacing = c.spacer},
               "style");
    auto style = as<game_PageStyle>(readRecords(t), 0);
    EXPECT_EQ(style->font1.get(), ovix_Font::get(c.font1).get());
    EXPECT_EQ(style->font2.get(), ovix_Font::get(c.font2).get());
    // The alpha byte becomes FF whether it was written as 00 or as 80, while the colour bytes stay
    // as written.
    EXPECT_EQ(style->colour1, static_cast<jint>(0xFF123456));
    EXPECT_EQ(style->colour2, static_cast<jint>(0xFFFFEEDD));
    EXPECT_EQ(style->spacing1, c.expected1);
    EXPECT_EQ(style->spacing2, c.expected2);
    EXPECT_EQ(style->spacerSpacing, c.expectedSpacer);
    // Each style: centred, at the top, the spacing above and below, nothing at the sides.
    const struct {
      // References to the style's own members, valid for as long as style is held in this loop
      // body.
      const ovix_Style__ref& style;
      jint spacing;
    } styles[] = {{style->textStyle1, c.expected1},
                  {style->textStyle2, c.expected2},
                  {style->spacerStyle, c.expectedSpacer}};
    for (const auto& s : styles) {
      EXPECT_EQ(s.style->hAlign, ovix_Style::kCenter);
      EXPECT_EQ(s.style->vAlign, ovix_Style::kTop);
      EXPECT_EQ(s.style->marginTop, s.spacing);
      EXPECT_EQ(s.style->marginBottom, s.spacing);
      EXPECT_EQ(s.style->marginLeft, 0);
      EXPECT_EQ(s.style->marginRight, 0);
    }
  }
}

// Kinds 22 and 23 are texts, 24 a spacer and 25 an image. Reading them back in allocation order
// checks that each record consumed exactly its own bytes.
TEST_F(PagesTest, ElementsReadTheirKindsRecordsAndASpacerReadsNothing) {
  auto picture = putAtlasImage(kPictureImage, "picture", 40, 30);
  GameTable t = emptyTable();
  // Each record follows the one before in the data: a spacer that read a byte would
  // shift the text and the image after it.
  t.allocate(PageElementRecord{.kind = 22, .text = "body"}, "text 2");
  t.allocate(PageElementRecord{.kind = 24}, "spacer");
  t.allocate(PageElementRecord{.kind = 24}, "spacer");
  t.allocate(PageElementRecord{.kind = 23, .text = "title"}, "text 1");
  t.allocate(PageElementRecord{.kind = 25, .image = kPictureImage}, "image");
  const ovix_Loadable__array__ref objects = readRecords(t);
  // The expected kinds follow the allocation order above, so entry i holds kinds[i].
  const jint kinds[] = {22, 24, 24, 23, 25};
  for (jint i = 0; i < 5; ++i) EXPECT_EQ(as<game_PageElement>(objects, i)->kind, kinds[i]);
  // A key without a translation stays itself.
  EXPECT_EQ(javaStringToPlatformString(as<game_PageElement>(objects, 0)->text), "body");
  EXPECT_EQ(javaStringToPlatformString(as<game_PageElement>(objects, 3)->text), "title");
  // A spacer has no text to read, so its text stays null.
  EXPECT_FALSE(as<game_PageElement>(objects, 1)->text);
  // The element holds the very image object in the atlas frame, which is why putAtlasImage must
  // come before readRecords.
  EXPECT_EQ(as<game_PageElement>(objects, 4)->image.get(), picture.get());
}

TEST_F(PagesTest, DataFaultsAreRefusedAtReadNamingThem) {
  using ovix_bundle::kPageListTypeId;
  using ovix_bundle::kPageStyleTypeId;
  constexpr int16_t kText = 23, kImage = 25;
  // Entry 0 a style, entry 1 a text; entry 2 holds the record under test.
  const auto table = [](int16_t typeId, const std::function<void(ObjectTableWriter&)>& record) {
    ObjectTableWriter t;
    t.add(kPageStyleTypeId);
    t.add(kText);
    t.add(typeId);
    t.beginRecord(0);
    ovix_bundle::writePageStyle({}, t.data());
    t.beginRecord(1);
    ovix_bundle::writePageElement({.text = "x"}, t.data());
    t.beginRecord(2);
    record(t);
    return t;
  };
  const struct {
    const char* what;
    ObjectTableWriter table;
    std::string message;
  } cases[] = {
      {"a negative page count",
       table(kPageListTypeId,
             [](ObjectTableWriter& t) {
               // A cleared achievement bit followed by a page count of -1.
               t.bits().bit(false);
               t.data().i16(-1);
             }),
       "negative page count: -1"},
      {"a negative element count",
       table(kPageListTypeId,
             [](ObjectTableWriter& t) {
               // One page whose style reference is entry 0 and whose element count is -2.
               t.bits().bit(false);
               t.data().i16(1);
               t.ref(0);
               t.data().i16(-2);
             }),
       "negative page-element count: -2"},
      {"a style reference to an element",
       table(kPageListTypeId,
             [](ObjectTableWriter& t) {
               // Entry 1 is a text element, so using it as the page's style must be refused.
               ovix_bundle::writePageList({.pages = {{1, {1}}}}, t);
             }),
       "page style reference to an object of another class: entry 1"},
      {"an element reference to a style",
       table(kPageListTypeId,
             [](ObjectTableWriter& t) {
               // The first element reference is valid, and the second points at the style in entry
               // 0.
               ovix_bundle::writePageList({.pages = {{0, {1, 0}}}}, t);
             }),
       "page element reference to an object of another class: entry 0"},
      {"a style reference to the page list itself",
       table(kPageListTypeId,
             [](ObjectTableWriter& t) {
               // Entry 2 is the list being read, which is not a style.
               ovix_bundle::writePageList({.pages = {{2, {}}}}, t);
             }),
       "page style reference to an object of another class: entry 2"},
      {"a font number with no font",
       table(kPageStyleTypeId,
             [](ObjectTableWriter& t) {
               // The font table has only numbers 0 and 1, so font 2 has no font while font 1 is
               // valid.
               ovix_bundle::writePageStyle({.font1 = kFont30, .font2 = 2}, t.data());
             }),
       "page style font number with no font: 2"},
      {"a negative font number",
       table(kPageStyleTypeId,
             [](ObjectTableWriter& t) { ovix_bundle::writePageStyle({.font1 = -1}, t.data()); }),
       "page style font number with no font: -1"},
      {"an image number whose frame has no image",
       table(kImage,
             [](ObjectTableWriter& t) {
               // Frame 3 is never filled by these tests, so the atlas answers null there.
               ovix_bundle::writePageElement({.kind = kImage, .image = 3}, t.data());
             }),
       "page image number with no atlas image: 3"},
      {"an image number outside the atlas",
       table(kImage,
             [](ObjectTableWriter& t) {
               // kAtlasFrames is one past the last frame, so the number lies outside the atlas.
               ovix_bundle::writePageElement({.kind = kImage, .image = kAtlasFrames}, t.data());
             }),
       "page image number with no atlas image: " + std::to_string(kAtlasFrames)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case must throw IllegalArgumentException. A read that returns reaches the failure, and
    // the message only has to contain the expected text.
    try {
      readGameTable(c.table);
      ADD_FAILURE() << "read";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      EXPECT_NE(messageOf(e).find(c.message), std::string::npos) << messageOf(e);
    }
  }
}

// Page 0's view is a vertical linear layout with no spacing. Each element becomes a child in
// element order: kind 23 takes font1, colour1 and textStyle1, kind 22 takes font2, colour2 and
// textStyle2, the spacer takes spacerStyle, and the image sits centred at the top.
TEST_F(PagesTest, AViewHoldsAWidgetPerElementInItsStyleAndIsBuiltOnce) {
  auto picture = putAtlasImage(kPictureImage, "picture", 40, 30);
  GameTable t = emptyTable();
  const int style = t.allocate(
      PageStyleRecord{
          .font1 = kFont30, .colour1 = 0xFF0000FF, .font2 = kFont20, .colour2 = 0xFF00FF00},
      "style");
  const int body = t.allocate(PageElementRecord{.kind = 22, .text = "body"}, "text 2");
  const int title = t.allocate(PageElementRecord{.kind = 23, .text = "title"}, "text 1");
  const int gap = t.allocate(PageElementRecord{.kind = 24}, "spacer");
  const int image = t.allocate(PageElementRecord{.kind = 25, .image = kPictureImage}, "image");
  const int list = t.allocate(
      PageListRecord{.pages = {{style, {title, body, gap, image}}, {style, {body}}}}, "list");
  const ovix_Loadable__array__ref objects = readRecords(t);
  auto pages = as<game_PageList>(objects, list);
  auto s = as<game_PageStyle>(objects, style);

  ovix_Container__ref view = pages->getPageView(0);
  ASSERT_TRUE(view);
  // A second request returns the same container, so the view is cached per page rather than
  // rebuilt.
  EXPECT_EQ(pages->getPageView(0).get(), view.get()) << "built once";
  EXPECT_EQ(view->getStyle().get(), ovix_Style::FILL.get());
  ASSERT_TRUE(isInstanceOf<ovix_LinearLayout>(view->getLayout()));
  auto layout = ref_cast<ovix_LinearLayout__ref>(view->getLayout());
  EXPECT_EQ(layout->orientation, ovix_LinearLayout::kVertical);
  EXPECT_EQ(layout->spacing, 0);
  ASSERT_EQ(view->getChildCount(), 4);

  const struct {
    jint child;
    const char* text;
    const ovix_Font__ref& font;
    jint colour;
    const ovix_Style__ref& style;
  } labels[] = {{0, "title", s->font1, s->colour1, s->textStyle1},
                {1, "body", s->font2, s->colour2, s->textStyle2}};
  for (const auto& l : labels) {
    SCOPED_TRACE(l.text);
    ASSERT_TRUE(isInstanceOf<ovix_Label>(view->getChild(l.child)));
    auto label = ref_cast<ovix_Label__ref>(view->getChild(l.child));
    EXPECT_EQ(javaStringToPlatformString(label->getText()), l.text);
    EXPECT_EQ(label->font.get(), l.font.get());
    EXPECT_EQ(label->color, l.colour);
    EXPECT_EQ(label->getStyle().get(), l.style.get());
    EXPECT_TRUE(label->wrap);
    EXPECT_EQ(label->anchor, 0x10);
  }
  ASSERT_TRUE(isInstanceOf<ovix_Spacer>(view->getChild(2)));
  EXPECT_EQ(view->getChild(2)->getStyle().get(), s->spacerStyle.get());
  ASSERT_TRUE(isInstanceOf<ovix_ImageView>(view->getChild(3)));
  auto imageView = ref_cast<ovix_ImageView__ref>(view->getChild(3));
  EXPECT_EQ(imageView->drawable.get(), picture.get());
  EXPECT_EQ(imageView->color, -1);
  EXPECT_EQ(imageView->getStyle().get(),
            ovix_UIScreen::alignedStyle(ovix_Style::kCenter, ovix_Style::kTop).get());

  // The element both pages share gets a widget of its own in each view.
  ovix_Container__ref second = pages->getPageView(1);
  ASSERT_EQ(second->getChildCount(), 1);
  EXPECT_NE(second->getChild(0).get(), view->getChild(1).get());
  EXPECT_EQ(second->getChild(0)->getParent().get(), second.get());
  EXPECT_EQ(view->getChild(1)->getParent().get(), view.get());
  // Indices past the last page and below zero both give null rather than a view.
  EXPECT_FALSE(pages->getPageView(2));
  EXPECT_FALSE(pages->getPageView(-1));
}

}  // namespace
}  // namespace ovix_test
