// The screen builders and the theme's button panels.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/ui/BoxLayout.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LinearLayout.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Style.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

class BuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The paddings are static, so each test starts from 3 and 5; ButtonPanels expects a top
    // padding of 3 and a left padding of 8, which is the two values added (3 + 5).
    ovix_UITheme::buttonPadding = 3;
    ovix_UITheme::buttonSidePadding = 5;
    // Empties the display's call log, so a later take() holds only what the test itself caused.
    display.take();
  }
  // Both paddings go back to zero so that later tests never see this fixture's values.
  void TearDown() override { ovix_UITheme::buttonPadding = ovix_UITheme::buttonSidePadding = 0; }

  TestDisplay display;
  // Members are built in declaration order, so the display exists before the theme gets its log.
  ScopedTheme theme{&display.log()};
  // One 10 x 10 recording drawable that the tests share as a button icon and as check box images.
  RecordingDrawable__ref icon = make<RecordingDrawable>("icon", 10, 10);
};

// "icon" or "text" per child of the panel.
std::vector<std::string> kinds(const ovix_Panel__ref& p) {
  // Any child that is not a label counts as "icon", so a panel of two labels would read as text,
  // text and never as an error.
  std::vector<std::string> out;
  for (jint i = 0; i < p->getChildCount(); ++i) {
    out.push_back(isInstanceOf<ovix_Label>(p->getChild(i)) ? "text" : "icon");
  }
  return out;
}

TEST_F(BuilderTest, ButtonPanels) {
  auto parent = make<ovix_Container>();
  auto log = make<EventLog>();
  struct Case {
    bool right, withText, withIcon;
    std::vector<std::string> children;
  };
  // The left builder puts the icon before the text and the right builder puts the text before the
  // icon; a missing text or icon adds no child, so the order holds either way.
  const Case cases[] = {{false, true, true, {"icon", "text"}},
                        {true, true, true, {"text", "icon"}},
                        {false, true, false, {"text"}},
                        {true, false, true, {"icon"}}};
  for (const Case& c : cases) {
    auto text = c.withText ? jstr(u"Go") : nullptr;
    // A null drawable stands for a button without an icon, just as a null string stands for one
    // without text.
    auto image = c.withIcon ? ovix_Drawable__ref(icon) : nullptr;
    ovix_Panel__ref p = c.right ? ovix_UITheme::addButtonRight(parent, log, 4, text, image, -1)
                                : ovix_UITheme::addButton(parent, log, 4, text, image, -1);
    EXPECT_EQ(kinds(p), c.children);
    EXPECT_EQ(p->getParent().get(), parent.get());
    EXPECT_EQ(p->getId(), 4);
    // The right builder gives horizontal code 2 and the left gives 1; the vertical code is 4 for
    // both.
    EXPECT_EQ(p->getStyle()->hAlign, c.right ? 2 : 1);
    EXPECT_EQ(p->getStyle()->vAlign, 4);
    EXPECT_EQ(p->getStyle()->paddingTop, 3);
    EXPECT_EQ(p->getStyle()->paddingLeft, 8);
    EXPECT_TRUE(isInstanceOf<ovix_LinearLayout>(p->getLayout()));
    for (jint i = 0; i < p->getChildCount(); ++i) {
      ovix_Widget__ref child = p->getChild(i);
      // The style is compared by pointer, so every child must share the one cached (1, 4) style
      // rather than hold a copy of it.
      EXPECT_EQ(child->getStyle().get(), ovix_UIScreen::alignedStyle(1, 4).get());
      // -1: a white label and an untinted icon.
      if (isInstanceOf<ovix_Label>(child)) {
        EXPECT_EQ(static_cast<ovix_Label*>(child.get())->color, -1);
      } else {
        EXPECT_EQ(static_cast<ovix_ImageView*>(child.get())->color, -1);
      }
    }
  }
  // The panel fires its id to the listener.
  auto p = ovix_UITheme::addButton(parent, log, 9, jstr(u"x"), nullptr, -1);
  // A key press with code 7 on the panel reaches the listener as the panel's id, 9.
  p->keyPressed(7);
  EXPECT_EQ(log->ids(), std::vector<jint>{9});
}

TEST_F(BuilderTest, AlignedStylesAreSharedPerPairAndRefusedOutsideTheCodes) {
  EXPECT_EQ(ovix_UIScreen::alignedStyle(1, 4).get(), ovix_UIScreen::alignedStyle(1, 4).get());
  // The order of the pair matters: (0, 5) and (5, 0) give two different cached styles.
  EXPECT_NE(ovix_UIScreen::alignedStyle(0, 5).get(), ovix_UIScreen::alignedStyle(5, 0).get());
  EXPECT_EQ(ovix_UIScreen::alignedStyle(0, 5)->vAlign, 5);
  // 6 and -1 throw on either axis, while 0 and 5 are accepted, so both codes must lie in 0..5.
  for (auto [h, v] : {std::pair{6, 0}, std::pair{0, 6}, std::pair{-1, 0}, std::pair{0, -1}}) {
    EXPECT_THROW(ovix_UIScreen::alignedStyle(h, v), java_lang_IllegalArgumentException__ref)
        << h << ", " << v;
  }
  EXPECT_EQ(ovix_UIScreen::percentOfWidth(33), 316);
}

TEST_F(BuilderTest, MarginStylesReplaceTheWidgetsStyle) {
  auto w = make<SizedWidget>();
  auto shared = ovix_UIScreen::alignedStyle(1, 3);
  w->setStyle(shared);
  // The widget gets a new style with margins top and bottom 5 and left and right 10; the test
  // expects codes 5, 5 and width mode 2 in place of the (1, 3) it had before.
  ovix_UIScreen::setMargins2(w, 5, 10);
  const ovix_Style& s = *w->getStyle().get();
  EXPECT_EQ(std::vector<jint>({s.marginTop, s.marginRight, s.marginBottom, s.marginLeft}),
            std::vector<jint>({5, 10, 5, 10}));
  EXPECT_EQ(s.hAlign, 5);
  EXPECT_EQ(s.vAlign, 5);
  EXPECT_EQ(s.widthMode, 2);
  EXPECT_EQ(shared->marginTop, 0);  // the shared style is untouched
  // Three values give top, then left and right, then bottom: (1, 2, 3) yields 1, 2, 3, 2.
  ovix_UIScreen::setMargins3(w, 1, 2, 3);
  const ovix_Style& t = *w->getStyle().get();
  EXPECT_EQ(std::vector<jint>({t.marginTop, t.marginRight, t.marginBottom, t.marginLeft}),
            std::vector<jint>({1, 2, 3, 2}));
}

TEST_F(BuilderTest, CheckBoxesAndSlidersReportNothingWhileBuilding) {
  auto screen = make<TestScreen>("s", &display.log());
  auto parent = make<ovix_Container>();
  auto on = make<RecordingDrawable>("on", 10, 10);
  auto off = make<RecordingDrawable>("off", 10, 10);
  auto style = ovix_UIScreen::alignedStyle(0, 0);
  auto box = screen->addCheckBox(parent, style, 31, true, on, off);
  // The slider is built with id 32, a vertical padding of 6 and a value of 7, and it keeps the
  // default style.
  auto slider = screen->addSlider(parent, 32, 6, 7, on, make<RecordingImage>("fill", 10, 10));
  EXPECT_TRUE(display.take().empty());
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(box->getStyle().get(), style.get());
  EXPECT_EQ(slider->getValue(), 7);
  EXPECT_EQ(slider->maximum, 10);
  EXPECT_EQ(slider->paddingY, 6);
  EXPECT_EQ(slider->paddingX, 0);
  EXPECT_EQ(slider->getStyle().get(), ovix_Style::DEFAULT.get());
  // Afterwards the screen hears them, by their ids.
  box->keyPressed(7);
  // Key 7 on the check box and key 6 on the slider each report their id to the screen, while
  // building reported nothing.
  slider->keyPressed(6);
  EXPECT_EQ(display.take(), (CallLog{"s.button 31", "s.button 32"}));
}

TEST_F(BuilderTest, ARowListenedToByItsCheckBoxTogglesIt) {
  auto screen = make<TestScreen>("s", &display.log());
  auto list = make<ovix_Container>();
  auto row = ovix_UIScreen::makeListItem(list, screen->listener(), 40, jstr(u"Sound"));
  auto rowPanel = ref_cast<ovix_Panel__ref>(row);
  auto box = screen->addCheckBox(rowPanel, ovix_Style::DEFAULT, 41, false, icon, icon);
  ovix_UIScreen::listenToFocusableChildren(rowPanel);
  // The bounds must be set before the pointer events, so that (10, 10) falls inside the row.
  rowPanel->setBounds(0, 0, 200, 40);
  rowPanel->pointerPressed(10, 10);
  // One press and release on the row reports the row's id 40 and then the box's id 41, and toggles
  // the box from unchecked to checked.
  rowPanel->pointerReleased(10, 10);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(display.take(), (CallLog{"s.button 40", "s.button 41"}));
  // The base list row: a panel of the shared (0, 5) style holding one label.
  EXPECT_EQ(rowPanel->getStyle().get(), ovix_UIScreen::alignedStyle(0, 5).get());
  EXPECT_TRUE(isInstanceOf<ovix_Label>(rowPanel->getChild(0)));
}

TEST_F(BuilderTest, LabelBuilders) {
  auto parent = make<ovix_Container>();
  auto style = ovix_UIScreen::alignedStyle(2, 3);
  auto a = ovix_UIScreen::addLabel(parent, jstr(u"a"), nullptr, 0x11223344, style);
  auto b = ovix_UIScreen::addWrappedLabel(parent, jstr(u"b"), nullptr, 5, style);
  // This builder takes the style before the text; the other two take it last.
  auto c = ovix_UIScreen::addStyledLabel(parent, style, jstr(u"c"), nullptr, 6);
  EXPECT_EQ(parent->getChildCount(), 3);
  EXPECT_EQ(a->color, 0x11223344);
  EXPECT_FALSE(a->wrap);
  EXPECT_TRUE(b->wrap);
  EXPECT_EQ(c->getStyle().get(), style.get());
  EXPECT_EQ(c->color, 6);
  auto inner = ovix_UIScreen::addContainer(parent, ovix_BoxLayout::VERTICAL.ref(), style);
  EXPECT_EQ(inner->getLayout().get(), ovix_BoxLayout::VERTICAL.get());
  auto view = ovix_UIScreen::addImage(parent, icon, 0x7F7F7F7F, style);
  EXPECT_EQ(view->drawable.get(), icon.get());
  EXPECT_EQ(view->color, 0x7F7F7F7F);
  // The base theme's standard button: the default caption, no icon.
  auto screen = make<TestScreen>("s", &display.log());
  ovix_UITheme::instance = nullptr;  // the base theme, made on demand
  // Id 50 gives a panel holding just one label with the caption "OK".
  auto button = ref_cast<ovix_Panel__ref>(screen->makeButton(parent, 50));
  ASSERT_EQ(button->getChildCount(), 1);
  auto caption = ref_cast<ovix_Label__ref>(button->getChild(0));
  EXPECT_EQ(caption->getText()->view(), u"OK");
}

}  // namespace
}  // namespace ovix_test
