// The pulse panel with the toolkit's test support: the caption's colour from the curve at
// entry 52 while key navigation is on and the panel is selected, in step with the
// display's frame counter, clamped into 0 to 1.0, opaque white otherwise or without a
// curve, and a first child that is not a label left alone.
#include "game/core/scene/PulsePanel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Display.h"
#include "engine/core/Loadable.h"
#include "engine/graphics/AnimCurve.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIScreen.h"
#include "runtime/String.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/FixedPoint.h"
#include "tests/support/TestDisplay.h"

namespace ovix_test {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu;

ovix_AnimCurve__ref curveOf(std::vector<jint> times, std::vector<jint> values, jint type) {
  auto curve = make<ovix_AnimCurve>();
  curve->times = newIntArray(static_cast<jint>(times.size()));
  curve->values = newIntArray(static_cast<jint>(values.size()));
  for (size_t i = 0; i < times.size(); ++i) curve->times->data[i] = times[i];
  for (size_t i = 0; i < values.size(); ++i) curve->values->data[i] = values[i];
  curve->components = 1;
  curve->type = type;
  curve->startTime = times.front();
  curve->endTime = times.back();
  return curve;
}

class PulsePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = make<FakeFont>();
    panel = make<game_PulsePanel>();
    label = make<ovix_Label>();
    label->setTextAndFont(jstr(u"Play"), font);
    panel->add(label);
    panel->setBounds(0, 0, 200, 40);
    panel->layout();
    panel->setSelected(true);
    ovix_UIScreen::keyNavigation = true;
  }
  void TearDown() override {
    ovix_UIScreen::keyNavigation = false;
    ovix_Loadable::objectTable = nullptr;
    ovix_Display::frameCount = 0;
  }

  // The curve at entry 52 of a table of 53 entries.
  static void setCurve(const ovix_Loadable__ref& curve) {
    auto table = make<ovix_Loadable__array>(game_PulsePanel::kCurveEntry + 1);
    table->data[game_PulsePanel::kCurveEntry] = curve;
    ovix_Loadable::objectTable = table;
  }

  // The caption's colour after a paint at that frame.
  uint32_t colourAt(jint frame) {
    ovix_Display::frameCount = frame;
    panel->paint();
    return static_cast<uint32_t>(label->color);
  }

  TestDisplay display;
  DrawRecorder draw;
  FakeFont__ref font;
  game_PulsePanel__ref panel;
  ovix_Label__ref label;
};

TEST_F(PulsePanelTest, CaptionFadesByTheCurveInStepWithTheFrameCounter) {
  ASSERT_EQ(panel->pulseLabel.get(), label.get());
  // From 0 to 1.0 over ten frames, then again.
  setCurve(curveOf({0, 10}, {0, kOne}, ovix_AnimCurve::kLinear));
  struct Case {
    jint frame;
    uint32_t colour;  // premultiplied white at the curve's alpha
  };
  const Case cases[] = {{5, 0x7F7F7F7Fu}, {15, 0x7F7F7F7Fu}, {0, 0u}, {10, 0u}, {9, 0xE5E5E5E5u}};
  for (const Case& c : cases) EXPECT_EQ(colourAt(c.frame), c.colour) << "frame " << c.frame;

  // The caption is drawn in that colour, after the panel's own painting.
  draw.clear();
  ovix_Display::frameCount = 5;
  panel->paint();
  panel->paint();  // the first paint of a new text lays it out
  const std::vector<DrawCall> drawn = draw.ofKind(DrawCall::kDrawable);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.back().what, "Play");
  EXPECT_EQ(static_cast<uint32_t>(drawn.back().colour), 0x7F7F7F7Fu);
}

TEST_F(PulsePanelTest, WhiteWithoutKeyNavigationOrSelectionOverwritingAnyOtherColour) {
  setCurve(curveOf({0, 10}, {kOne / 2, kOne / 2}, ovix_AnimCurve::kLinear));
  struct Case {
    const char* name;
    bool navigation, selected;
    uint32_t colour;
  };
  const Case cases[] = {
      {"navigating, selected", true, true, 0x7F7F7F7Fu},
      {"touching, selected", false, true, kWhite},
      {"navigating, not selected", true, false, kWhite},
      {"touching, not selected", false, false, kWhite},
  };
  for (const Case& c : cases) {
    ovix_UIScreen::keyNavigation = c.navigation;
    panel->setSelected(c.selected);
    label->setColor(static_cast<jint>(0xFF00FF00u));  // set elsewhere
    EXPECT_EQ(colourAt(3), c.colour) << c.name;
  }
}

TEST_F(PulsePanelTest, CurveValuesOutsideZeroToOneAreClampedBeforeTheAlphaIsMade) {
  // A cubic curve through 0, 1.0, 1.0, 0 overshoots to 1.25 between its middle keys,
  // which would wrap the alpha to 0x3E.
  setCurve(curveOf({0, 10, 20, 30}, {0, kOne, kOne, 0}, ovix_AnimCurve::kCubic));
  EXPECT_EQ(colourAt(15), kWhite);
  struct Case {
    jint value;
    uint32_t colour;
  };
  const Case cases[] = {{66000, kWhite}, {INT_MAX, kWhite}, {kOne, kWhite},
                        {-1, 0u},        {INT_MIN, 0u},     {0, 0u}};
  for (const Case& c : cases) {
    setCurve(curveOf({0, 10}, {c.value, c.value}, ovix_AnimCurve::kStep));
    EXPECT_EQ(colourAt(4), c.colour) << c.value;
  }
}

TEST_F(PulsePanelTest, WithoutACurveAtEntry52TheCaptionStaysWhite) {
  struct Case {
    const char* name;
    ovix_Loadable__array__ref table;
  };
  auto shortTable = make<ovix_Loadable__array>(game_PulsePanel::kCurveEntry);
  auto otherClass = make<ovix_Loadable__array>(game_PulsePanel::kCurveEntry + 1);
  otherClass->data[game_PulsePanel::kCurveEntry] = make<ovix_LoadContext>();
  auto empty = make<ovix_Loadable__array>(game_PulsePanel::kCurveEntry + 1);
  const Case cases[] = {
      {"no game data", nullptr},
      {"a table too short", shortTable},
      {"another class at the entry", otherClass},
      {"nothing at the entry", empty},
  };
  for (const Case& c : cases) {
    ovix_Loadable::objectTable = c.table;
    label->setColor(0);
    EXPECT_NO_THROW(EXPECT_EQ(colourAt(7), kWhite) << c.name);
  }
}

TEST_F(PulsePanelTest, APanelWhoseFirstChildIsNoLabelPaintsAsAPlainPanel) {
  setCurve(curveOf({0, 10}, {kOne / 2, kOne / 2}, ovix_AnimCurve::kLinear));
  auto plain = make<game_PulsePanel>();
  plain->add(make<ovix_ImageView>());
  auto second = make<ovix_Label>();
  second->setColor(static_cast<jint>(0xFF123456u));
  plain->add(second);
  plain->setBounds(0, 0, 100, 40);
  plain->setSelected(true);
  plain->layout();
  EXPECT_FALSE(plain->pulseLabel);
  ovix_Display::frameCount = 2;
  plain->paint();
  EXPECT_EQ(static_cast<uint32_t>(second->color), 0xFF123456u);

  // A panel never laid out has not found its label either.
  auto unlaid = make<game_PulsePanel>();
  auto caption = make<ovix_Label>();
  caption->setColor(static_cast<jint>(0xFF123456u));
  unlaid->add(caption);
  unlaid->setSelected(true);
  unlaid->paint();
  EXPECT_EQ(static_cast<uint32_t>(caption->color), 0xFF123456u);

  // A later layout keeps the label found before when the first child changes class.
  panel->removeAll();
  panel->add(make<ovix_ImageView>());
  panel->layout();
  EXPECT_EQ(panel->pulseLabel.get(), label.get());
}

}  // namespace
}  // namespace ovix_test
