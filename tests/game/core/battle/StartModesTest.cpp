// The battle's entry points on the demo's game data: what each fills into the two side
// records (names, looks, levels, skill levels, money, who plays each side, unlock
// masks from the front-end's slots) and the mode and level it starts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Loadable.h"
#include "game/core/Hooks.h"
#include "game/core/Strings.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/Player.h"
#include "runtime/String.h"
#include "tests/game/core/battle/BattleFixture.h"

namespace ovix_test {
namespace {

// Null maps to "(null)", so a missing name or picture fails against an expected "" and shows in
// the failure message.
std::string str(const java_lang_String__ref& s) {
  return s ? utf8(std::u16string(s->view())) : "(null)";
}

// Builds a game string from UTF-16 text by copying each code unit into a new char array.
java_lang_String__ref text(std::u16string_view v) {
  auto chars = newCharArray(static_cast<jint>(v.size()));
  for (size_t i = 0; i < v.size(); ++i) chars->data[i] = v[i];
  return make<java_lang_String>(chars, 0, chars->length);
}

// Widens the byte skill levels to ints, so whole records can be compared and printed as vectors.
std::vector<int> levelsOf(const game_Player& p) {
  return std::vector<int>(p.skillLevels->data, p.skillLevels->data + p.skillLevels->length);
}

// What one side record holds after an entry point.
struct Side {
  std::string name;
  std::string picture;
  jint selectedItem;
  jint avatar;
  jint unlockMask;
  jint level;
  std::vector<int> skills;
  jint money;
  bool computer;
  bool remote;
};

// Also checks that the record's side field matches its slot. The trace labels every failure with
// the side index.
void expectSide(const game_Player& p, const Side& want, jint index) {
  SCOPED_TRACE("side " + std::to_string(index));
  EXPECT_EQ(p.side, index);
  EXPECT_EQ(str(p.name), want.name);
  EXPECT_EQ(str(p.picture), want.picture);
  EXPECT_EQ(p.selectedItem, want.selectedItem);
  EXPECT_EQ(p.avatar, want.avatar);
  EXPECT_EQ(p.unlockMask, want.unlockMask);
  EXPECT_EQ(p.level, want.level);
  EXPECT_EQ(levelsOf(p), want.skills);
  EXPECT_EQ(p.money, want.money);
  EXPECT_EQ(p.computer, want.computer);
  EXPECT_EQ(p.remote, want.remote);
}

// The hook lambdas capture nothing and read these values, so a test can change the masks after
// SetUp has run.
jint g_campaignMask = 0;
jint g_versusMask = 0;

class StartModesTest : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The campaign mask 0x18 and the versus mask 0x60 share no bits and together make the 0x78
    // that quick battles are expected to give both sides.
    g_campaignMask = 0x18;
    g_versusMask = 0x60;
    game_Hooks::installed.campaignUnlockMask = [] { return g_campaignMask; };
    game_Hooks::installed.versusUnlockMask = [] { return g_versusMask; };
  }

  // Both side records as an earlier battle may leave them.
  void dirtySides() {
    for (jint s = 0; s < 2; ++s) {
      game_Player& p = *battle->sides->data[s];
      p.name = text(u"old");
      p.picture = text(u"old picture");
      p.selectedItem = 2;
      p.avatar = 1;
      p.unlockMask = 0x55;
      p.level = 9;
      for (jint i = 0; i < p.skillLevels->length; ++i) p.skillLevels->data[i] = 3;
      p.money = 77;
      p.computer = p.remote = true;
    }
  }

  // The records come with a picture and are marked as both computer and remote, so the campaign
  // case shows which of those startCampaignBattle keeps or resets.
  static game_Player__ref record(std::u16string_view name, jint level, jint money, jint look,
                                 jint mask, std::vector<int> skills) {
    auto p = make<game_Player>();
    p->name = text(name);
    p->picture = text(u"pic");
    p->level = level;
    p->money = money;
    p->selectedItem = look;
    p->avatar = 1;
    p->unlockMask = mask;
    // Only the given levels are written, so the list must be no longer than the record's
    // skillLevels array.
    for (size_t i = 0; i < skills.size(); ++i) p->skillLevels->data[i] = static_cast<jbyte>(skills[i]);
    p->computer = p->remote = true;
    return p;
  }
};

// Quick battles use mode 1 and the level index passed in, and give both sides the combined mask.
// Campaign battles use mode 2 and copy the records, with side 1 played by the computer and neither
// side remote. The tutorial uses mode 3 and level index 0, with side 0 at level 5 and side 1 at
// level 0.
TEST_F(StartModesTest, EachEntryPointFillsTheSidesAndStartsItsMode) {
  const std::string name0 = str(strings::localSideName0);
  const std::string name1 = str(strings::localSideName1);
  const std::vector<int> none(10, 0);
  const std::vector<int> skills0 = {1, 2, 0, 0, 4, 0, 0, 0, 0, 9};
  const std::vector<int> skills1 = {0, 0, 3, 0, 0, 0, 0, 0, 5, 0};
  const struct {
    const char* what;
    std::function<bool(game_BattleScreen&)> entry;
    jint mode;
    jint levelIndex;
    Side side0;
    Side side1;
  } cases[] = {
      {"quick battle against the computer",
       [](game_BattleScreen& b) { return b.startQuickBattle(1, 4, true); }, 1, 1,
       {name0, "", 0, 0, 0x78, 4, none, 77, false, false},
       {name1, "", 0, 0, 0x78, 4, none, 77, true, false}},
      {"quick battle of two people",
       [](game_BattleScreen& b) { return b.startQuickBattle(0, 0, false); }, 1, 0,
       {name0, "", 0, 0, 0x78, 0, none, 77, false, false},
       {name1, "", 0, 0, 0x78, 0, none, 77, false, false}},
      {"campaign battle",
       [&](game_BattleScreen& b) {
         return b.startCampaignBattle(1, record(u"Ann", 3, 10, 1, 0x08, skills0),
                                      record(u"Foe", 7, 250, 2, 0x30, skills1));
       },
       2, 1,
       {"Ann", "pic", 1, 1, 0x08, 3, skills0, 10, false, false},
       {"Foe", "pic", 2, 1, 0x30, 7, skills1, 250, true, false}},
      {"tutorial: the masks stay as they were",
       [](game_BattleScreen& b) { return b.startTutorialBattle(); }, 3, 0,
       {name0, "", 0, 0, 0x55, 5, none, 77, false, false},
       {name1, "", 0, 0, 0x55, 0, none, 77, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from dirty records, so what one case filled in cannot make the next one
    // pass.
    dirtySides();
    ASSERT_TRUE(c.entry(*battle));
    EXPECT_EQ(battle->mode, c.mode);
    // Compares by identity: the battle must hold the very level object stored in the static table
    // at that index.
    EXPECT_EQ(battle->level.get(), game_BattleScreen::levels->data[c.levelIndex].get());
    EXPECT_FALSE(battle->networked);
    EXPECT_FALSE(battle->peer);
    expectSide(*battle->side0, c.side0, 0);
    expectSide(*battle->side1, c.side1, 1);
  }
}

// With both front-end hooks cleared, a quick battle gives both sides a mask of 0, even though they
// started with 0x7F.
TEST_F(StartModesTest, WithoutAFrontEndQuickBattlesUnlockNothing) {
  game_Hooks::installed.campaignUnlockMask = nullptr;
  game_Hooks::installed.versusUnlockMask = nullptr;
  battle->side0->unlockMask = battle->side1->unlockMask = 0x7F;
  ASSERT_TRUE(battle->startQuickBattle(0, 2, true));
  EXPECT_EQ(battle->side0->unlockMask, 0);
  EXPECT_EQ(battle->side1->unlockMask, 0);
}

TEST_F(StartModesTest, SkillPointsAreSpreadFromTheBattleGeneratorAlikeForTheSameSeed) {
  const auto spread = [&](jlong seed, jint points) {
    // The seed is stored before each setupSides call, so two calls with the same seed draw the
    // same sequence.
    game_BattleScreen::randomSeed = seed;
    battle->setupSides(2, points);
    return std::vector<std::vector<int>>{levelsOf(*battle->side0), levelsOf(*battle->side1)};
  };
  const auto total = [](const std::vector<int>& v) {
    int t = 0;
    for (int x : v) t += x;
    return t;
  };
  // Each side's levels sum to the points given: 12 here, and all zeros when given 0.
  const auto a = spread(1234, 12);
  EXPECT_EQ(total(a[0]), 12);
  EXPECT_EQ(total(a[1]), 12);
  EXPECT_EQ(spread(1234, 12), a) << "the same seed spreads alike";
  EXPECT_EQ(spread(99, 0), (std::vector<std::vector<int>>{std::vector<int>(10, 0),
                                                          std::vector<int>(10, 0)}));
}

// copySide copies as many levels as the shorter array holds, and sets the destination's level to
// the value passed in, here 6.
TEST_F(StartModesTest, ACopyTakesOnlyTheLevelsBothRecordsHold) {
  auto from = record(u"Long", 1, 5, 0, 0, {});
  from->skillLevels = make<byte__array>(14);
  for (jint i = 0; i < 14; ++i) from->skillLevels->data[i] = static_cast<jbyte>(i + 1);
  auto to = make<game_Player>();
  game_BattleScreen::copySide(to, from, 6);
  EXPECT_EQ(levelsOf(*to), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(to->level, 6);
  from->skillLevels = make<byte__array>(3);
  from->skillLevels->data[0] = 9;
  // A 3-long source overwrites only the first three entries (9, 0, 0), and entries 4 to 10 keep
  // the earlier copy.
  game_BattleScreen::copySide(to, from, 6);
  EXPECT_EQ(levelsOf(*to), (std::vector<int>{9, 0, 0, 4, 5, 6, 7, 8, 9, 10}))
      << "a shorter record leaves the rest as it was";
}

// Index n is one past the end of the level table and -1 is below it. Both are refused, and the
// mode keeps the 0 set here as a marker.
TEST_F(StartModesTest, ARefusedLevelIndexLeavesTheBattleUnstarted) {
  const jint n = game_BattleScreen::levels->length;
  battle->mode = 0;
  EXPECT_FALSE(battle->startQuickBattle(n, 0, true));
  EXPECT_FALSE(battle->startQuickBattle(-1, 0, true));
  EXPECT_FALSE(battle->startCampaignBattle(n, record(u"a", 0, 0, 0, 0, {}),
                                           record(u"b", 0, 0, 0, 0, {})));
  EXPECT_EQ(battle->mode, 0);
}

}  // namespace
}  // namespace ovix_test
