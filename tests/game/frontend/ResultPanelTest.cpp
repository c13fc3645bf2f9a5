// The result panel: its rows by the numbers' signs, its height, and where the frame,
// banner, title, name, rows, coin and unit are drawn.
#include "game/frontend/ResultPanel.h"

#include "game/core/data/Constants.h"
#include "runtime/Natives.h"
#include "tests/game/frontend/PanelFixture.h"

namespace ovix_test {
namespace {

class ResultPanelTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    putImage(20, "coin", 28, 28);
    putImage(64, "lost", 420, 120);
    putImage(65, "won", 420, 120);
    panel = make<game_ResultPanel>(platformStringToJavaString("Score"));
  }
  void show(bool won, jint amount, jint experience, jint change) {
    panel->setResult(won, platformStringToJavaString("Ann"), 3, amount, experience, change);
    recorder.clear();
    panel->paint();
  }

  game_ResultPanel__ref panel;
  // 960 x 600: the frame's left and top.
  static constexpr jint kLeft = (960 - 520) / 2;
  static constexpr jint kTop = (600 - 256) / 2;
};

TEST_F(ResultPanelTest, RowsFollowTheNumbersSignsAndOnlyGainsTakeAPlus) {
  const struct {
    jint amount, experience, change;
    bool amountRow, experienceRow, changeRow;
    const char* amountText;
  } cases[] = {
      {5, 1190, 100, true, true, true, "+5"},
      {-10, 300, 0, true, true, false, "-10"},
      {0, 0, -15, false, false, true, "0"},
      {0, -3, 0, false, false, false, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amountText);
    show(true, c.amount, c.experience, c.change);
    EXPECT_EQ(panel->amountShown, c.amountRow);
    EXPECT_EQ(panel->experienceShown, c.experienceRow);
    EXPECT_EQ(panel->changeShown, c.changeRow);
    EXPECT_EQ(textOf(panel->amountValue), c.amountText);
    EXPECT_EQ(wasDrawn("coin"), c.amountRow);
  }
  show(false, 0, 360, -15);
  EXPECT_EQ(textOf(panel->changeValue), "-15");
  EXPECT_EQ(textOf(panel->experienceValue), "+360");
  EXPECT_TRUE(wasDrawn("lost"));
  EXPECT_FALSE(wasDrawn("won"));
}

TEST_F(ResultPanelTest, TheHeightIsAtLeast256AndGrowsDownFromAFixedTop) {
  // Banner 120, name 20: 120 + 40 + 32 = 192, below 256.
  show(true, 0, 0, 0);
  EXPECT_EQ(panel->height, 256);
  EXPECT_EQ(drawn("frame").y, kTop);
  // Three rows of 28 more: 276.
  show(true, 5, 100, 100);
  EXPECT_EQ(panel->height, 276);
  const DrawCall frame = drawn("frame");
  EXPECT_EQ(frame.y, kTop) << "the top stays";
  EXPECT_EQ(frame.x, kLeft);
  EXPECT_FLOAT_EQ(frame.scaleY, 276.0f / 256.0f);
  const std::vector<DrawCall> fills = recorder.ofKind(DrawCall::kFill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].colour, static_cast<jint>(0xA0000000));
  EXPECT_EQ(fills[0].w, 960);
  EXPECT_EQ(fills[0].h, 600);
}

TEST_F(ResultPanelTest, RowsStandInTheirColumnsWithTheCoinAndUnitAfterTheValues) {
  show(true, 5, 1190, 100);
  EXPECT_EQ(drawn("won").y, kTop);
  // The name under the banner, on the frame.
  EXPECT_EQ(drawn("Ann").y, kTop + 120 + 4);
  const jint first = kTop + 120 + 4 + 20 + 8;
  const DrawCall changeLabel = drawn("Score");
  EXPECT_EQ(changeLabel.x, kLeft + 25);
  EXPECT_EQ(changeLabel.y, first);
  const DrawCall change = drawn("+100");
  EXPECT_EQ(change.x + change.w, kLeft + 420);
  const DrawCall amount = drawn("+5");
  EXPECT_EQ(amount.y, first + 28);
  EXPECT_EQ(amount.x + amount.w, kLeft + 420);
  // The coin stands clear of the value's last digit, in the unit's column.
  const DrawCall coin = drawn("coin");
  EXPECT_EQ(coin.x, kLeft + 424);
  EXPECT_EQ(coin.y + coin.h / 2, first + 28 + 10);
  EXPECT_EQ(drawn("+1190").y, first + 56);
  EXPECT_EQ(drawn("XP").x, kLeft + 424);
  // The title on the banner's middle, swelling round it.
  const DrawCall title = drawn("Victory!");
  EXPECT_FLOAT_EQ(title.y + title.h * title.scaleY / 2, kTop + 60);
  EXPECT_FLOAT_EQ(title.x + title.w * title.scaleX / 2, 480);
}

// The title says what the battle's end banner said just before it, won or lost; under
// the frame a line says how to close the panel.
TEST_F(ResultPanelTest, TheTitleIsTheBannersWordAndALineSaysHowToCloseThePanel) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won);
    show(won, 5, 100, 100);
    EXPECT_EQ(textOf(panel->titleText),
              javaStringToPlatformString(game_Constants::resultTexts->data[won ? 0 : 1]));
    const DrawCall line = drawn("Click or press Return to continue");
    EXPECT_EQ(line.y, kTop + panel->height + 12);
    EXPECT_EQ(line.x + line.w / 2, 480);
  }
}

}  // namespace
}  // namespace ovix_test
