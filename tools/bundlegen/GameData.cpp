// The game data: the object table the game loads in one of its loading steps, laid out
// by the fixed entries the game names (tools/bundle/GameTable.h): the font-set table,
// ten skills, 36 kind definitions, a few upgrades, the spread of skill points, three
// curves, the sounds, the versus screen's picture node, three battle levels with their
// board layouts, the battle screen, the avatars' states, the scene (the menu scene's
// timeline with its curves and widgets, named nodes) and the info pages with the
// slideshow. Entries whose classes come later hold fillers, listed as pending when the
// bundle is written.
#include <array>
#include <cstdio>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

#include "tools/bundle/GameTable.h"
#include "tools/bundle/PackedResource.h"
#include "tools/bundlegen/DemoBundle.h"

namespace ovix_bundlegen {
namespace {

using ovix_bundle::FillerRecord;

constexpr int kDesignWidth = 1024;
// The kind definitions the battle screen lists, and where the avatars' states stand.
constexpr int kFirstKindEntry = 16;
constexpr int kLastKindEntry = 51;
constexpr int kAvatarStatesEntry = 55;
using ovix_bundle::GameCurveRecord;
using ovix_bundle::GameTable;
using ovix_bundle::KindDefRecord;
using ovix_bundle::SkillDefRecord;
using ovix_bundle::StatModifierRecord;
using ovix_bundle::UpgradeRecord;

// The name the engine opens by its text constant.
constexpr const char* kGameDataName = "game";

// The names the battle gives the actions of reel symbols 0-5 (kind codes 4-9), each
// named for what it does: the tactics group's take-over, attack change and second unit,
// and the attack group's missiles, chain bolts and quake.
constexpr const char* kActionNames[] = {"Take-over", "Rally",      "Guard",
                                        "Missiles",  "Chain bolt", "Quake"};

// What each skill does in a battle, as the battle asks it (the fire of the units, the
// reel actions and the take-over); `percent` is how often it works for each level.
std::string skillText(int i, int percent) {
  const std::string often = ": " + std::to_string(percent) + "% of the time per level.";
  const auto action = [](int symbol) { return std::string(kActionNames[symbol]); };
  switch (i) {
    case 1: return "Soldiers sometimes fire one shot more" + often;
    case 2: return "Archers sometimes stop an arrow shot at them" + often;
    case 3: return "Knights sometimes hit 35% harder for a turn" + often;
    case 4: return "A failed " + action(0) + " sometimes leaves the unit unable to fire" + often;
    case 5:
      return action(1) + " sometimes changes attack twice as much, yours up and theirs down" + often;
    case 6: return "Your guard, before your leader, sometimes stops an arrow shot at it" + often;
    case 7: return action(3) + " sometimes sends one missile more" + often;
    case 8: return action(4) + " sometimes deals a fifth more damage" + often;
    case 9: return action(5) + " sometimes shakes the other side again, as with one symbol" + often;
    default: return "Not on the upgrade screen: it does nothing in a battle.";
  }
}

void addSkills(GameTable& table) {
  const char* names[] = {"Fortune", "Volley", "Parry", "Crush", "Sabotage",
                         "War cry", "Ward",   "Barrage", "Surge", "Aftershock"};
  for (int i = 0; i < 10; ++i) {
    // Percent per level 0-10: higher skills climb faster.
    const int percent = 2 + i;
    SkillDefRecord s{
        .index = i, .text1 = names[i], .text2 = names[i], .text3 = skillText(i, percent)};
    for (int level = 0; level <= 10; ++level) s.rates.push_back(level * percent);
    // The upgrade screen's nine rows show skills 1-9 at entries 7-15; skill 0 has none.
    if (i == 0) {
      table.allocate(s, "skill 0");
    } else {
      table.place(6 + i, s, std::string("skill ") + std::to_string(i));
    }
  }
}

KindDefRecord kind(int code, const std::string& name, const std::string& text,
                   std::array<std::optional<int>, 8> stats) {
  return {.kind = code, .name = name, .description = text, .stats = stats};
}

// What a unit symbol does with the number of matching symbols: a new unit of that rank,
// or the side's own (one or many) rising to it, or healing when they stand there already.
std::string callsOrRaises(int combo, int repair, bool many) {
  const std::string rank = "rank " + std::to_string(combo + 1);
  const std::string heal = std::string(many ? "heal " : "heals ") + std::to_string(repair) + " HP";
  if (combo == 0) return "Comes at " + rank + ", or yours " + heal + ".";
  return "Comes at " + rank + ", or yours " + (many ? "rise" : "rises") + " to it or " + heal + ".";
}

// The take-over's chance shows through the placeholder the battle fills in with the
// side's own percent (stat 6); the other numbers are the data's own.
std::string actionText(int symbol, int combo, const std::array<std::optional<int>, 8>& stats) {
  const auto n = [&stats](int stat) { return std::to_string(stats[stat].value_or(0)); };
  switch (symbol) {
    case 0: {
      const char* whom[] = {"their weakest firing unit", "a middling unit of theirs",
                            "their strongest unit"};
      return std::string("Tries to win over ") + whom[combo] +
             ": {n}% chance for each unit they have.";
    }
    case 1:
      return "Until the turn passes, your units attack " + n(4) + "% harder and theirs " + n(5) +
             "% weaker.";
    case 2:
      return "Stands before your leader and takes the shots first. " +
             callsOrRaises(combo, stats[3].value_or(0), false);
    case 3: {
      // The card's value shows the missiles times the damage of each.
      if (combo == 0) {
        return "One missile: their guard, else a unit, else their leader. A unit hit stops "
               "firing.";
      }
      return std::string(combo == 1 ? "Two" : "Three") +
             " missiles: their guard until it falls, then units, then their leader. Units hit "
             "stop firing.";
    }
    case 4:
      return "Bolts deal " + n(2) +
             " damage in all: to their guard first, their strongest units, then their leader.";
    default:
      return n(2) + " damage to their leader and each of their units; their guard is spared.";
  }
}

void addKinds(GameTable& table) {
  // Items 10-14 at 16-20: stat0 is the price in item points (DemoNumbers.h), stat3 what
  // the heal gives back and stat2 the strike's damage.
  const char* items[] = {"Items", "Summon", "Double shot", "Heal", "Strike"};
  const std::string heal = std::to_string(kHealItemAmount);
  const std::string strike = std::to_string(kStrikeItemDamage);
  // Each on one line: the item list shows all four usable items on one card.
  const std::string itemTexts[] = {"Lists the items and their prices",
                                   "Calls a random troop at rank 4 to a free place",
                                   "Your units fire twice their shots this turn",
                                   "Your leader and units, not the guard, heal " + heal + " HP",
                                   strike + " damage to their leader and units, not the guard"};
  std::array<std::optional<int>, 8> itemStats[5];
  for (int i = 0; i < 5; ++i) itemStats[i][0] = kItemPrices[i];
  itemStats[3][3] = kHealItemAmount;
  itemStats[4][2] = kStrikeItemDamage;
  for (int i = 0; i < 5; ++i) {
    table.place(16 + i, kind(10 + i, items[i], itemTexts[i], itemStats[i]),
                std::string("item ") + items[i]);
  }
  // The symbol actions of codes 4-9, three combos each at 21-38. The card shows stat0 as
  // a count and stat2 as a value, times stat1 when above 1: the take-over and the rally
  // leave them out, having no such number.
  for (int s = 0; s < 6; ++s) {
    for (int combo = 0; combo < 3; ++combo) {
      const int code = 4 + s;
      std::array<std::optional<int>, 8> stats{};
      if (code == 4) stats[6] = 10 * (combo + 1);
      if (code == 5) stats[4] = stats[5] = kRallyPercent[combo];
      // Symbol 2's kind is also the second unit's: hit points, shots, attack, what a
      // repair gives back, and bonus.
      if (code == 6) {
        stats[0] = 70 + 30 * combo;
        stats[1] = 1 + combo / 2;
        stats[2] = 9 + 4 * combo;
        stats[3] = 15 * (combo + 1);
        stats[7] = 5 * combo;
      }
      if (code >= 7) stats[2] = kAttackDamage[code - 7][combo];
      if (code == 7) stats[1] = combo + 1;
      table.place(21 + 3 * s + combo,
                  kind(code, std::string(kActionNames[s]) + " " + std::to_string(combo + 1),
                       actionText(s, combo, stats), stats),
                  std::string("action ") + kActionNames[s]);
    }
  }
  table.place(39, kind(0, "Leader", "Leads the side", {300, 1, 12, 0, 0, 0, 0, 0}), "leader");
  // Unit codes 1-3, four ranks each at 40-51: hit points, shots, attack, what their symbol
  // heals (a third of the rank's hit points) and experience bonus. Ranks 1-3 are also
  // the cards of the troops' symbols, so they say what the symbol does.
  const char* units[] = {"Soldier", "Archer", "Knight"};
  const char* unitTexts[] = {"The lightest troop: light arrows, few HP.",
                             "Harder arrows and more HP than a soldier.",
                             "The heaviest troop: a ray that hits hardest, the most HP."};
  for (int u = 0; u < 3; ++u) {
    const UnitNumbers& n = kUnitNumbers[u];
    for (int rank = 0; rank < 4; ++rank) {
      const int hitPoints = n.hitPoints + n.hitPointsPerRank * rank;
      const int repair = hitPoints / 3;
      std::string text = unitTexts[u];
      if (rank < 3) text += " " + callsOrRaises(rank, repair, true);
      table.place(40 + 4 * u + rank,
                  kind(1 + u, std::string(units[u]) + " " + std::to_string(rank + 1), text,
                       {hitPoints, 1 + rank / 2, n.attack + n.attackPerRank * rank, repair, 0, 0,
                        0, 5 * rank}),
                  std::string("unit ") + units[u]);
    }
  }
}

std::vector<int> addUpgrades(GameTable& table) {
  // Their kinds (the tags) give the unlock list's and the notices' colours; only kinds 1
  // and 4 pair a light title with a light description, which both read on the dark
  // grounds they stand on (the others' descriptions are dark inks).
  const UpgradeRecord upgrades[] = {
      {.tag = 4,
       .title = "Tougher leader",
       .description = "The leader gains hit points",
       .modifiers = {{0, 0, 1, 250 * kOne}}},
      {.tag = 1,
       .title = "Sharper arrows",
       .description = "Archers hit twice as hard",
       .modifiers = {{2, 1, 2, 2 * kOne}}},
      {.tag = 4,
       .title = "Drilled soldiers",
       .description = "Soldiers hit harder and have more HP",
       .modifiers = {{1, 1, 1, 20 * kOne}, {1, 0, 1, 80 * kOne}}},
      {.tag = 1,
       .title = "Veterans",
       .description = "Knights learn faster",
       .modifiers = {{3, 3, 1, 50 * kOne}}},
  };
  std::vector<int> entries;
  for (const UpgradeRecord& u : upgrades) entries.push_back(table.allocate(u, "upgrade " + u.title));
  // The campaign's notices after a result: a skill point, a level reached.
  table.place(101,
              UpgradeRecord{.tag = 4,
                            .title = "Skill point earned",
                            .description = "Spend it on the upgrades screen to make your army stronger."},
              "skill point notice");
  table.place(102,
              UpgradeRecord{.tag = 1,
                            .title = "Level up!",
                            .description = "Your commander has reached a new level."},
              "level-up notice");
  return entries;
}

void addCurves(GameTable& table) {
  // The pulse panel's tint: alpha from three quarters to full and back over 30 frames,
  // so that the focused entry's caption still reads at the pulse's faintest.
  table.place(52,
              GameCurveRecord{.times = {0, 15, 30},
                              .values = {kOne * 3 / 4, kOne, kOne * 3 / 4},
                              .type = 4},
              "pulse panel's tint");
  // The map's selection pulse: a scale that breathes by a quarter.
  table.place(
      53, GameCurveRecord{.times = {0, 12, 24}, .values = {kOne, kOne + kOne / 4, kOne}, .type = 4},
      "map's selection pulse");
  // The titles' scale: a slow swell of a sixteenth.
  table.place(
      54,
      GameCurveRecord{.times = {0, 20, 40}, .values = {kOne, kOne + kOne / 16, kOne}, .type = 4},
      "title scale");
}

void addSounds(GameTable& table, const std::vector<std::string>& names) {
  // The four clicks are distinct; the other sounds share the demo's few files.
  const char* clicks[] = {"sounds/click.ogg", "sounds/click-1.ogg", "sounds/click-2.ogg",
                          "sounds/click-3.ogg"};
  const char* others[] = {"sounds/hit.ogg", "sounds/chime.ogg", "sounds/spin.ogg",
                          "sounds/stop.ogg", "sounds/blast.ogg"};
  for (int e = 137; e <= 189; ++e) {
    const char* file = e <= 140 ? clicks[e - 137] : others[(e - 141) % std::size(others)];
    table.place(e, ovix_bundle::SoundRecord{nameIndex(names, file)}, std::string("sound ") + file);
  }
}

// A side's board layout: the leader and the second in front of the side's corner, and
// twelve list positions in four rows of three (one column per unit type, keys 1-3), the
// rows nearer the bottom of the screen on higher layers; side 1 mirrors side 0. Each
// level moves the formation a little. The columns are wide enough for the hit-point
// labels centred on neighbouring units to stand apart, and the two sides' formations
// stay apart on every level.
ovix_bundle::BattleLayoutRecord demoLayout(int side, int level) {
  const auto at = [&](int x, int y, int layer, int key) {
    return ovix_bundle::LayoutPositionRecord{
        .x = side == 0 ? x : kDesignWidth - x, .y = y, .layer = layer, .key = key};
  };
  const int shift = 12 * level;
  ovix_bundle::BattleLayoutRecord layout{
      .side = side, .leader = at(120 + shift, 410, 3, 0), .second = at(220 + shift, 450, 5, 0)};
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      layout.positions.push_back(
          at(290 + shift + 72 * column + 14 * row, 320 + 48 * row, 1 + row, 1 + column));
    }
  }
  return layout;
}

// A picture node over its scene, a timeline with a sky and one decoration (an atlas
// picture at the top of the design screen), and its two board layouts (`level` moves
// them). The battle paints the scene under its background, which covers only the
// ground: the sky (the white picture tinted, larger than any screen) fills the rest. The
// skies are night skies: the battle's floating texts (damage in red, gains in light blue,
// the skills' names in their colours) stand on them.
// It starts a texel and a half off the screen, where its edge blends with the atlas
// around it.
// Returns the node's entry.
int addPictureNode(GameTable& table, int entry, const std::string& what, int picture,
                   int level, bool scrollingSky = false) {
  const uint32_t skies[] = {0xFF0A1224, 0xFF1A0C0A, 0xFF0A160C};
  const ovix_bundle::WidgetRecord sky{.typeId = ovix_bundle::kImageWidgetTypeId,
                                      .scaleX = 320 * kOne,
                                      .scaleY = 240 * kOne,
                                      .x = -480 * kOne,
                                      .y = -360 * kOne,
                                      .colour = skies[level % 3],
                                      .id = kImageWhite};
  // The versus scene's sky scrolls: its upgrade screen draws it as its backdrop.
  const ovix_bundle::WidgetRecord scrolling{.typeId = ovix_bundle::kScrollingBackgroundTypeId,
                                            .id = kVersusBackgroundPicture,
                                            .speed = kOne / 4};
  // The sky alone: a reel symbol hung over the board read as part of the game.
  const int scene = table.allocate(
      ovix_bundle::TimelineRecord{
          .loopLength = 240,
          .children = {ovix_bundle::SceneRef::inlined(scrollingSky ? scrolling : sky)}},
      what + " scene");
  ovix_bundle::PictureNodeRecord node{.scene = scene, .imageId = picture};
  for (int side = 0; side < 2; ++side) {
    node.layouts[side] =
        table.allocate(demoLayout(side, level), what + " layout " + std::to_string(side));
  }
  if (entry >= 0) {
    table.place(entry, node, what);
    return entry;
  }
  return table.allocate(node, what);
}

// The avatars' twelve states, keys 0-11, each showing a face (three of them two faces
// in turn); the battle starts an avatar on key 7.
ovix_bundle::AnimStateSetRecord avatarStates() {
  ovix_bundle::AnimStateSetRecord set;
  for (int key = 0; key < 12; ++key) {
    ovix_bundle::AnimStateRecord state{.key = key, .animations = {kAnimAvatarCalm + key % 4}};
    if (key % 5 == 0) state.animations.push_back(kAnimAvatarCalm + (key + 1) % 4);
    set.states.push_back(state);
  }
  return set;
}

}  // namespace

GameTable demoGameTable(const std::vector<std::string>& names) {
  GameTable table(ovix_bundle::gameDataLayout());
  table.place(kFontSetTableEntry, ovix_bundle::FontSetTableRecord{fontSets()}, "font-set table");
  addSkills(table);
  addKinds(table);
  const std::vector<int> upgrades = addUpgrades(table);
  // Skill points go mostly to the skills with timers, none to level 0.
  table.place(98,
              ovix_bundle::WeightTableRecord{
                  {{1, 6}, {2, 5}, {3, 4}, {4, 3}, {5, 3}, {6, 2}, {7, 2}, {8, 1}, {9, 1}}},
              "skill spread");
  addCurves(table);
  addSounds(table, names);
  addUnits(table);
  addPictureNode(table, kVersusSceneEntry, "versus picture node", nameIndex(names, kVersusPicture), 0,
                 true);
  ovix_bundle::BattleScreenRecord battle{.upgrades = upgrades};
  for (int i = 0; i < kLevels; ++i) {
    battle.levels.push_back(addPictureNode(table, -1, "level " + std::to_string(i),
                                           nameIndex(names, kLevelPictures[i]), i));
  }
  for (int e = kFirstKindEntry; e <= kLastKindEntry; ++e) battle.kinds.push_back(e);
  table.allocate(battle, "battle screen");
  table.place(kAvatarStatesEntry, avatarStates(), "avatar states");
  addSceneData(table, names);
  addPages(table, names);
  addComputerPlayer(table);
  addGameCenter(table);
  addMenuScreens(table, names);
  addCampaign(table, names);
  return table;
}

ovix_bundle::GameTableLimits demoGameTableLimits(const std::vector<std::string>& names) {
  return {.names = names,
          .animations = kAnimationCount,
          .fonts = kFontCount,
          .atlasImages = kImageCount,
          .partCounts = demoAnimationPartCounts(),
          .animationFacts = demoAnimationFacts()};
}

void addGameData(Content& content) {
  const GameTable table = demoGameTable(content.names);
  const std::string fault =
      ovix_bundle::validateGameTable(table, demoGameTableLimits(content.names));
  if (!fault.empty()) throw std::invalid_argument(fault);
  for (const std::string& pending : ovix_bundle::pendingEntries(table)) {
    std::printf("bundlegen: pending: %s\n", pending.c_str());
  }
  ovix_bundle::writeResource(content.folder, kGameDataName, table.write());
}

}  // namespace ovix_bundlegen
