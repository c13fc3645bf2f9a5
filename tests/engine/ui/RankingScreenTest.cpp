// The ranking screen base and its table: the header's font by the number of board
// names, tabs and their focus, rows and separators, a missing place, no more rows than
// asked for, a tab choice as an event, and the controller's stick and pans scrolling
// the rows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/online/RankingEntry.h"
#include "engine/ui/Label.h"
#include "engine/ui/RankingListener.h"
#include "engine/ui/RankingScreen.h"
#include "engine/ui/RankingTableStyle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Separator.h"
#include "engine/ui/UITheme.h"
#include "engine/ui/WidgetRoot.h"
#include "runtime/Boxed.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/EventLog.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"

namespace ovix_test {
namespace {

// Logs the boards it is asked to select.
OVIX_REF(BoardLog, ovix_RankingScreen);
// A ranking screen that records every board passed to selectBoard and still lets the base class
// act on it.
struct BoardLog : ovix_RankingScreen {
  using ref = BoardLog__ref;
  void handleEvent(jint id, const java_lang_Object__ref& source,
                   const java_lang_Object__ref& arg) override {
    // Table events are offered first, and only the ones the table declines go to the UIScreen
    // handler.
    if (!handleTableEvent(id, source, arg)) ovix_UIScreen::handleEvent(id, source, arg);
  }
  void selectBoard(jint boardId) override {
    boards.push_back(boardId);
    ovix_RankingScreen::selectBoard(boardId);
  }
  std::vector<jint> boards;
};

// Builds n rows named "p" with values counting down from 100. Row 1 is the player's own, and the
// last row has rank -1, a missing place, so entries(5) shows the places 1, 2, 3, 4 and 0.
ovix_RankingEntry__array__ref entries(int n) {
  auto rows = make<ovix_RankingEntry__array>(n);
  for (int i = 0; i < n; ++i) {
    rows->data[i] = make<ovix_RankingEntry>();
    rows->data[i]->name = jstr(u"p");
    rows->data[i]->rank = i == n - 1 ? -1 : i;
    rows->data[i]->value = 100 - i;
    rows->data[i]->own = i == 1;
  }
  return rows;
}

class RankingScreenTest : public ::testing::Test {
 protected:
  // The theme lives in statics shared by every test, so each test sets them here and TearDown
  // clears them. Default board 2 makes the tab for board 2 the selected one.
  void SetUp() override {
    ovix_UITheme::rankingFont = rankingFont;
    ovix_UITheme::messageFont = messageFont;
    ovix_UITheme::buttonFont = make<FakeFont>();
    ovix_UITheme::rankingOwnRowColor = static_cast<jint>(0xFFFFD000u);
    ovix_UITheme::rankingRowColor = -1;
    ovix_UITheme::rankingTitleColor = static_cast<jint>(0xFF00FF00u);
    ovix_UITheme::rankingTabColor = static_cast<jint>(0xFF808080u);
    ovix_UITheme::rankingDefaultBoard = 2;
  }
  void TearDown() override {
    ovix_UITheme::rankingFont = nullptr;
    ovix_UITheme::messageFont = nullptr;
    ovix_UITheme::buttonFont = nullptr;
    ovix_UITheme::rankingBoardIds = nullptr;
    ovix_UITheme::rankingBoardNames = nullptr;
    ovix_UITheme::rankingDefaultBoard = 0;
  }
  // Installs the board ids, each with the same placeholder name. Each test calls it before
  // shown().
  void boards(std::vector<jint> ids) {
    auto a = newIntArray(static_cast<jint>(ids.size()));
    auto names = newStringArray(static_cast<jint>(ids.size()));
    for (size_t i = 0; i < ids.size(); ++i) {
      a->data[i] = ids[i];
      names->data[i] = jstr(u"board");
    }
    ovix_UITheme::rankingBoardIds = a;
    ovix_UITheme::rankingBoardNames = names;
  }
  BoardLog__ref shown() {
    auto screen = make<BoardLog>();
    display.show(screen);
    return screen;
  }
  // The header's children: [title], [tabs container].
  static ovix_Container__ref header(const BoardLog__ref& screen) {
    return ref_cast<ovix_Container__ref>(screen->content->getChild(0));
  }

  FakeFont__ref rankingFont = make<FakeFont>();
  FakeFont__ref messageFont = make<FakeFont>();
  TestDisplay display;
  ScopedTheme theme{&display.log()};
};

TEST_F(RankingScreenTest, HeaderFontAndTabsByTheBoards) {
  struct Case {
    std::vector<jint> ids;
    bool rankingFontInHeader;
  };
  // With no boards or a single one, the header uses the message font; with three boards it uses
  // the ranking font.
  for (const Case& c : {Case{{}, false}, Case{{2}, false}, Case{{1, 2, 3}, true}}) {
    SCOPED_TRACE(c.ids.size());
    boards(c.ids);
    auto screen = shown();
    EXPECT_EQ(screen->tableStyle->headerFont.get(),
              c.rankingFontInHeader ? static_cast<ovix_Font*>(rankingFont.get())
                                    : static_cast<ovix_Font*>(messageFont.get()));
    EXPECT_EQ(screen->rowCount, 10);
    screen->setContent(entries(0));
    ovix_Container__ref h = header(screen);
    // The header's height is one line plus 28, whatever the board count.
    EXPECT_EQ(h->getHeight(), FakeFont::kLineHeight + 28);
    if (c.ids.empty()) {
      EXPECT_EQ(h->getChildCount(), 0) << "no title, no tabs";
      continue;
    }
    auto tabs = ref_cast<ovix_Container__ref>(h->getChild(0));
    ASSERT_EQ(tabs->getChildCount(), static_cast<jint>(c.ids.size()));
    for (jint i = 0; i < tabs->getChildCount(); ++i) {
      auto tab = ref_cast<ovix_Label__ref>(tabs->getChild(i));
      // A tab's id packs 1 in the low byte and the board id above it, so board 3 gives 1 | 3 << 8
      // = 769.
      EXPECT_EQ(tab->getId(), 1 | c.ids[i] << 8);
      const bool selected = c.ids[i] == 2;
      EXPECT_EQ(tab->color, selected ? ovix_UITheme::rankingTitleColor : ovix_UITheme::rankingTabColor);
      if (selected) {
        EXPECT_EQ(screen->getRoot()->getFocus().get(), tab.get()) << "focused";
      }
    }
  }
}

TEST_F(RankingScreenTest, RowsWithSeparatorsOwnColourAndMissingPlace) {
  boards({2});
  auto screen = shown();
  screen->setContent(entries(5));
  ASSERT_TRUE(screen->scrollView);
  ASSERT_EQ(screen->scrollView->getChildCount(), 10) << "five rows, five separators";
  std::vector<std::string> places;
  // The scroll view alternates rows and separators, so rows sit at even indices, and row 1, the
  // player's own, is child 2.
  for (jint i = 0; i < 10; i += 2) {
    auto row = ref_cast<ovix_Container__ref>(screen->scrollView->getChild(i));
    EXPECT_TRUE(isInstanceOf<ovix_Separator>(screen->scrollView->getChild(i + 1)));
    auto place = ref_cast<ovix_Label__ref>(row->getChild(0));
    places.push_back(javaStringToPlatformString(place->getText()));
    EXPECT_EQ(place->color, i == 2 ? ovix_UITheme::rankingOwnRowColor : ovix_UITheme::rankingRowColor);
  }
  // A place is the rank plus 1, so rank -1 shows as 0.
  EXPECT_EQ(places, (std::vector<std::string>{"1", "2", "3", "4", "0"}));
  // A new list replaces the table.
  screen->setContent(entries(0));
  EXPECT_EQ(screen->scrollView->getChildCount(), 0);
  EXPECT_EQ(screen->content->getChildCount(), 2);
}

// A name wider than its column shows only what fits it, a surrogate pair whole; the value
// beside it stays whole and clear of it.
TEST_F(RankingScreenTest, ANameWiderThanItsColumnIsCutThere) {
  boards({2});
  auto screen = shown();
  const std::u16string wide(300, u'm');  // 3000 pixels in the fake font
  const std::u16string pairs = [] {
    std::u16string s;
    for (int i = 0; i < 150; ++i) s += u"\U0001F600";
    return s;
  }();
  const std::u16string names[] = {u"ann", wide, pairs};
  auto rows = make<ovix_RankingEntry__array>(3);
  for (jint i = 0; i < 3; ++i) {
    rows->data[i] = make<ovix_RankingEntry>();
    rows->data[i]->name = jstr(names[i]);
    rows->data[i]->rank = i;
    // The value has seven digits, so its label must be exactly 7 advances wide.
    rows->data[i]->value = 1234567;
  }
  screen->setContent(rows);
  // Three display frames run before the labels and their text sprites are read.
  for (int i = 0; i < 3; ++i) display.frame();
  for (jint i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    auto row = ref_cast<ovix_Container__ref>(screen->scrollView->getChild(2 * i));
    auto cell = ref_cast<ovix_Container__ref>(row->getChild(1));
    auto name = ref_cast<ovix_Label__ref>(cell->getChild(0));
    auto value = ref_cast<ovix_Label__ref>(row->getChild(2));
    auto shown = ref_cast<FakeTextSprite__ref>(name->textSprite);
    ASSERT_TRUE(shown);
    EXPECT_LE(name->getX() + name->getWidth(), cell->getX() + cell->getWidth());
    EXPECT_LE(cell->getX() + cell->getWidth(), value->getX()) << "clear of the value";
    EXPECT_EQ(value->getWidth(), 7 * FakeFont::kAdvance) << "the value whole";
    EXPECT_EQ(names[i].substr(0, shown->text.size()), shown->text) << "the name's start";
    EXPECT_LE(static_cast<jint>(shown->text.size()) * FakeFont::kAdvance, cell->getWidth());
    if (i == 0) {
      EXPECT_EQ(shown->text, names[0]) << "a name that fits is whole";
    } else {
      // Two more UTF-16 units would overflow the cell, so the cut lands within one surrogate pair
      // of the longest text that fits.
      EXPECT_GT(static_cast<jint>(shown->text.size() + 2) * FakeFont::kAdvance, cell->getWidth())
          << "no more cut than needed";
      // The emoji name is 150 surrogate pairs, so an odd length would mean a pair was split.
      EXPECT_EQ(shown->text.size() % (i == 2 ? 2 : 1), 0u) << "a pair kept whole";
    }
  }
}

TEST_F(RankingScreenTest, NoMoreRowsThanTheScreenAskedFor) {
  boards({2});
  struct Case {
    jint asked, given, shown;
  };
  // Asked for none, a screen gets the service's default of 10.
  for (const Case& c : {Case{10, 2000, 10}, Case{3, 5, 3}, Case{3, 2, 2}, Case{0, 40, 10}}) {
    SCOPED_TRACE(testing::Message() << c.asked << " asked, " << c.given << " given");
    auto screen = shown();
    screen->rowCount = c.asked;
    screen->setContent(entries(c.given));
    EXPECT_EQ(screen->scrollView->getChildCount(), 2 * c.shown) << "rows and their separators";
  }
}

TEST_F(RankingScreenTest, ATabPressBecomesSelectBoardAndTheCurrentBoardClicksNot) {
  boards({1, 2});
  auto screen = shown();
  screen->setContent(entries(1));
  auto tabs = ref_cast<ovix_Container__ref>(header(screen)->getChild(0));
  // This take empties the display's log, so the later takes see only what the tab presses produce.
  display.take();
  // Pressing the current board still reaches selectBoard but makes no click.
  tabs->getChild(1)->fireEvent(0, nullptr);  // board 2, the current one
  EXPECT_EQ(screen->boards, std::vector<jint>{2});
  EXPECT_TRUE(display.take().empty());
  tabs->getChild(0)->fireEvent(0, nullptr);
  EXPECT_EQ(screen->boards, (std::vector<jint>{2, 1}));
  EXPECT_EQ(screen->board, 1);
  EXPECT_EQ(display.take(), CallLog{"click"});
}

TEST_F(RankingScreenTest, StickAndPanScrollTheRows) {
  boards({2});
  auto screen = shown();
  screen->setContent(entries(40));
  // A 20-pixel row font and a stick half down: a fling of -((16384 x 20 x 2) >> 16).
  auto state = newIntArray(6);
  // Slot 1 carries the stick's vertical axis, and 16384 is half of full deflection. The expected
  // fling of -10 pixels is stored shifted left by 15, and pushing the stick up gives the mirror,
  // +10.
  state->data[1] = 16384;
  screen->controllerInput(0, state, 0);
  EXPECT_EQ(screen->scrollView->velocity, -10 << 15);
  state->data[1] = -16384;
  screen->controllerInput(0, state, 0);
  EXPECT_EQ(screen->scrollView->velocity, 10 << 15);
  // A pan glides by its vertical distance; a still stick leaves the glide alone.
  screen->onPan(0, -30);
  // A pan of -30 sets the glide to +30, with the sign flipped as for the stick.
  EXPECT_EQ(screen->scrollView->velocity, 30 << 15);
  state->data[1] = 0;
  screen->controllerInput(0, state, 0);
  EXPECT_EQ(screen->scrollView->velocity, 30 << 15);
}

}  // namespace
}  // namespace ovix_test
