// The statistics panel: its box, rules, rows and level line as drawn, over a font of
// fixed advances (10 pixels a character, 20 a line).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/Font.h"
#include "game/frontend/StatsPanel.h"
#include "runtime/String.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// Every draw is recorded by the base fixture, and the font list is swapped for one FakeFont so
// that text positions follow its fixed advances.
class StatsPanelTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    savedFonts_ = ovix_Font::fonts.ref();
    // The array holds only one font, the fake; the saved array goes back in TearDown so that later
    // tests keep their fonts.
    ovix_Font::fonts = make<ovix_Font__array>(1);
    ovix_Font::fonts->data[0] = make<FakeFont>();
  }
  void TearDown() override {
    ovix_Font::fonts = savedFonts_;
    RecordingRendererTest::TearDown();
  }
  // Every drawable drawn, as "text@x,y".
  std::vector<std::string> texts(const DrawRecorder& r) const {
    std::vector<std::string> out;
    for (const DrawCall& c : r.ofKind(DrawCall::kDrawable)) {
      // Coordinates are truncated to int, so the expected strings carry whole pixels.
      out.push_back(c.what + "@" + std::to_string(int(c.x)) + "," + std::to_string(int(c.y)));
    }
    return out;
  }

 private:
  ovix_Font__array__ref savedFonts_;
};

TEST_F(StatsPanelTest, RowsAndRulesStandWhereTheLineHeightPutsThem) {
  game_StatsPanel__ref panel = make<game_StatsPanel>();
  // Eight lines of 20 plus 80 gives 240, the same height as the background fill below.
  EXPECT_EQ(panel->getHeight(), 20 * 8 + 80);
  // After the name and level 0, the values land as wins 3, losses 4, unfinished 2, streak 1,
  // rating 1025 and best rating 1100, as the expected texts show; battles is 3 + 4 = 7.
  panel->setData(jstr(u"Ann"), 0, 3, 4, 2, 1, 1025, 1100);
  DrawRecorder recorder;
  panel->paint(10, 20);

  const std::vector<DrawCall> fills = recorder.ofKind(DrawCall::kFill);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].colour, static_cast<jint>(0xCC000000));
  // The box starts at the paint origin (10, 20) and is 380 by 240.
  EXPECT_EQ((std::vector<float>{fills[0].x, fills[0].y, fills[0].w, fills[0].h}),
            (std::vector<float>{10, 20, 380, 240}));
  const std::vector<DrawCall> lines = recorder.ofKind(DrawCall::kLine);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].colour, static_cast<jint>(0xFF37DFFF));
  EXPECT_EQ((std::vector<float>{lines[0].x, lines[0].y, lines[0].w, lines[0].h}),
            (std::vector<float>{11, 50, 389, 50}));
  // Six rows 28 apart, starting at y 56, put the second rule at 224.
  EXPECT_EQ(lines[1].y, 56 + 6 * 28) << "below the last row";

  // Level 0: no level line; the battles row does not count the unfinished matches. The
  // values end at x + 372.
  EXPECT_EQ(texts(recorder), (std::vector<std::string>{
                                 "Ann@18,28",       "Battles@18,56",  "7@372,56",
                                 "Wins@18,84",      "3@372,84",       "Losses@18,112",
                                 "4@372,112",       "Unfinished@18,140", "2@372,140",
                                 "Streak@18,168",   "1@372,168",      "Best rating@18,196",
                                 "1100@342,196",    "Rating@18,232",  "1025@342,232"}));
}

TEST_F(StatsPanelTest, ALevelAboveZeroIsDrawnAtTheRightEdge) {
  game_StatsPanel__ref panel = make<game_StatsPanel>();
  panel->setData(jstr(u"Ann"), 12, 0, 0, 0, 0, 1000, 1000);
  DrawRecorder recorder;
  panel->paint(0, 0);
  // Painted at the origin, the level sits on the name's line and ends at 372: two characters of 10
  // start at 352, and the single 0 at 362.
  EXPECT_EQ(texts(recorder)[1], "12@352,8");
  EXPECT_EQ(texts(recorder)[3], "0@362,36") << "every counter shows 0";
}

TEST_F(StatsPanelTest, TheLevelIconFollowsTheLevelsTens) {
  // Each pair is a level and the image it expects: 0 to 9 give 21, 10 to 19 give 22, and 20 and 30
  // both give 23.
  const std::vector<std::pair<jint, jint>> cases = {{0, 21}, {9, 21}, {10, 22}, {19, 22}, {20, 23}, {30, 23}};
  for (auto [level, image] : cases) EXPECT_EQ(game_StatsPanel::levelImage(level), image) << level;
}

}  // namespace
}  // namespace ovix_test
