// The game data's object table laid out by the fixed entries that the game's code names
// (the computer player at 0, the skills at 7-15, kind definitions at 16-51, curves at
// 52-54, sounds at 137-189, ...), with every other record at a free entry. Entries that
// nothing uses, and fixed entries whose class a later part of the game brings, hold an
// inert filler (an empty weight table); the latter are listed as pending with the topic
// that replaces them.
//
// The validator checks what the game relies on before the table is written: each fixed
// entry holds its class, each reference names an entry of the class the record expects,
// each name-table index names a file, kind codes fit their entries, skill rates cover
// levels 0-10, weight tables raise skill levels with non-negative weights, stat
// modifiers name a stat 0-5 and a mode 0-2, page lists hold a page, page styles name
// fonts of the font table, page images name atlas images, slideshows name image files,
// the battle screen's levels, upgrades and kinds are of their classes and its kinds
// cover the kind entries 16-51, board layouts keep to 13 list positions on layers 0-6
// of side 0 or 1, avatar states name animations of the bank, and the computer player's
// rules aim at kind codes 1-9 under conditions whose children are conditions (an
// aggregate's a unit node), whose comparisons have a child, whose unit nodes look at
// side 0 or 1, whose aggregates reduce by modes 0-3, and whose logic nodes form no
// circle and nest at most kMaxConditionDepth deep. Unit templates stand at
// the entries of their kind and side, name animations of the bank, have idle and hurt
// lists, head and body parts that are root parts of their base animation, hurt, death
// and burst animations that end, and a projectile as weapon; a missile's effects end;
// the effects that remove themselves (level, periodic, heal, arrival) end, and the
// strike's animation ends after at least 81 frames. The campaign map's group holds a
// picture node over a resource widget and 1-127 levels, whose boards name battle levels
// and whose costs are not negative.
//
//   GameTable table(gameDataLayout());
//   table.place(98, WeightTableRecord{...}, "skill spread");
//   int skill0 = table.allocate(SkillDefRecord{.index = 0, ...}, "skill 0");
//   std::string fault = validateGameTable(table, {.names = names});
//   std::vector<uint8_t> bytes = table.write();
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "tools/bundle/AiData.h"
#include "tools/bundle/BattleData.h"
#include "tools/bundle/FontTable.h"
#include "tools/bundle/GameCenterData.h"
#include "tools/bundle/GameRecords.h"
#include "tools/bundle/MenuScreenData.h"
#include "tools/bundle/SceneData.h"
#include "tools/bundle/PageData.h"

namespace ovix_bundle {

constexpr int16_t kCurveTypeId = kAnimCurveTypeId;
constexpr int16_t kComputerPlayerTypeId = kAiDecisionTypeId;
// Classes of later parts of the game that fixed entries wait for.
constexpr int16_t kUnitTypeId = 60;
constexpr int16_t kProjectileTypeId = 61;
constexpr int16_t kTimelineClassTypeId = kTimelineTypeId;

// What an entry holds when the game reads nothing there: written as an empty weight
// table. `standsFor` is the class a later part puts there (0: an unused entry, or a
// class no type id names yet) and `topic` that part.
struct FillerRecord {
  int16_t standsFor = 0;
  std::string topic{};
};

struct FontSetTableRecord {
  std::vector<FontSetRecord> sets{};
};

// A keyframe curve (an engine class), as the scene's records have it.
using GameCurveRecord = CurveRecord;

// The scene's records (curves, widgets, timelines, named nodes and groups) stand in the
// table beside the game's own; the scene's validator checks them.
using GameRecord =
    std::variant<FillerRecord, FontSetTableRecord, CurveRecord, KindDefRecord, SkillDefRecord,
                 WeightTableRecord, UpgradeRecord, SoundRecord, PictureNodeRecord, WidgetRecord,
                 TimelineRecord, NamedNodeRecord, NamedGroupRecord, RadialShapeRecord,
                 PageListRecord, PageStyleRecord, PageElementRecord, SlideshowRecord,
                 BattleScreenRecord, BattleLayoutRecord, AnimStateSetRecord, AiDecisionRecord,
                 RuleRecord, LogicConditionRecord, ConstConditionRecord, UnitConditionRecord,
                 AggregateConditionRecord, UnitRecord, ProjectileRecord, GameCenterRecord,
                 LinkListRecord, CarouselRecord, LinkPageRecord,
                 CampaignScreenRecord>;

// The type id an entry is written with, and the class it stands for (a filler's
// standsFor, otherwise the type id).
int16_t writtenTypeId(const GameRecord& record);
int16_t classTypeId(const GameRecord& record);

// A range of fixed entries: the class the game expects there and what for; `later`
// names the part of the game that brings the class (a filler stands in until then).
struct FixedEntry {
  int first = 0;
  int last = 0;
  int16_t typeId = 0;
  const char* what = "";
  const char* later = nullptr;
};

// The fixed entries the game's code names, in entry order.
const std::vector<FixedEntry>& gameDataLayout();

struct GameEntry {
  GameRecord record{};
  std::string what{};
  bool placed = false;
};

class GameTable {
 public:
  // Every fixed entry starts with its filler; the table reaches past the last one.
  explicit GameTable(const std::vector<FixedEntry>& layout);

  // Puts a record at a fixed entry (or any entry not yet placed), replacing its filler.
  // Throws std::invalid_argument for an entry placed twice.
  void place(int entry, GameRecord record, std::string what);
  // Puts a record at the first free entry (neither fixed nor placed), growing the table
  // when none is left; returns the entry.
  int allocate(GameRecord record, std::string what);

  int size() const { return static_cast<int>(entries_.size()); }
  const GameEntry& at(int entry) const { return entries_.at(static_cast<size_t>(entry)); }
  GameEntry& at(int entry) { return entries_.at(static_cast<size_t>(entry)); }
  const std::vector<FixedEntry>& layout() const { return layout_; }
  // The fixed range an entry lies in, or null.
  const FixedEntry* fixedAt(int entry) const;
  std::vector<int16_t> typeIds() const;

  // The object table's bytes (count, type ids, presence bits, records).
  std::vector<uint8_t> write() const;

 private:
  std::vector<FixedEntry> layout_;
  std::vector<GameEntry> entries_;
};

// What the records may name outside the table.
struct GameTableLimits {
  std::vector<std::string> names{};  // the master data file's name table
  int animations = 0;                // the animation bank's size
  int fonts = 0;                     // the font table's size
  int atlasImages = 0;               // the image atlas's size
  std::vector<int> partCounts{};     // each animation's part count, when known
  // Each animation's frame count, loop count (0: endless) and parts (sheet frame and
  // parent, -1 for a root part), when known: the unit and effect checks need them.
  struct AnimationFacts {
    int frameCount = 0;
    int loopCount = 0;
    std::vector<int> partFrames{};
    std::vector<int> partParents{};
  };
  std::vector<AnimationFacts> animationFacts{};
};

// The first fault, naming the entry; empty when the table is sound.
std::string validateGameTable(const GameTable& table, const GameTableLimits& limits);

// The fixed entries that hold fillers for classes still to come: "entry 0: computer
// player (computer player)", one line per fixed range.
std::vector<std::string> pendingEntries(const GameTable& table);

}  // namespace ovix_bundle
