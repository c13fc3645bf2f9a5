// The battle's panels over recording images and fixed-advance fonts: card lines with and
// without numbers, the info panel's height, place and closing line, the end banner's dim
// and its line, the hit-point bars and the player's mark against a peer, the opening
// banner, the turn timer's blinking, and where the HUD puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/StringBuilder.h"
#include "game/core/Strings.h"
#include "game/core/Util.h"
#include "game/core/battle/BattleEndBanner.h"
#include "game/core/battle/InfoLinesPanel.h"
#include "game/core/battle/RewardLine.h"
#include "game/core/battle/Unit.h"
#include "game/core/data/Player.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

java_lang_String__ref jtext(std::u16string_view v) {
  auto chars = newCharArray(static_cast<jint>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) chars->data[i] = v[i];
  return make<java_lang_String>(chars, 0, chars->length);
}

class BattlePanelsTest : public BattleTest {
 public:
  // Where a drawable was drawn.
  struct Placed {
    std::string name;
    float x, y;
    bool operator==(const Placed&) const = default;
  };

 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The line's band, its number frames and rank icons, the panel, bars, icon, banners.
    recordImage(12, 480, 40);
    recordImage(13, 20, 20);
    recordImage(14, 20, 20);
    for (jint r = 0; r < 4; ++r) recordImage(15 + r, 24, 24);
    recordImage(19, 20, 20);
    recordImage(24, 520, 256);
    recordImage(8, 220, 30);
    recordImage(9, 208, 18);
    recordImage(10, 220, 30);
    recordImage(11, 208, 18);
    recordImage(48, 56, 56);
    recordImage(64, 320, 120);
    recordImage(65, 300, 100);
  }

  // Where each drawable was drawn since the recorder was cleared.
  std::vector<Placed> placed() const {
    std::vector<Placed> out;
    for (const DrawCall& c : draws->calls) {
      if (c.kind == DrawCall::kDrawable) out.push_back({c.what, c.x, c.y});
    }
    return out;
  }
};

std::ostream& operator<<(std::ostream& o, const BattlePanelsTest::Placed& p) {
  return o << p.name << " at " << p.x << ", " << p.y;
}

TEST_F(BattlePanelsTest, ACardLineShowsOnlyTheNumbersItHas) {
  auto line = make<game_RewardLine>();
  line->init();
  const struct {
    const char* what;
    jint tier, rank, count, multiplier, amount;
    std::vector<std::string> drawn;
  } cases[] = {
      {"no numbers", 1, -1, 0, 0, 0, {"image 12", "Knight", "Strong"}},
      {"multiplier 1", 0, 2, 5, 1, 12,
       {"image 12", "image 17", "Knight", "5", "image 19", "12", "image 14", "Strong"}},
      {"multiplier 3", 2, 0, 0, 3, 12, {"image 12", "image 15", "Knight", "3x12", "image 14", "Strong"}},
      {"an item's line", 3, -1, 7, 0, 0, {"image 12", "Knight", "7", "image 19", "Strong"}},
      {"an item's value", 3, -1, 0, 0, 4, {"image 12", "Knight", "4", "image 13", "Strong"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    line->set(c.tier, jtext(u"Knight"), jtext(u"Strong"), c.rank, c.count, c.multiplier, c.amount);
    draws->clear();
    line->paintLine(100, 50);
    EXPECT_EQ(drawnNames(), c.drawn);
    EXPECT_EQ(line->getHeight(), 40 + 20 + 8);
  }
  // Where the last but one case drew: the name after the rank icon, the numbers at 350
  // and 410 with their frames right-aligned before them, the description below the band.
  line->set(0, jtext(u"Knight"), jtext(u"Strong"), 1, 5, 2, 12);
  draws->clear();
  line->paintLine(100, 50);
  EXPECT_EQ(placed(), (std::vector<Placed>{{"image 12", 100, 50},
                                           {"image 16", 108, 60},
                                           {"Knight", 100 + 24 + 12, 60},
                                           {"5", 450, 60},
                                           {"image 19", 430, 59},
                                           {"2x12", 510, 60},
                                           {"image 14", 490, 59},
                                           {"Strong", 108, 98}}));
  // Colours by tier: the name and the description.
  EXPECT_EQ(static_cast<uint32_t>(line->nameSprite->color), 0xFFFF0042u);
  EXPECT_EQ(static_cast<uint32_t>(line->descriptionSprite->color), 0xFFFF5050u);
}

TEST_F(BattlePanelsTest, ThePanelIsAtLeastAsTallAsItsFrameAndGrowsDownward) {
  auto panel = make<game_InfoLinesPanel>(5);
  panel->itemAt(0)->set(1, jtext(u"Archer"), jtext(u"Shoots"), 0, 3, 1, 4);
  panel->setCount(1);
  EXPECT_EQ(panel->height, 256) << "one short line: the frame's height";
  EXPECT_EQ(panel->cardTop(), (600 - 256) / 2) << "the frame centred";
  for (jint i = 0; i < 3; ++i) {
    panel->itemAt(i)->set(1, jtext(u"Archer"), jtext(u"One\nTwo\nThree"), -1, 0, 0, 0);
  }
  panel->setCount(3);
  const jint lineHeight = 40 + 60 + 8;
  EXPECT_EQ(panel->height, 3 * (lineHeight + 16) + 24);
  draws->clear();
  panel->paint();
  const auto p = placed();
  ASSERT_EQ(p.size(), 1u + 3 * 3 + 1);
  // Raised from the middle, (600 - 256) / 2, so that the line under it that says how to
  // close it stays on the screen: 12 pixels below the card and 12 above the screen's edge
  // (fixed-advance text: 10 pixels a character).
  ASSERT_TRUE(panel->closingLine);
  const std::string hint = "Click or press Return to continue";
  const jint top = 600 - 12 - panel->closingLine->getHeight() - 12 - panel->height;
  EXPECT_EQ(p[0].name, "image 24");
  EXPECT_EQ(p[0].x, (1024 - 520) / 2);
  EXPECT_EQ(p[0].y, top);
  for (jint i = 0; i < 3; ++i) {
    EXPECT_EQ(p[1 + 3 * i].name, "image 12");
    EXPECT_EQ(p[1 + 3 * i].x, (1024 - 480) / 2);
    EXPECT_EQ(p[1 + 3 * i].y, top + 8 + i * (lineHeight + 16));
  }
  EXPECT_EQ(p[10], (Placed{hint, 512 - 10.0f * static_cast<float>(hint.size()) / 2,
                           static_cast<float>(top + panel->height + 12)}));
  // And above a floor, the battle's item row.
  panel->floor = 500;
  EXPECT_EQ(panel->cardTop(), 500 - 12 - panel->closingLine->getHeight() - 12 - panel->height);
  panel->floor = 0;
  // Counts beyond the lines and below 0 are held to them; none shows nothing.
  panel->setCount(9);
  EXPECT_EQ(panel->count, 5);
  panel->setCount(-1);
  EXPECT_FALSE(panel->hasItems());
  draws->clear();
  panel->paint();
  EXPECT_TRUE(draws->calls.empty());
  EXPECT_FALSE(panel->itemAt(5));
}

TEST_F(BattlePanelsTest, TheEndBannerDimsToItsAlphaInTwentyFrames) {
  auto banner = make<game_BattleEndBanner>();
  EXPECT_FALSE(banner->visible);
  EXPECT_FALSE(banner->shownText);
  banner->show(0, jtext(u"Victory!"));
  EXPECT_TRUE(banner->visible);
  EXPECT_EQ(javaStringToPlatformString(banner->shownText), "Victory!");
  EXPECT_EQ(banner->dimAlpha(), 0);
  std::vector<jint> alphas;
  const std::string hint = "Click or press Return to continue";
  for (int i = 0; i < 25; ++i) {
    draws->clear();
    banner->paint();
    const auto fills = draws->ofKind(DrawCall::kFill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colour & 0x00FFFFFF, 0) << "black";
    EXPECT_EQ(fills[0].w, 1024.0f);
    alphas.push_back(static_cast<jint>(static_cast<uint32_t>(fills[0].colour) >> 24));
    // The line that says how to go on waits for the whole dim, under which it reads.
    const auto names = drawnNames();
    EXPECT_EQ(std::find(names.begin(), names.end(), hint) != names.end(), i + 1 >= 20) << i;
  }
  for (int i = 0; i < 25; ++i) EXPECT_EQ(alphas[i], 153 * std::min(i + 1, 20) / 20) << i;
  // The won picture in the middle of the screen, the text in the middle of it, and the
  // line 12 pixels below the picture (fixed-advance text: 10 pixels a character).
  const float hintWidth = 10.0f * static_cast<float>(hint.size());
  EXPECT_EQ(placed(), (std::vector<Placed>{{"image 65", 512 - 150, 300 - 50},
                                           {"Victory!", 512 - 40, 300 - 10},
                                           {hint, 512 - hintWidth / 2, 300 + 50 + 12}}));
  banner->show(1, jtext(u"Defeat"));
  EXPECT_EQ(banner->frameCount, 0);
  draws->clear();
  banner->paint();
  EXPECT_EQ(drawnNames(), (std::vector<std::string>{"image 64", "Defeat"}));
  EXPECT_EQ(javaStringToPlatformString(banner->shownText), "Defeat");
}

TEST_F(BattlePanelsTest, TheBarFillsItsShareAndNoMore) {
  // 40,000 of 50,000 hit points: a product of 32 bits would wrap to a negative ratio.
  EXPECT_EQ(game_BattleScreen::hitPointRatio(40000, 50000), 52428);
  EXPECT_EQ(game_BattleScreen::hitPointRatio(7, 0), 0);
  EXPECT_EQ(game_BattleScreen::hitPointRatio(50, 50), 0x10000);
  const struct {
    jint fraction;
    jint filled;  // pixels of the 208-pixel fill; 0: none drawn
  } cases[] = {{52428, 166}, {0x10000, 208}, {0x30000, 208}, {-1, 0},
               {0, 0},       {100, 0},       {316, 1},       {0x8000, 104}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    draws->clear();
    game_BattleScreen::drawBar(10, 11, c.fraction, 100, 500);
    std::vector<std::string> expected{"image 10"};
    if (c.filled > 0) expected.push_back("image 11");
    EXPECT_EQ(drawnNames(), expected);
    const auto clips = draws->ofKind(DrawCall::kClip);
    if (c.filled == 0) {
      EXPECT_TRUE(clips.empty());
      continue;
    }
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0].x, 106.0f);
    EXPECT_EQ(clips[0].y, 506.0f);
    EXPECT_EQ(clips[0].w, static_cast<float>(c.filled));
    EXPECT_EQ(clips[0].h, 18.0f);
  }
}

TEST_F(BattlePanelsTest, HudTextsAreLaidOutAgainOnlyWhenTheirNumbersChange) {
  startBattle(1);
  auto hp = ref_cast<FakeTextSprite__ref>(battle->hp0Text);
  jint shown = -1;
  battle->showHitPoints(shown, battle->hp0Text, 40000, 50000);
  EXPECT_EQ(shown, 52428);
  EXPECT_EQ(textOf(battle->hp0Text), "40000/50000");
  const int layouts = hp->layouts;
  battle->showHitPoints(shown, battle->hp0Text, 40000, 50000);
  EXPECT_EQ(hp->layouts, layouts);
  battle->showHitPoints(shown, battle->hp0Text, 39999, 50000);
  EXPECT_EQ(textOf(battle->hp0Text), "39999/50000");
  EXPECT_EQ(hp->layouts, layouts + 1);

  auto points = ref_cast<FakeTextSprite__ref>(battle->pointsText);
  EXPECT_EQ(textOf(battle->pointsText), "1");
  const int pointLayouts = points->layouts;
  battle->update();
  EXPECT_EQ(points->layouts, pointLayouts);
  battle->side0->itemPoints = 4;
  battle->update();
  EXPECT_EQ(textOf(battle->pointsText), "4");
  EXPECT_EQ(static_cast<uint32_t>(battle->pointsText->color), 0xFF00FF96u);
  EXPECT_EQ(static_cast<uint32_t>(battle->hp1Text->color), 0xFF000000u);
}

TEST_F(BattlePanelsTest, EachLeadersBarAndNumbersFollowItsHitPoints) {
  startBattle(1);
  ASSERT_TRUE(battle->leader0);
  ASSERT_TRUE(battle->leader1);
  battle->update();
  const jint max0 = battle->leader0->maxHp();
  ASSERT_GT(max0, 0);
  EXPECT_EQ(battle->hp0Shown, game_BattleScreen::hitPointRatio(battle->leader0->hp, max0));
  EXPECT_EQ(battle->hp1Shown, game_BattleScreen::hitPointRatio(battle->leader1->hp,
                                                               battle->leader1->maxHp()));
  battle->leader0->hp = max0 / 2;
  battle->update();
  EXPECT_EQ(battle->hp0Shown, game_BattleScreen::hitPointRatio(max0 / 2, max0));
  EXPECT_EQ(textOf(battle->hp0Text), std::to_string(max0 / 2) + "/" + std::to_string(max0));
}

// Against a peer the opening says which side the player of this device plays (both
// devices draw side 0 on the left); versus battles name both sides above it.
TEST_F(BattlePanelsTest, TheOpeningBannerShowsTheNamesAndThePlayersSideForEightyFrames) {
  const struct {
    const char* what;
    jint mode;
    jint remote;  // the side the peer plays; -1 none
    const char* text;
  } cases[] = {
      {"versus on side 0", game_BattleScreen::kVersusBattle, 1, "Ann against Bo\nYou play on the left"},
      {"versus on side 1", game_BattleScreen::kVersusBattle, 0, "Ann against Bo\nYou play on the right"},
      {"custom battle on side 1", game_BattleScreen::kQuickBattle, 0, "You play on the right"},
      {"versus without a peer", game_BattleScreen::kVersusBattle, -1, "Ann against Bo"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->side0->name = jtext(u"Ann");
    battle->side1->name = jtext(u"Bo");
    battle->side0->remote = c.remote == 0;
    battle->side1->remote = c.remote == 1;
    startBattle(c.mode);
    battle->infoLines->setCount(0);
    battle->showOpeningBanner();
    EXPECT_EQ(textOf(battle->bannerText), c.text);
    for (int frame = 1; frame <= 81; ++frame) {
      battle->update();
      draws->clear();
      battle->paint();
      const auto names = drawnNames();
      const bool shown = std::find(names.begin(), names.end(), c.text) != names.end();
      EXPECT_EQ(shown, frame < 80) << frame;
    }
  }
}

// The first turn opens with the banner in every battle against a peer, and in no battle
// without one.
TEST_F(BattlePanelsTest, OnlyABattleAgainstAPeerOpensWithTheBanner) {
  const struct {
    const char* what;
    jint mode;
    jint remote;
    bool opens;
  } cases[] = {
      {"custom battle against a peer", game_BattleScreen::kQuickBattle, 1, true},
      {"versus", game_BattleScreen::kVersusBattle, 0, true},
      {"quick battle", game_BattleScreen::kQuickBattle, -1, false},
      {"campaign battle", game_BattleScreen::kCampaignBattle, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->side0->remote = c.remote == 0;
    battle->side1->remote = c.remote == 1;
    battle->side0->computer = battle->side1->computer = false;
    startBattle(c.mode);
    ASSERT_GE(framesUntil([&] { return battle->state != game_BattleScreen::kSlidingIn; }, 300), 0);
    EXPECT_EQ(battle->bannerUntil > 0, c.opens);
  }
}

// Against a peer "You" stands above the bar of the side played on this device; in a
// battle without one nothing is marked.
TEST_F(BattlePanelsTest, AgainstAPeerYouStandsAboveTheBarOfTheSidePlayedHere) {
  const jint y = 600 - 30 - 10;
  const struct {
    const char* what;
    jint remote;
    std::vector<Placed> label;
  } cases[] = {
      {"played on side 0", 1, {{"You", 512 - 220 - 145 + 110 - 15, static_cast<float>(y - 4 - 20)}}},
      {"played on side 1", 0, {{"You", 512 + 145 + 110 - 15, static_cast<float>(y - 4 - 20)}}},
      {"no peer", -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    battle->side0->remote = c.remote == 0;
    battle->side1->remote = c.remote == 1;
    startBattle(game_BattleScreen::kQuickBattle);
    draws->clear();
    battle->paintHud();
    std::vector<Placed> label;
    for (const Placed& p : placed()) {
      if (p.name == "You") label.push_back(p);
    }
    EXPECT_EQ(label, c.label);
  }
}

TEST_F(BattlePanelsTest, TheTimerBlinksInItsLastFramesAndHidesWhenNegative) {
  startBattle(4);
  // Whole seconds, rounded so that a wait of 900 frames shows 30 down to 1.
  const struct {
    jint timer;
    const char* shown;
  } ticks[] = {{900, "30"}, {871, "29"}, {870, "29"}, {32, "2"}, {31, "1"}, {2, "1"}};
  for (const auto& t : ticks) {
    battle->turnTimer = t.timer;
    EXPECT_FALSE(battle->tickTurnTimer()) << t.timer;
    EXPECT_EQ(battle->turnTimer, t.timer - 1);
    EXPECT_EQ(textOf(battle->timerText), t.shown) << t.timer;
  }
  battle->turnTimer = 1;
  EXPECT_TRUE(battle->tickTurnTimer()) << "below 2 the turn runs out";
  EXPECT_EQ(battle->turnTimer, 0);
  EXPECT_EQ(textOf(battle->timerText), "1") << "the display stays";

  ASSERT_TRUE(battle->timerIcon) << "animation 179";
  const jint iconHeight = battle->timerIconHeight;
  EXPECT_GT(iconHeight, 0);
  const struct {
    jint timer;
    bool icon, text;
  } cases[] = {{900, true, true},  {150, true, true},  {149, true, false}, {144, true, false},
               {143, true, true},  {135, true, false}, {8, true, true},    {0, true, false},
               {-1, false, false}, {-151, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timer);
    battle->turnTimer = c.timer;
    draws->clear();
    const size_t mark = gl.mark();
    battle->drawTurnTimer(512, 400);
    EXPECT_EQ(gl.countSince(mark, GLCall::DrawElements), c.icon ? 1u : 0u);
    const auto p = placed();
    ASSERT_EQ(p.size(), c.text ? 1u : 0u);
    if (c.text) {
      EXPECT_EQ(p[0].x, 512.0f + static_cast<float>(battle->timerIconWidth));
      EXPECT_EQ(p[0].y, 400.0f - static_cast<float>(iconHeight) + 2 - 10) << "vertically centred";
    }
  }
}

TEST_F(BattlePanelsTest, TheHudStandsAtTheBottomWithinTheInset) {
  bottomInset = 10;
  startBattle(1);
  battle->timerShown = true;
  battle->turnTimer = 500;
  battle->tickTurnTimer();
  draws->clear();
  battle->paintHud();
  std::vector<Placed> p = placed();
  // Slots draw through the bank (not recorded): the item points centred on slot 2, the
  // bars 145 pixels either side of the centre, the menu icon in the corner, the timer.
  const jint y = 600 - 30 - 10 - 10;
  // Both leaders stand at full health: each bar is full (the fill centred in its frame)
  // and its numbers are centred on it (fixed-advance text: 7 characters of 10 x 20).
  const std::string full = std::to_string(battle->leader0->maxHp()) + "/" +
                           std::to_string(battle->leader0->maxHp());
  ASSERT_EQ(full.size(), 7u);
  ASSERT_EQ(battle->leader1->hp, battle->leader0->maxHp());
  EXPECT_EQ(p, (std::vector<Placed>{{"1", 512 - 5, 600 - 10 - 33 - 10},
                                    {"image 10", 512 - 220 - 145, static_cast<float>(y)},
                                    {"image 11", 512 - 220 - 145 + 6, static_cast<float>(y + 6)},
                                    {full, 512 - 220 - 145 + 110 - 35, static_cast<float>(y + 5)},
                                    {"image 8", 512 + 145, static_cast<float>(y)},
                                    {"image 9", 512 + 145 + 6, static_cast<float>(y + 6)},
                                    {full, 512 + 145 + 110 - 35, static_cast<float>(y + 5)},
                                    {"image 48", 16, 584 - 56},
                                    {"17", 512.0f + battle->timerIconWidth,
                                     static_cast<float>(y - 10 - battle->timerIconHeight + 2 - 10)}}));
  // An empty bar draws its frame alone.
  battle->hp0Shown = 0;
  battle->hp1Shown = 0x8000;
  draws->clear();
  battle->paintHud();
  const auto names = drawnNames();
  EXPECT_NE(std::find(names.begin(), names.end(), "image 9"), names.end());
  EXPECT_EQ(std::find(names.begin(), names.end(), "image 11"), names.end());
}

}  // namespace
}  // namespace ovix_test
