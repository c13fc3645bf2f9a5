// The image view, check box, separator and spacer, and every leaf widget's answer to a
// missing font, text or image.
#include <gtest/gtest.h>

#include <functional>

#include "engine/graphics/Rect.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/NumberSpinner.h"
#include "engine/ui/Separator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Spacer.h"
#include "runtime/String.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

// Both views share one 40 x 20 drawable but draw it in their own colour, centred in their own
// bounds: in a's 100 x 100 box the corner lands at (50 - 20, 50 - 10) = (30, 40).
TEST(LeafWidgetTest, ImageViewsCentreTheirDrawableInTheirOwnColour) {
  TestDisplay display;
  DrawRecorder draw;
  auto image = make<RecordingDrawable>("picture", 40, 20);
  auto a = make<ovix_ImageView>();
  auto b = make<ovix_ImageView>();
  a->setImage(image);
  b->setImage(image);
  a->setColor(0x11111111);
  b->setColor(0x22222222);
  a->setBounds(0, 0, 100, 100);
  b->setBounds(200, 0, 51, 51);
  auto size = make<ovix_Rect>();
  // The 1 x 1 offer is smaller than the image, yet the preferred size stays the drawable's own 40
  // x 20.
  a->getPreferredSize(size, 1, 1);
  EXPECT_EQ(size->x, 40);
  EXPECT_EQ(size->y, 20);
  a->paint();
  b->paint();
  ASSERT_EQ(draw.calls.size(), 2u);
  EXPECT_EQ(draw.calls[0].x, 50 - 20);
  EXPECT_EQ(draw.calls[0].y, 50 - 10);
  EXPECT_EQ(draw.calls[0].colour, 0x11111111);
  // b's 51 - 40 leaves 11 spare pixels; the expected corner 205 puts 5 of them on the left and the
  // odd one on the right.
  EXPECT_EQ(draw.calls[1].x, 225 - 20);
  EXPECT_EQ(draw.calls[1].colour, 0x22222222);
}

// Each case gets a fresh box that listens to a row widget and is itself heard by an event log;
// after the action the log's ids must match, the box must not be left pressed, and paint must draw
// exactly the image matching isChecked.
TEST(LeafWidgetTest, CheckBoxTable) {
  TestDisplay display;
  DrawRecorder draw;
  auto on = make<RecordingDrawable>("on", 20, 20);
  auto off = make<RecordingDrawable>("off", 20, 20);
  struct Case {
    const char* what;
    std::function<void(ovix_CheckBox&, ovix_Widget&)> act;
    std::vector<jint> events;
  };
  const Case cases[] = {
      {"press inside, release outside",
       [](ovix_CheckBox& c, ovix_Widget&) {
         c.pointerPressed(5, 5);
         // (50, 5) lies outside the 20 x 20 bounds, so the release after an inside press toggles
         // nothing.
         c.pointerReleased(50, 5);
       },
       {}},
      {"press and release inside",
       [](ovix_CheckBox& c, ovix_Widget&) {
         c.pointerPressed(5, 5);
         c.pointerReleased(6, 6);
       },
       {1}},
      {"release without a press", [](ovix_CheckBox& c, ovix_Widget&) { c.pointerReleased(6, 6); }, {}},
      {"key 7 twice",
       [](ovix_CheckBox& c, ovix_Widget&) {
         // Key 7 toggles each time; the logged ids follow the new checked state, 1 then 0.
         c.keyPressed(7);
         c.keyPressed(7);
       },
       {1, 0}},
      {"other keys", [](ovix_CheckBox& c, ovix_Widget&) { c.keyPressed(6); }, {}},
      {"setChecked with the current value",
       [](ovix_CheckBox& c, ovix_Widget&) { c.setChecked(false); }, {}},
      {"any event of a widget it listens to",
       [](ovix_CheckBox&, ovix_Widget& row) {
         // Any event from the row toggles the box, whatever its id, so 77 and then 0 check and
         // uncheck it.
         row.fireEvent(77, nullptr);
         row.fireEvent(0, nullptr);
       },
       {1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto box = make<ovix_CheckBox>();
    auto row = make<SizedWidget>();
    row->addListener(box);
    box->setImages(on, off);
    box->setBounds(0, 0, 20, 20);
    auto log = make<EventLog>();
    box->addListener(log);
    c.act(*box, *row);
    EXPECT_EQ(log->ids(), c.events);
    EXPECT_FALSE(box->isPressed());
    draw.clear();
    box->paint();
    ASSERT_EQ(draw.calls.size(), 1u);
    EXPECT_EQ(draw.calls[0].what, box->isChecked() ? "on" : "off");
    // Drops the row's hold on the box before the next case builds new ones.
    row->removeAllListeners();
  }
}

// The separator takes the whole offered width at one pixel high and paints one line call; the
// spacer asks for 1 x 1 and paints nothing.
TEST(LeafWidgetTest, SeparatorAndSpacer) {
  TestDisplay display;
  DrawRecorder draw;
  auto size = make<ovix_Rect>();
  auto line = make<ovix_Separator>();
  line->getPreferredSize(size, 300, 50);
  EXPECT_EQ(size->x, 300);
  EXPECT_EQ(size->y, 1);
  line->setColor(0x55667788);
  line->setBounds(10, 30, 300, 1);
  line->paint();
  ASSERT_EQ(draw.calls.size(), 1u);
  EXPECT_EQ(draw.calls[0].kind, DrawCall::kLine);
  EXPECT_EQ(draw.calls[0].colour, 0x55667788);
  EXPECT_EQ(draw.calls[0].x, 10);
  EXPECT_EQ(draw.calls[0].y, 30);
  // The line call's w and h carry its end point, (x + width, y), not a size: 10 + 300 = 310.
  EXPECT_EQ(draw.calls[0].w, 310);  // the line's far end
  // The end y equals the start y of 30, so the line is horizontal.
  EXPECT_EQ(draw.calls[0].h, 30);
  auto spacer = make<ovix_Spacer>();
  spacer->getPreferredSize(size, 300, 50);
  EXPECT_EQ(size->x, 1);
  EXPECT_EQ(size->y, 1);
  draw.clear();
  spacer->paint();
  EXPECT_TRUE(draw.calls.empty());
}

// Each widget with one of its font, text or drawables missing: measures (0, 0) and
// draws nothing, through two frames (its queued layout included).
TEST(LeafWidgetTest, MissingFontsTextsAndImagesMeasureNothingAndDrawNothing) {
  TestDisplay display;
  DrawRecorder draw;
  auto font = make<FakeFont>();
  auto image = make<RecordingDrawable>("image", 10, 10);
  auto fill = make<RecordingImage>("fill", 10, 10);
  struct Case {
    const char* what;
    std::function<ovix_Widget__ref()> make;
  };
  const Case cases[] = {
      {"label without a font",
       [] {
         auto l = make<ovix_Label>();
         l->setText(jstr(u"text"));
         return ovix_Widget__ref(l);
       }},
      {"label with a null text",
       [&] {
         auto l = make<ovix_Label>();
         l->setTextAndFont(jstr(u"old"), font);
         // A null text set after "old" was given must also clear what "old" would have measured.
         l->setText(nullptr);
         return ovix_Widget__ref(l);
       }},
      {"image view without a drawable", [] { return ovix_Widget__ref(make<ovix_ImageView>()); }},
      {"check box without images", [] { return ovix_Widget__ref(make<ovix_CheckBox>()); }},
      {"slider without a track",
       [&] {
         auto s = make<ovix_Slider>();
         // Only one of the slider's two images is given; the value of 50 gives it something to
         // draw if it drew at all.
         s->setImages(nullptr, fill);
         s->setValue(50);
         return ovix_Widget__ref(s);
       }},
      {"slider without a fill",
       [&] {
         auto s = make<ovix_Slider>();
         s->setImages(image, nullptr);
         s->setValue(50);
         return ovix_Widget__ref(s);
       }},
      {"spinner without a font",
       [&] {
         auto s = make<ovix_NumberSpinner>();
         s->setArrowImage(image);
         return ovix_Widget__ref(s);
       }},
      {"spinner without an arrow",
       [&] {
         auto s = make<ovix_NumberSpinner>();
         s->setFont(font, -1);
         return ovix_Widget__ref(s);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ovix_Widget__ref w = c.make();
    auto size = make<ovix_Rect>();
    // Presetting (5, 5) makes a widget that returns without writing the size fail the (0, 0)
    // checks.
    size->set(5, 5, 0, 0);
    w->getPreferredSize(size, 200, 200);
    EXPECT_EQ(size->x, 0);
    EXPECT_EQ(size->y, 0);
    w->setBounds(0, 0, 100, 40);
    draw.clear();
    // Two frames, so a layout queued by the first paint runs during the second and must draw
    // nothing either.
    for (int frame = 0; frame < 2; ++frame) {
      w->paint();
      display.frame();
    }
    EXPECT_TRUE(draw.calls.empty());
  }
}

}  // namespace
}  // namespace ovix_test
