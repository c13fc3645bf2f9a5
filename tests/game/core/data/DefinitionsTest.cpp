// Kind, skill and upgrade definitions and weight tables: what the builder writes reads
// back, fields that would index past the game's tables are refused at read, and
// upgrades change kind copies with the rounding and level gating of the battle.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/core/MathUtil.h"
#include "game/core/Strings.h"
#include "game/core/data/Constants.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/SkillDef.h"
#include "game/core/data/StatModifier.h"
#include "game/core/data/Upgrade.h"
#include "game/core/data/WeightTable.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/GameDataFixture.h"
#include "tools/bundle/GameRecords.h"

namespace {

using ovix_bundle::KindDefRecord;
using ovix_bundle::ObjectTableWriter;
using ovix_test::messageOf;
using ovix_test::readOne;

// Converts a runtime string to a std::string so gtest can compare it and print it on failure.
std::string narrow(const java_lang_String__ref& s) { return javaStringToPlatformString(s); }

// Runs the bundle's kind writer, which fills both the data and the bit streams, reads one object
// of the kind type back, and casts it to a KindDef.
game_KindDef__ref readKind(const KindDefRecord& k) {
  return ref_cast<game_KindDef__ref>(
      readOne(ovix_bundle::kKindDefTypeId,
              [&](ObjectTableWriter& t) { ovix_bundle::writeKindDef(k, t.data(), t.bits()); }));
}

TEST(DefinitionsTest, KindDefinitionsReadTheirTextsAndPresentStats) {
  // Only the kind and the texts are set here, so every one of the eight stats must read back as 0.
  KindDefRecord bare{.kind = 13, .name = "Heal", .description = "Mends the leader"};
  game_KindDef__ref k = readKind(bare);
  EXPECT_EQ(k->kind, 13);
  EXPECT_EQ(narrow(k->name), "Heal");
  EXPECT_EQ(narrow(k->description), "Mends the leader");
  for (jint s : {k->stat0, k->stat1, k->stat2, k->stat3, k->stat4, k->stat5, k->stat6, k->stat7}) {
    EXPECT_EQ(s, 0);
  }

  KindDefRecord full{.kind = 2, .name = "Archer", .description = ""};
  // The values probe each field: stat1 must come back as -7, stat2 and stat5 sit at the signed
  // 16-bit limits 32767 and -32768, and the nullopt in stat3 reads back as 0.
  full.stats = {-300, -7, 32767, std::nullopt, 4, -32768, 6, 25};
  k = readKind(full);
  EXPECT_EQ(k->kind, 2);
  EXPECT_EQ(k->stat0, -300);
  EXPECT_EQ(k->stat1, -7) << "a signed byte";
  EXPECT_EQ(k->stat2, 32767);
  EXPECT_EQ(k->stat3, 0);
  EXPECT_EQ(k->stat4, 4);
  EXPECT_EQ(k->stat5, -32768);
  EXPECT_EQ(k->stat6, 6);
  EXPECT_EQ(k->stat7, 25);

  // A copy takes kind, texts and stats and keeps its own place and upgrades.
  auto copy = make<game_KindDef>();
  // These are set before copyFrom so the checks below can show that the copy leaves them alone.
  copy->index = 7;
  copy->upgradeMask = 3;
  copy->copyFrom(k);
  EXPECT_EQ(copy->index, 7);
  EXPECT_EQ(copy->upgradeMask, 3);
  EXPECT_EQ(copy->stat5, -32768);
  // Compares pointers, so the copy shares the very name object rather than holding an equal one.
  EXPECT_EQ(copy->name.get(), k->name.get());
}

TEST(DefinitionsTest, FieldsThatWouldIndexPastTheTablesAreRefusedAtRead) {
  // Each helper returns a writer for one bad value, so every case can go through the same
  // read-and-catch loop.
  const auto kind = [](int code) {
    return [code](ObjectTableWriter& t) {
      ovix_bundle::writeKindDef({.kind = code}, t.data(), t.bits());
    };
  };
  const auto skill = [](int index) {
    return [index](ObjectTableWriter& t) {
      ovix_bundle::writeSkillDef({.index = index, .rates = {1}}, t.data());
    };
  };
  const auto weightValue = [](int value) {
    return [value](ObjectTableWriter& t) {
      // The entry that carries `value` follows one that reads, so the refusal comes from the
      // probed value.
      ovix_bundle::writeWeightTable({.entries = {{0, 1}, {value, 1}}}, t.data());
    };
  };
  // The expected message is the field string followed by the value in decimal, for example
  // kindCodeOutOfRange then "15".
  const struct Case {
    int16_t typeId;
    std::function<void(ObjectTableWriter&)> write;
    const StaticRef<java_lang_String__ref>& field;
    int value;
  } cases[] = {
      {ovix_bundle::kKindDefTypeId, kind(15), strings::kindCodeOutOfRange, 15},
      {ovix_bundle::kKindDefTypeId, kind(-1), strings::kindCodeOutOfRange, -1},
      {ovix_bundle::kSkillDefTypeId, skill(10), strings::skillIndexOutOfRange, 10},
      {ovix_bundle::kSkillDefTypeId, skill(-128), strings::skillIndexOutOfRange, -128},
      {ovix_bundle::kWeightTableTypeId, weightValue(10), strings::weightValueOutOfRange, 10},
      {ovix_bundle::kWeightTableTypeId, weightValue(-1), strings::weightValueOutOfRange, -1},
      {ovix_bundle::kWeightTableTypeId, [](ObjectTableWriter& t) { t.data().i16(-2); },
       strings::weightCountNegative, -2},
      {ovix_bundle::kUpgradeTypeId,
       [](ObjectTableWriter& t) {
         // Lays out an upgrade by hand: a byte, title, text, then a modifier count of -1, which
         // the read must refuse.
         t.data().i8(0);
         t.data().string("title");
         t.data().string("text");
         t.data().i16(-1);
       },
       strings::modifierCountNegative, -1},
  };
  for (const Case& c : cases) {
    // Labels any failure with the expected message, so the failing case can be told apart from the
    // others.
    SCOPED_TRACE(narrow(c.field) + std::to_string(c.value));
    try {
      readOne(c.typeId, c.write);
      // Reached only when the read returns instead of throwing.
      ADD_FAILURE() << "read";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      EXPECT_EQ(messageOf(e), narrow(c.field) + std::to_string(c.value));
    }
  }
  // The edges of the ranges read.
  EXPECT_EQ(readKind({.kind = 0})->kind, 0);
  EXPECT_EQ(readKind({.kind = 14})->kind, 14);
}

TEST(DefinitionsTest, TiersAndRandomAmountsStayInsideTheirTables) {
  // Codes 0, 4, 9 and 12 fall in tiers 0 to 3; codes outside 0..14 and tiers outside 0..3 throw
  // IndexOutOfBoundsException.
  EXPECT_EQ(game_KindDef::tierOf(0), 0);
  EXPECT_EQ(game_KindDef::tierOf(4), 1);
  EXPECT_EQ(game_KindDef::tierOf(9), 2);
  EXPECT_EQ(game_KindDef::tierOf(12), 3);
  for (jint code : {-1, 15}) {
    EXPECT_THROW(game_KindDef::tierOf(code), java_lang_IndexOutOfBoundsException__ref) << code;
  }
  for (jint tier : {-1, 4}) {
    EXPECT_THROW(game_KindDef::randomAmount(tier), java_lang_IndexOutOfBoundsException__ref)
        << tier;
  }
  // Drawn from the engine's generator: 7, 8 and 9 all come, nothing else.
  std::set<jint> seen;
  // A fixed seed makes the 60 draws repeat from run to run, and with it tier 2 yields exactly the
  // amounts 7, 8 and 9.
  ovix_MathUtil::setSeed(99);
  for (int i = 0; i < 60; ++i) seen.insert(game_KindDef::randomAmount(2));
  EXPECT_EQ(seen, (std::set<jint>{7, 8, 9}));
}

// Like readKind, but the skill writer fills only the data stream.
game_SkillDef__ref readSkill(const ovix_bundle::SkillDefRecord& s) {
  return ref_cast<game_SkillDef__ref>(
      readOne(ovix_bundle::kSkillDefTypeId,
              [&](ObjectTableWriter& t) { ovix_bundle::writeSkillDef(s, t.data()); }));
}

TEST(DefinitionsTest, SkillDefinitionsRegisterByIndexWithTheirTierColour) {
  // Eleven rates cover levels 0 to 10, so rateAt(10) reads the last one, 30.
  game_SkillDef__ref first = readSkill({.index = 5,
                                        .text1 = "a",
                                        .text2 = "Pierce",
                                        .text3 = "c",
                                        .rates = {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30}});
  EXPECT_EQ(narrow(first->text2), "Pierce");
  EXPECT_EQ(first->colour, game_Constants::tierColours->data[1]) << "skill 5 is of tier 1";
  EXPECT_EQ(game_SkillDef::get(5).get(), first.get());
  EXPECT_EQ(first->rateAt(10), 30);
  // Levels from saves and peers may lie outside the rate bytes: they never fire.
  EXPECT_EQ(first->rateAt(11), 0);
  EXPECT_EQ(first->rateAt(-1), 0);

  // A second definition with the same index replaces the registry entry, and its rate reads back
  // as the negative -4.
  game_SkillDef__ref second = readSkill({.index = 5, .rates = {-4}});
  EXPECT_EQ(game_SkillDef::get(5).get(), second.get()) << "a later definition replaces";
  EXPECT_EQ(second->rateAt(0), -4);
  EXPECT_EQ(readSkill({.index = 0})->colour, game_Constants::tierColours->data[0]);
  // Indexes outside the registry, here 10 and -1, give null rather than throwing.
  EXPECT_FALSE(game_SkillDef::get(10));
  EXPECT_FALSE(game_SkillDef::get(-1));
}

// Like readSkill, for the upgrade type id.
game_Upgrade__ref readUpgrade(const ovix_bundle::UpgradeRecord& u) {
  return ref_cast<game_Upgrade__ref>(
      readOne(ovix_bundle::kUpgradeTypeId,
              [&](ObjectTableWriter& t) { ovix_bundle::writeUpgrade(u, t.data()); }));
}

TEST(DefinitionsTest, UpgradesReadTheirModifiersInPlace) {
  // Each modifier is {targetKind, stat, mode, value}, as the checks on modifiers[2] show;
  // 0x7FFFFFFF and -0x8000 check that the value keeps its full signed 32 bits.
  game_Upgrade__ref u =
      readUpgrade({.tag = -3,
                   .title = "Sharper",
                   .description = "More attack",
                   .modifiers = {{1, 1, 1, 0x20000}, {0, 0, 2, -0x8000}, {14, 5, 0, 0x7FFFFFFF}}});
  EXPECT_EQ(u->tag, -3);
  EXPECT_EQ(narrow(u->title), "Sharper");
  ASSERT_EQ(u->modifiers->length, 3);
  const game_StatModifier__ref& m = u->modifiers->data[2];
  EXPECT_EQ(m->targetKind, 14);
  EXPECT_EQ(m->stat, 5);
  EXPECT_EQ(m->mode, 0);
  EXPECT_EQ(m->value, 0x7FFFFFFF);
  EXPECT_EQ(u->modifiers->data[1]->value, -0x8000);
  // An empty record still gives a modifier array of length 0, not null.
  EXPECT_EQ(readUpgrade({})->modifiers->length, 0);
}

// A kind copy of `kind` with stat0 = 100 and stat2 = 20, upgraded by the given upgrades
// at the level.
game_KindDef__ref upgraded(jint kind, std::initializer_list<ovix_bundle::UpgradeRecord> records,
                           jint level) {
  // Sets stat1 and stat5 as well, so later checks can show that no modifier reaches them.
  auto base = make<game_KindDef>();
  base->kind = kind;
  base->stat0 = 100;
  base->stat1 = 2;
  base->stat2 = 20;
  base->stat5 = 9;
  auto upgrades = make<game_Upgrade__array>(static_cast<jint>(records.size()));
  jint i = 0;
  for (const auto& r : records) {
    upgrades->data[i] = readUpgrade(r);
    // Each upgrade's index is its position, which the level gating below depends on: upgrade i
    // applies from level i + 1 on.
    upgrades->data[i]->index = i;
    ++i;
  }
  // applyAll works on parallel arrays, so the single base and an empty copy are each wrapped in a
  // one-element array, and the result is read from the copy.
  auto copies = make<game_KindDef__array>(1);
  copies->data[0] = make<game_KindDef>();
  auto bases = make<game_KindDef__array>(1);
  bases->data[0] = base;
  game_Upgrade::applyAll(copies, bases, upgrades, level);
  return copies->data[0];
}

TEST(DefinitionsTest, UpgradedStatsRoundAndApplyFromTheirLevelOn) {
  using Mod = ovix_bundle::StatModifierRecord;
  // Builds one upgrade with a single mode-1 modifier for kind 1; values are 16.16 fixed point, so
  // 0x10000 is one whole.
  const auto add = [](int stat, int32_t value) {
    return ovix_bundle::UpgradeRecord{.modifiers = {Mod{1, stat, 1, value}}};
  };
  // Only fractions from 0xF800 on carry to the next whole number.
  EXPECT_EQ(upgraded(1, {add(0, 0x8000)}, 1)->stat0, 100);
  EXPECT_EQ(upgraded(1, {add(0, 0xF7FF)}, 1)->stat0, 100);
  EXPECT_EQ(upgraded(1, {add(0, 0xF800)}, 1)->stat0, 101);
  // -0x10000 is minus one whole, so 100 becomes 99.
  EXPECT_EQ(upgraded(1, {add(0, -0x10000)}, 1)->stat0, 99) << "the shift is arithmetic";

  // Upgrade i takes effect from level i + 1 on; the mask names the upgrades that matched.
  const auto twice = {add(1, 0x50000), add(1, 0x30000)};
  // Both upgrades add to stat2 (stat id 1). At level 0 neither applies; at level 1 only the first
  // does, 20 + 5 = 25, with mask 1; at level 5 both do, 25 + 3 = 28, with mask 3.
  game_KindDef__ref k = upgraded(1, twice, 0);
  EXPECT_EQ(k->stat2, 20);
  EXPECT_EQ(k->upgradeMask, 0);
  k = upgraded(1, twice, 1);
  EXPECT_EQ(k->stat2, 25);
  EXPECT_EQ(k->upgradeMask, 1);
  k = upgraded(1, twice, 5);
  EXPECT_EQ(k->stat2, 28);
  EXPECT_EQ(k->upgradeMask, 3);

  // Modes and the stat map: 1 -> stat2, 4 -> stat4, 5 -> stat6; set and multiply.
  k = upgraded(
      1, {{.modifiers = {Mod{1, 4, 0, 0x70000}, Mod{1, 1, 2, 0x18000}, Mod{1, 5, 1, 0x20000}}}}, 1);
  EXPECT_EQ(k->stat4, 7);
  EXPECT_EQ(k->stat2, 30);
  EXPECT_EQ(k->stat6, 2);
  EXPECT_EQ(k->stat1, 2) << "stat1 cannot be upgraded";
  EXPECT_EQ(k->stat5, 9) << "stat5 cannot be upgraded";
  // Another kind's modifier, an unknown mode and an unknown stat: no change, but the
  // unknown stat still marks its upgrade.
  k = upgraded(1,
               {{.modifiers = {Mod{2, 0, 1, 0x10000}}},
                {.modifiers = {Mod{1, 0, 7, 0}}},
                {.modifiers = {Mod{1, 9, 1, 0x10000}}}},
               3);
  EXPECT_EQ(k->stat0, 100);
  EXPECT_EQ(k->upgradeMask, 6);

  // A leader gains 10 hit points a level before the modifiers.
  k = upgraded(game_KindDef::kLeader, {add(0, 0x10000)}, 3);
  EXPECT_EQ(k->stat0, 130);
  EXPECT_EQ(k->upgradeMask, 0);
}

TEST(DefinitionsTest, SymbolActionsOfKindFourShowTheirValueInTheirText) {
  auto base = make<game_KindDef>();
  base->stat6 = 35;
  // The placeholder appears twice, so every occurrence must be replaced, not just the first.
  base->description = strings::upgradeValuePlaceholder.ref()
                          ->concat(jstr(u" of "))
                          ->concat(strings::upgradeValuePlaceholder);
  for (jint kind : {4, 5}) {
    auto copy = make<game_KindDef>();
    // copyFrom takes the base's kind, so the kind under test is set after the copy.
    copy->copyFrom(base);
    copy->kind = kind;
    game_Upgrade::formatDescription(copy);
    // Only kind 4 puts stat6 in place of each placeholder; kind 5 keeps the text unchanged.
    EXPECT_EQ(narrow(copy->description), kind == 4 ? "35 of 35" : narrow(base->description));
  }
}

}  // namespace
