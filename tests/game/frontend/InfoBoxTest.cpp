// The selected level's info box: its width by screen and text, the tier icon by the
// level's tens, the cost and level groups at the top right, and the title, rule and text
// placed by the title's height.
#include "game/frontend/InfoBox.h"

#include "game/core/App.h"
#include "runtime/Natives.h"
#include "tests/game/frontend/PanelFixture.h"

namespace ovix_test {
namespace {

class InfoBoxTest : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    savedWide_ = game_App::wideScreen;
    putImage(20, "coin", 28, 28);
    putImage(21, "tier 1", 24, 24);
    putImage(22, "tier 2", 24, 24);
    putImage(23, "tier 3", 24, 24);
    box = make<game_InfoBox>();
  }
  void TearDown() override {
    game_App::wideScreen = savedWide_;
    PanelTest::TearDown();
  }
  void fill(const std::string& text, jint level, jint cost) {
    box->setContent(platformStringToJavaString("Title"), platformStringToJavaString(text.c_str()),
                    level, cost);
  }

  game_InfoBox__ref box;

 private:
  bool savedWide_ = false;
};

TEST_F(InfoBoxTest, TheCardWidensOnlyForLongTextsOnWideScreens) {
  const struct {
    bool wide;
    size_t length;
    jint width;
  } cases[] = {{true, 30, 400}, {true, 31, 450}, {false, 31, 400}, {false, 80, 400}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "wide " << c.wide << ", " << c.length << " characters");
    game_App::wideScreen = c.wide;
    fill(std::string(c.length, 'x'), 1, 1);
    EXPECT_EQ(box->width, c.width);
  }
}

TEST_F(InfoBoxTest, TheTierIconFollowsTheLevelsTens) {
  for (const auto& [level, tier] : {std::pair{9, "tier 1"}, {10, "tier 2"}, {19, "tier 2"}, {35, "tier 3"}}) {
    SCOPED_TRACE(level);
    fill("text", level, 5);
    recorder.clear();
    box->paint(0, 0);
    EXPECT_TRUE(wasDrawn(tier));
  }
}

TEST_F(InfoBoxTest, TitleRuleAndTextStandByTheTitlesHeight) {
  fill("one\ntwo\nthree", 12, 40);
  EXPECT_EQ(box->getHeight(), 20 + 60 + 36);
  recorder.clear();
  box->paint(100, 50);
  const std::vector<DrawCall> fills = recorder.ofKind(DrawCall::kFill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].colour, static_cast<jint>(0xCC000000));
  EXPECT_EQ(fills[0].x, 100);
  EXPECT_EQ(fills[0].w, 400);
  EXPECT_EQ(fills[0].h, 116);
  const std::vector<DrawCall> lines = recorder.ofKind(DrawCall::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].y, 50 + 34);
  EXPECT_EQ(lines[0].x, 101);
  EXPECT_EQ(lines[0].w, 100 + 400 - 1);
  const DrawCall title = drawn("Title");
  EXPECT_EQ(title.x, 106);
  EXPECT_EQ(title.y, 62);
  EXPECT_EQ(drawn("one\ntwo\nthree").y, 50 + 44);
  EXPECT_EQ(drawn("one\ntwo\nthree").x, 112);
  // The cost at the right edge, the coin left of it, then the level group left of both,
  // a gap before the coin.
  const DrawCall cost = drawn("40");
  EXPECT_EQ(cost.x + cost.w, 100 + 400 - 12);
  const DrawCall coin = drawn("coin");
  EXPECT_EQ(coin.x + coin.w, cost.x);
  EXPECT_EQ(coin.y + coin.h / 2, 50 + 20 / 2 + 10);
  const DrawCall level = drawn("12");
  EXPECT_EQ(level.x + level.w + game_InfoBox::kGroupGap, coin.x);
  EXPECT_EQ(drawn("tier 2").x + 24, level.x);
}

TEST_F(InfoBoxTest, WithoutACostTheLevelStandsAtTheRightEdgeAndLevel0ShowsNoNumbers) {
  fill("text", 12, 0);
  box->paint(0, 0);
  EXPECT_FALSE(wasDrawn("coin"));
  EXPECT_EQ(drawn("12").x + drawn("12").w, 400 - 12);
  recorder.clear();
  fill("text", 0, 0);
  box->paint(0, 0);
  EXPECT_FALSE(wasDrawn("coin"));
  EXPECT_FALSE(wasDrawn("tier 1"));
  EXPECT_TRUE(wasDrawn("Title"));
  EXPECT_TRUE(wasDrawn("text"));
}

}  // namespace
}  // namespace ovix_test
