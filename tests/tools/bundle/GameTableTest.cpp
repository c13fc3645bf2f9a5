// The game data's layout and validator: the demo's table passes, and each kind of
// broken content fails naming its entry; fixed entries are never handed out as free
// ones, and the fillers of classes still to come are listed by topic.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <variant>
#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Natives.h"
#include "tests/support/BuildPaths.h"
#include "tools/bundle/GameTable.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundle {
namespace {

// The demo bundle's name table, as the build wrote it.
std::vector<std::string> demoNames() {
  // The engine's loader reads from the configured resources folder. It is pointed at the build's
  // bundle directory for this one load, then cleared so the setting is left empty for whatever
  // runs next.
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  ovix_platform::filesConfig().resourcesFolder.clear();
  std::vector<std::string> names;
  // Each name-table entry is converted to a platform string in order, so an index into the
  // returned vector is the same index the records use to name files.
  for (jint i = 0; i < ovix_DataFile::names->length; ++i) {
    names.push_back(javaStringToPlatformString(ovix_DataFile::names->data[i]));
  }
  return names;
}

// What the demo's records may name: its files, animations and atlas images.
GameTableLimits demoLimits(const std::vector<std::string>& names) {
  // The limits are derived from the same names as the table, so the table and its limits describe
  // one bundle.
  return ovix_bundlegen::demoGameTableLimits(names);
}

// std::get throws std::bad_variant_access when the entry holds another class. A case that gives a
// wrong entry number therefore fails loudly instead of editing some other record.
template <class T>
T& recordAt(GameTable& table, int entry) {
  return std::get<T>(table.at(entry).record);
}

// The first record of a class that passes the test.
template <class T>
T& firstRecord(GameTable& table, const std::function<bool(const T&)>& test = nullptr) {
  // Entries are scanned from 0 up, and a reference into the table itself is returned, so the
  // caller's edit changes that table. With no predicate, the first record of the class is the one
  // returned.
  for (int e = 0; e < table.size(); ++e) {
    if (auto* r = std::get_if<T>(&table.at(e).record); r && (!test || test(*r))) return *r;
  }
  // An absent record throws, so a case can never quietly spoil nothing.
  throw std::logic_error("no such record");
}

// The entry of the first record of a class that passes the test.
template <class T>
int firstEntry(const GameTable& table, const std::function<bool(const T&)>& test = nullptr) {
  // This is the same scan as firstRecord, but it returns the entry number, for cases that must
  // point another record at that entry.
  for (int e = 0; e < table.size(); ++e) {
    if (auto* r = std::get_if<T>(&table.at(e).record); r && (!test || test(*r))) return e;
  }
  throw std::logic_error("no such record");
}

// This picks an And node, the logic condition that the child, circle and depth cases edit.
bool isAnd(const LogicConditionRecord& c) { return c.code == kAndTypeId; }

// Each case spoils a copy of the demo table in one way. It then expects the validator's message to
// contain the case's text, which names the entry and its role where the entry is known.
TEST(GameTableTest, TheDemoTablePassesAndEachBrokenContentFailsNamingItsEntry) {
  const std::vector<std::string> names = demoNames();
  const GameTable demo = ovix_bundlegen::demoGameTable(names);
  // This is asserted rather than expected: every case below starts from this table, so if the
  // table already failed, its spoils would prove nothing.
  ASSERT_EQ(validateGameTable(demo, demoLimits(names)), "");

  // This is the first empty name-table entry. If there is none, names.size() is returned instead;
  // being one past the end, it also names no file.
  const int hole = [&] {  // a name-table entry that names no file
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i].empty()) return static_cast<int>(i);
    }
    return static_cast<int>(names.size());
  }();
  // fault is searched for as a substring of the validator's message. Cases that spoil several
  // records, or that cannot know the entry number, therefore match only the message's tail.
  const struct Case {
    const char* what;
    std::function<void(GameTable&)> spoil;
    std::string fault;
  } cases[] = {
      {"a fixed entry of another class", [](GameTable& t) { t.at(98).record = SoundRecord{1}; },
       "entry 98 (skill spread): holds a sound, not a weight table"},
      {"a filler where the class is built",
       [](GameTable& t) { t.at(52).record = FillerRecord{kCurveTypeId}; },
       "entry 52 (pulse panel's tint): holds a filler"},
      {"a reference of the wrong class",
       [](GameTable& t) { recordAt<PictureNodeRecord>(t, 60).scene = 137; },
       "entry 60 (versus picture node): scene references entry 137, a sound, not a timeline"},
      {"a reference to nothing",
       [](GameTable& t) { recordAt<PictureNodeRecord>(t, 60).layouts[1] = 9999; },
       "entry 60 (versus picture node): layout 1 references nothing (entry 9999)"},
      {"a sound naming no file",
       [&](GameTable& t) {
         // names.size() is one past the last name-table index, so the sound names no file.
         recordAt<SoundRecord>(t, 150).soundId = static_cast<int>(names.size());
       },
       "entry 150 (sound "},
      {"a picture naming an empty entry",
       [&](GameTable& t) { recordAt<PictureNodeRecord>(t, 60).imageId = hole; },
       "entry 60 (versus picture node): picture names nothing (name-table entry " +
           std::to_string(hole)},
      {"a kind code not fitting its entry",
       [](GameTable& t) { recordAt<KindDefRecord>(t, 17).kind = 12; },
       "entry 17 (item Summon): kind code 12 where the battle expects 11"},
      {"a unit code where a symbol action belongs",
       [](GameTable& t) { recordAt<KindDefRecord>(t, 38).kind = 3; },
       "entry 38 (action Quake): kind code 3 where the battle expects 9"},
      {"a kind code outside 0-14", [](GameTable& t) { recordAt<KindDefRecord>(t, 39).kind = 15; },
       "entry 39 (leader): kind code 15 outside 0-14"},
      {"rates short of level 10",
       [](GameTable& t) { recordAt<SkillDefRecord>(t, 9).rates.pop_back(); },
       "entry 9 (skill 3): rates cover levels 0-9, not 0-10"},
      {"a skill defined twice", [](GameTable& t) { recordAt<SkillDefRecord>(t, 10).index = 3; },
       "entry 10 (skill 4): skill 3 is defined twice (also entry 9)"},
      {"skill 0 on the upgrade screen",
       [](GameTable& t) { recordAt<SkillDefRecord>(t, 15).index = 0; },
       "entry 15 (skill 9): skill 0 has no row on the upgrade screen"},
      {"a skill index outside 0-9",
       [](GameTable& t) { recordAt<SkillDefRecord>(t, 15).index = 10; },
       "entry 15 (skill 9): skill index 10 outside 0-9"},
      {"a negative weight",
       [](GameTable& t) { recordAt<WeightTableRecord>(t, 98).entries[2].weight = -1; },
       "entry 98 (skill spread): weight entry 2: negative weight -1"},
      {"a weight-table value outside the levels",
       [](GameTable& t) { recordAt<WeightTableRecord>(t, 98).entries[0].value = 10; },
       "entry 98 (skill spread): weight entry 0: raises level 10, not 0-9"},
      {"a modifier stat outside 0-5",
       [](GameTable& t) {
         // Every upgrade that has modifiers is spoiled, so the message comes from whichever one
         // the validator reaches first. That is why the expected text starts at the modifier and
         // leaves out the entry.
         for (int e = 0; e < t.size(); ++e) {
           auto* u = std::get_if<UpgradeRecord>(&t.at(e).record);
           if (u && !u->modifiers.empty()) u->modifiers[0].stat = 6;
         }
       },
       "modifier 0: stat 6 outside 0-5"},
      {"a notice id outside 0-5 at the level-up notice",
       [](GameTable& t) { recordAt<UpgradeRecord>(t, 102).tag = 6; },
       "entry 102 (level-up notice): notice id 6 outside 0-5"},
      {"a notice id outside 0-5 in the battle's upgrade list",
       [](GameTable& t) {
         // As above, every upgrade in the battle's list gets tag -1, so only the part of the
         // message they all share is matched.
         for (int e = 0; e < t.size(); ++e) {
           auto* u = std::get_if<UpgradeRecord>(&t.at(e).record);
           if (u && !u->modifiers.empty()) u->tag = -1;
         }
       },
       "notice id -1 outside 0-5"},
      {"a modifier mode outside 0-2",
       [](GameTable& t) {
         for (int e = 0; e < t.size(); ++e) {
           auto* u = std::get_if<UpgradeRecord>(&t.at(e).record);
           if (u && !u->modifiers.empty()) u->modifiers[0].mode = 3;
         }
       },
       "modifier 0: mode 3 outside 0-2"},
      {"a curve of one key",
       [](GameTable& t) {
         // Times and values are cut together to one key each, so the key count is the only thing
         // wrong with the curve.
         auto& c = recordAt<GameCurveRecord>(t, 53);
         c.times = {0};
         c.values = {1};
       },
       "entry 53 (map's selection pulse): a curve needs two keys"},
      {"a fixed page list of another class",
       [](GameTable& t) { t.at(208).record = SoundRecord{1}; },
       "entry 208 (campaign introduction): holds a sound, not a page list"},
      {"a page list without pages",
       [](GameTable& t) { recordAt<PageListRecord>(t, 199).pages.clear(); },
       "entry 199 (campaign warning): a page list without pages"},
      {"a page style reference of another class",
       [](GameTable& t) { recordAt<PageListRecord>(t, 208).pages[1].style = 137; },
       "entry 208 (campaign introduction): page 1 style references entry 137, a sound, not a "
       "page style"},
      {"a page element reference of another class",
       [](GameTable& t) { recordAt<PageListRecord>(t, 202).pages[0].elements[2] = 98; },
       "entry 202 (connection lost): page 0 element 2 references entry 98, a weight table, not "
       "a page element"},
      {"a page font outside the font table",
       [](GameTable& t) { firstRecord<PageStyleRecord>(t).font2 = ovix_bundlegen::kFontCount; },
       "font 2 " + std::to_string(ovix_bundlegen::kFontCount) + " outside the font table of " +
           std::to_string(ovix_bundlegen::kFontCount)},
      {"a page image outside the atlas",
       [](GameTable& t) {
         // The predicate skips page elements of other kinds, so the field spoiled is one that the
         // validator checks as an atlas image.
         firstRecord<PageElementRecord>(t, [](const PageElementRecord& e) {
           return e.kind == kPageImageTypeId;
         }).image = -1;
       },
       "image -1 outside the atlas of " + std::to_string(ovix_bundlegen::kImageCount)},
      {"a slideshow picture naming an empty entry",
       [&](GameTable& t) {
         // The slideshow's entry comes from the generator's constant, and the expected message
         // assumes that constant is 243.
         recordAt<SlideshowRecord>(t, ovix_bundlegen::kSlideshowEntry).pictures[1] = hole;
       },
       "entry 243 (slideshow): picture 1 names nothing (name-table entry " + std::to_string(hole)},
      {"a slideshow picture naming a sound",
       [&](GameTable& t) {
         // nameIndex returns the click sound's name-table index. That is a real file, unlike the
         // hole case, but not an image.
         recordAt<SlideshowRecord>(t, ovix_bundlegen::kSlideshowEntry).pictures[0] =
             ovix_bundlegen::nameIndex(names, "sounds/click.ogg");
       },
       "entry 243 (slideshow): picture 0 names sounds/click.ogg, not an image file"},
      {"a battle screen leaving out a kind entry",
       [](GameTable& t) { std::erase(firstRecord<BattleScreenRecord>(t).kinds, 30); },
       "(battle screen): kinds leave out entry 30"},
      {"a battle level of another class",
       [](GameTable& t) { firstRecord<BattleScreenRecord>(t).levels[0] = 137; },
       "(battle screen): level 0 references entry 137, a sound, not a picture node"},
      {"a battle kind of another class",
       [](GameTable& t) { firstRecord<BattleScreenRecord>(t).kinds.push_back(98); },
       "(battle screen): kind 36 references entry 98, a weight table, not a kind definition"},
      {"a fourteenth list position",
       [](GameTable& t) {
         // Two positions are appended. The message's count of 14 means the demo layout holds 12,
         // one under the limit of 13.
         auto& positions = firstRecord<BattleLayoutRecord>(t).positions;
         positions.push_back(positions[0]);
         positions.push_back(positions[1]);
       },
       "layout 0): 14 list positions, more than 13"},
      {"a position whose occupant would draw past the last layer",
       [](GameTable& t) { firstRecord<BattleLayoutRecord>(t).positions[2].layer = 7; },
       "layout 0): position 4: layer 7 outside 0-6"},
      {"a layout of a third side", [](GameTable& t) { firstRecord<BattleLayoutRecord>(t).side = 2; },
       "layout 0): side 2 outside 0-1"},
      {"an avatar state without animations",
       [](GameTable& t) { recordAt<AnimStateSetRecord>(t, 55).states[3].animations.clear(); },
       "entry 55 (avatar states): state 3: no animation"},
      {"an avatar state beyond the bank",
       [](GameTable& t) {
         // kAnimationCount is one past the bank's last animation.
         recordAt<AnimStateSetRecord>(t, 55).states[0].animations.push_back(
             ovix_bundlegen::kAnimationCount);
       },
       "entry 55 (avatar states): state 0: animation " +
           std::to_string(ovix_bundlegen::kAnimationCount) + " outside the bank"},
      {"a leader look of the other side", [](GameTable& t) { recordAt<UnitRecord>(t, 86).side = 0; },
       "entry 86 (leader look 0 of side 1): side 0 where the battle expects 1"},
      {"a troop of another type", [](GameTable& t) { recordAt<UnitRecord>(t, 84).type = 1; },
       "entry 84 (troop of type 2 of side 0): unit type 1 where the battle expects 2"},
      {"a unit of a third side", [](GameTable& t) { recordAt<UnitRecord>(t, 73).side = 2; },
       "entry 73 (second unit): side 2 outside 0-1"},
      {"a unit without idle variants",
       [](GameTable& t) { recordAt<UnitRecord>(t, 83).idleAnimations.clear(); },
       "entry 83 (troop of type 1 of side 0): no idle animation"},
      {"a unit without hurt reactions",
       [](GameTable& t) { recordAt<UnitRecord>(t, 90).hurtAnimations.clear(); },
       "entry 90 (troop of type 1 of side 1): no hurt animation"},
      {"a head that hangs from another part",
       [](GameTable& t) {
         // The expected message says that figureHeadPart() is not a root part of kAnimKnightIdle,
         // so using that animation as the base hangs the head from another part.
         recordAt<UnitRecord>(t, 79).baseAnimation = ovix_bundlegen::kAnimKnightIdle;
       },
       "entry 79 (leader look 0 of side 0): head part " +
           std::to_string(ovix_bundlegen::figureHeadPart()) + " is not a root part of animation " +
           std::to_string(ovix_bundlegen::kAnimKnightIdle)},
      {"a body part the animation lacks",
       [](GameTable& t) { recordAt<UnitRecord>(t, 80).bodyPart = 999; },
       "entry 80 (leader look 1 of side 0): body part 999 is not in animation"},
      {"a death that never ends",
       [](GameTable& t) {
         // Death is given the distress animation. The expected text matches only from "death
         // animation" on, so any reason the validator gives after that is accepted.
         UnitRecord& u = recordAt<UnitRecord>(t, 85);
         u.deathAnimation = u.distressAnimation;
       },
       "entry 85 (troop of type 3 of side 0): death animation"},
      {"a unit whose weapon is a unit", [](GameTable& t) { recordAt<UnitRecord>(t, 91).weapon = 79; },
       "entry 91 (troop of type 2 of side 1): weapon references entry 79, a unit template, not "
       "a projectile template"},
      {"a missile whose impact never ends",
       [](GameTable& t) { recordAt<ProjectileRecord>(t, 72).impactEffect = 34; },
       "entry 72 (reel missile): impact animation 34 never ends"},
      {"a rule aiming at kind code 0", [](GameTable& t) { firstRecord<RuleRecord>(t).choice = 0; },
       "choice 0 outside kind codes 1-9"},
      {"a rule whose condition is a rule",
       [](GameTable& t) {
         // The computer player's second rule is a rule entry, not a condition. Putting it in a
         // rule's condition list makes the validator reject the reference.
         firstRecord<RuleRecord>(t).conditions[0] = recordAt<AiDecisionRecord>(t, 0).rules[1];
       },
       "condition 0 references entry"},
      {"a computer player's rule of another class",
       [](GameTable& t) { recordAt<AiDecisionRecord>(t, 0).rules[0] = 98; },
       "entry 0 (computer player): rule 0 references entry 98, a weight table, not a rule"},
      {"a comparison without a child",
       [](GameTable& t) {
         // Codes from kEqualTypeId up are treated as comparisons here. Clearing the children of
         // the first such code leaves a comparison with nothing to compare.
         firstRecord<LogicConditionRecord>(t, [](const LogicConditionRecord& c) {
           return c.code >= kEqualTypeId;
         }).children.clear();
       },
       "a comparison without a child"},
      {"a logic child of another class",
       [](GameTable& t) { firstRecord<LogicConditionRecord>(t, isAnd).children[0] = 137; },
       "child 0 references entry 137, a sound, not a condition"},
      {"an aggregate over a constant",
       [](GameTable& t) {
         // The aggregate is pointed at the first constant condition, where a unit condition is
         // required.
         firstRecord<AggregateConditionRecord>(t).child = firstEntry<ConstConditionRecord>(t);
       },
       "a constant condition, not a unit condition"},
      {"an aggregate of a fifth mode",
       [](GameTable& t) { firstRecord<AggregateConditionRecord>(t).mode = 4; },
       "mode 4 outside 0-3"},
      {"a unit node looking at a third side",
       [](GameTable& t) { firstRecord<UnitConditionRecord>(t).relation = 2; },
       "relation 2 outside 0-1"},
      {"a Game Center id used twice",
       [](GameTable& t) { firstRecord<GameCenterRecord>(t).achievements[1].id = 0; },
       "(Game Center catalogue): achievement 1: id 0 used twice"},
      {"a Game Center target of 0",
       [](GameTable& t) { firstRecord<GameCenterRecord>(t).achievements[0].target = 0; },
       "(Game Center catalogue): achievement 0: target 0, not above 0"},
      {"a Game Center identifier outside printable ASCII",
       [](GameTable& t) { firstRecord<GameCenterRecord>(t).leaderboards[0].identifier = "score\n"; },
       "(Game Center catalogue): leaderboard 0: identifier \"score\n\" is not printable ASCII"},
      {"an empty Game Center identifier",
       [](GameTable& t) { firstRecord<GameCenterRecord>(t).achievements[0].identifier.clear(); },
       "achievement 0: identifier \"\" is not printable ASCII"},
      {"a leaderboard id used twice",
       [](GameTable& t) { firstRecord<GameCenterRecord>(t).leaderboards.push_back({0, "again", ""}); },
       "leaderboard 1: id 0 used twice"},
      {"logic conditions in a circle",
       [](GameTable& t) {
         // The And node lists itself as a child, which is the shortest possible circle.
         const int node = firstEntry<LogicConditionRecord>(t, isAnd);
         recordAt<LogicConditionRecord>(t, node).children.push_back(node);
       },
       "logic conditions in a circle through entry"},
      {"logic conditions nested too deep",
       [](GameTable& t) {
         // Each pass allocates a free entry holding a Not node whose only child is the node before
         // it. kMaxConditionDepth passes stacked on the And node push the nesting past the limit
         // that the message names.
         int inner = firstEntry<LogicConditionRecord>(t, isAnd);
         for (int i = 0; i < kMaxConditionDepth; ++i) {
           inner = t.allocate(LogicConditionRecord{.code = kNotTypeId, .children = {inner}}, "deep");
         }
       },
       "nested deeper than 256"},
  };
  // Each case works on a fresh copy of the demo, so spoils never add up. SCOPED_TRACE labels a
  // failure with the case's description, and the full message is printed when the substring is
  // missing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameTable broken = demo;
    c.spoil(broken);
    const std::string fault = validateGameTable(broken, demoLimits(names));
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

// The campaign map's group must give the screen a picture and 1-127 levels whose boards
// are battle levels and whose costs are not negative.
TEST(GameTableTest, TheCampaignMapIsChecked) {
  const std::vector<std::string> names = demoNames();
  const GameTable demo = ovix_bundlegen::demoGameTable(names);
  // Entry 93 is read as the campaign screen. A case that first replaces that entry never calls
  // this, because std::get would throw.
  const auto campaign = [](GameTable& t) -> CampaignScreenRecord& {
    return recordAt<CampaignScreenRecord>(t, 93);
  };
  // The group is reached through the campaign's map reference, so a case that retargets the map
  // also changes what this returns.
  const auto group = [&](GameTable& t) -> NamedGroupRecord& {
    return recordAt<NamedGroupRecord>(t, campaign(t).map);
  };
  // Levels are counted from the end: level i is members[size - 10 + i]. The resize(3) and 131
  // cases imply that the first three members are not levels, so this is level i when the demo map
  // holds ten levels.
  const auto level = [&](GameTable& t, int i) -> NamedNodeRecord& {
    return recordAt<NamedNodeRecord>(t, group(t).members[group(t).members.size() - 10 + i].entry);
  };
  const struct Case {
    const char* what;
    std::function<void(GameTable&)> spoil;
    std::string fault;
  } cases[] = {
      {"another class at 93", [](GameTable& t) { t.at(93).record = SoundRecord{1}; },
       "entry 93 (campaign map): holds a sound, not a campaign map"},
      {"a map of another class", [&](GameTable& t) { campaign(t).map = 137; },
       "map references entry 137, a sound, not a named group"},
      {"a background outside 57-61", [&](GameTable& t) { campaign(t).background = 62; },
       "background picture 62 outside 57-61"},
      {"no picture node", [&](GameTable& t) { group(t).members.erase(group(t).members.begin()); },
       "the map has no picture node"},
      {"no level", [&](GameTable& t) { group(t).members.resize(3); }, "the map holds 0 levels"},
      {"128 levels",
       [&](GameTable& t) {
         // Copies of the last member pad the group to 131 members. Without the three leading
         // members that are not levels, that gives 128 levels, one over the limit of 127.
         const SceneRef one = group(t).members.back();
         while (group(t).members.size() < 131) group(t).members.push_back(one);
       },
       "the map holds 128 levels, not 1-127"},
      {"a board beyond the battle's levels", [&](GameTable& t) { level(t, 3).byteValue = 3; },
       "level 3: board 3 outside the battle's 3 levels"},
      {"a negative cost", [&](GameTable& t) { level(t, 5).secondValue = -1; },
       "level 5: cost -1"},
  };
  // As in the first test, each case spoils a fresh copy and is matched by substring.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameTable broken = demo;
    c.spoil(broken);
    const std::string fault = validateGameTable(broken, demoLimits(names));
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

// The versus screen's entries: its scene's first child is the upgrade screen's scrolling
// backdrop; the unit prototypes, the level-up notice and the error pages are their
// classes.
TEST(GameTableTest, TheVersusScreensEntriesAreChecked) {
  const std::vector<std::string> names = demoNames();
  const GameTable demo = ovix_bundlegen::demoGameTable(names);
  // This follows entry 60's scene reference to the timeline whose first child must be the
  // scrolling backdrop.
  const auto scene = [](GameTable& t) -> TimelineRecord& {
    return recordAt<TimelineRecord>(t, recordAt<PictureNodeRecord>(t, 60).scene);
  };
  const struct Case {
    const char* what;
    std::function<void(GameTable&)> spoil;
    std::string fault;
  } cases[] = {
      {"a plain image first",
       [&](GameTable& t) { scene(t).children.front() = SceneRef::inlined(WidgetRecord{}); },
       "entry 60 (versus picture node): scene's first child is not a scrolling background"},
      {"no child", [&](GameTable& t) { scene(t).children.clear(); }, "scene has no first child"},
      {"another class at 79", [](GameTable& t) { t.at(79).record = SoundRecord{1}; },
       "entry 79 (unit prototypes): holds a sound"},
      {"another class at 86", [](GameTable& t) { t.at(86).record = SoundRecord{1}; },
       "entry 86 (unit prototypes): holds a sound"},
      {"another class at 101", [](GameTable& t) { t.at(101).record = SoundRecord{1}; },
       "entry 101 (notice records): holds a sound"},
      {"another class at 201", [](GameTable& t) { t.at(201).record = SoundRecord{1}; },
       "entry 201 (versus error): holds a sound"},
  };
  // Each case spoils a fresh copy of the demo and is matched by substring.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameTable broken = demo;
    c.spoil(broken);
    const std::string fault = validateGameTable(broken, demoLimits(names));
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

// The bank's effects that leave by themselves must end, and the strike's must play 81
// frames and end: the battle waits for it.
TEST(GameTableTest, EndlessSelfEndingEffectsAndAShortStrikeFail) {
  const std::vector<std::string> names = demoNames();
  const GameTable demo = ovix_bundlegen::demoGameTable(names);
  // In the first three cases, loops 0 is the endless setting; the last case plays 30 frames once,
  // short of 81. Only the limits change here, while the table stays the demo's.
  const struct {
    const char* what;
    int animation;
    int frames;
    int loops;
    std::string fault;
  } cases[] = {
      {"an endless periodic smoke", 39, 10, 0, "animation bank: effect animation 39 never ends"},
      {"an endless arrival", 42, 10, 0, "animation bank: effect animation 42 never ends"},
      {"an endless strike", 32, 90, 0, "the strike's animation 32 does not play 81 frames"},
      {"a short strike", 32, 30, 1, "the strike's animation 32 does not play 81 frames"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The limits are rebuilt for each case, and .at throws if the animation index is outside the
    // facts, so each case changes exactly one animation.
    GameTableLimits limits = demoLimits(names);
    limits.animationFacts.at(c.animation).frameCount = c.frames;
    limits.animationFacts.at(c.animation).loopCount = c.loops;
    const std::string fault = validateGameTable(demo, limits);
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

// The layout fixes the single entry 0 and the ranges 2-3 and 5-6, which is why the table starts
// with seven entries.
TEST(GameTableTest, FreeEntriesAvoidTheFixedOnesAndFillersArePending) {
  const std::vector<FixedEntry> layout = {
      {0, 0, kComputerPlayerTypeId, "computer player", "computer player"},
      {2, 3, kSoundTypeId, "sounds"},
      {5, 6, kPageListTypeId, "pages", "info pages"},
  };
  GameTable t(layout);
  EXPECT_EQ(t.size(), 7);
  // allocate hands out the lowest entry that is neither in a fixed range nor in use: 1, then 4,
  // then 7 once the table runs out.
  EXPECT_EQ(t.allocate(WeightTableRecord{}, "a"), 1);
  EXPECT_EQ(t.allocate(WeightTableRecord{}, "b"), 4);
  EXPECT_EQ(t.allocate(WeightTableRecord{}, "c"), 7) << "past the end, the table grows";
  // Entry 4 already holds "b", so a second place there is refused.
  EXPECT_THROW(t.place(4, WeightTableRecord{}, "again"), std::invalid_argument);
  t.place(2, SoundRecord{0}, "sound");
  t.place(3, SoundRecord{0}, "sound");
  // A filler stands in for the page list at 6, while entry 5 of the same range stays empty.
  t.place(6, FillerRecord{kPageListTypeId, "info pages"}, "page");
  // Given a name table of one name, the first thing the validator complains about is the missing
  // definition of skill 0, not the empty or filler entries.
  EXPECT_EQ(validateGameTable(t, {{"data"}}), "skill 0 has no definition");
  // The pending list shows the still-empty entry 0 and the whole range 5-6, since 5 is empty and 6
  // holds only a filler. Each line names the class and its topic.
  EXPECT_EQ(pendingEntries(t),
            (std::vector<std::string>{"entry 0: computer player (computer player)",
                                      "entries 5-6: pages (info pages)"}));
  // The sound id appears at 2 and 3 only. Every other entry reports the weight table's id,
  // including the empty entries 0 and 5 and the filler at 6.
  const std::vector<int16_t> ids = t.typeIds();
  EXPECT_EQ(ids, (std::vector<int16_t>{kWeightTableTypeId, kWeightTableTypeId, kSoundTypeId,
                                       kSoundTypeId, kWeightTableTypeId, kWeightTableTypeId,
                                       kWeightTableTypeId, kWeightTableTypeId}));
}

TEST(GameTableTest, PinnedNamesAreKeptFreeAndMustBeFilled) {
  ovix_bundlegen::Content content("/nonexistent");
  // Padding the names to 55 puts the next free index just below the pinned range.
  content.names.resize(55, "x");
  EXPECT_EQ(content.addName("a"), 55);
  EXPECT_EQ(content.addName("b"), 56);
  // Entries 57-61 are reserved, so after 55 and 56 addName jumps to 62 and leaves 57-61 empty.
  EXPECT_EQ(content.addName("c"), 62) << "57-61 are pinned";
  EXPECT_EQ(content.names[57], "");
  // Writing the master data is refused while any pinned name is still empty.
  EXPECT_THROW(ovix_bundlegen::writeMasterData(content), std::invalid_argument);
  // 62 lies outside the pinned range, so it cannot be set as a pinned name.
  EXPECT_THROW(content.setPinnedName(62, "d"), std::invalid_argument);
  content.setPinnedName(61, "e");
  // A pinned name can be set only once; the refused second call leaves "e" in place.
  EXPECT_THROW(content.setPinnedName(61, "f"), std::invalid_argument);
  EXPECT_EQ(content.names[61], "e");
}

}  // namespace
}  // namespace ovix_bundle
