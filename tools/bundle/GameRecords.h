// Records of the game data's definitions, sounds and level definitions, written as the
// game core's classes read them: kind definitions, skill definitions, weight tables,
// upgrades with their stat modifiers, sounds and picture nodes.
//
// A field the reader could not read back (a value beyond its byte or short, more
// entries than a count holds) throws std::invalid_argument. Values inside their field
// but outside what the game accepts (a kind code of 15, a stat index of 9) are written
// as given: the game-data validator judges them, and tests write them on purpose.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/bundle/DataWriter.h"
#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {

// Field checks of the record writers: the value when it fits its field, else
// std::invalid_argument "game record: <what>".
int checkedField(int v, int low, int high, const char* what);
int signedByteField(int v, const char* what);
int signedShortField(int v, const char* what);
// A signed 16-bit count.
int shortCount(size_t n, const char* what);
// A list of references to table entries: its count, then each reference.
void writeRefs(const std::vector<int>& entries, ObjectTableWriter& table, const char* what);

// Type ids of the application's factory.
constexpr int16_t kKindDefTypeId = 51;
constexpr int16_t kUpgradeTypeId = 52;
constexpr int16_t kSkillDefTypeId = 53;
constexpr int16_t kWeightTableTypeId = 54;
constexpr int16_t kPictureNodeTypeId = 56;
constexpr int16_t kSoundTypeId = 81;

struct KindDefRecord {
  int kind = 0;  // 0 leader, 1-3 units, 4-9 symbol actions, 10-14 items
  std::string name{};
  std::string description{};
  // stat0 .. stat7; stat1 is a signed byte, the others signed shorts; none: absent.
  std::array<std::optional<int>, 8> stats{};
};
void writeKindDef(const KindDefRecord& k, DataWriter& data, BitWriter& bits);

struct SkillDefRecord {
  int index = 0;  // 0-9
  std::string text1{}, text2{}, text3{};
  std::vector<int> rates{};  // percent per skill level 0-10, signed bytes
};
void writeSkillDef(const SkillDefRecord& s, DataWriter& data);

struct WeightEntry {
  int value = 0;   // the skill level the entry raises
  int weight = 0;  // a signed byte
};
struct WeightTableRecord {
  std::vector<WeightEntry> entries{};
};
void writeWeightTable(const WeightTableRecord& w, DataWriter& data);

struct StatModifierRecord {
  int targetKind = 0;
  int stat = 0;       // 0-5: stat0, stat2, stat3, stat7, stat4, stat6
  int mode = 0;       // 0 set, 1 add, 2 multiply
  int32_t value = 0;  // 16.16
};
struct UpgradeRecord {
  int tag = 0;
  std::string title{};
  std::string description{};
  std::vector<StatModifierRecord> modifiers{};
};
void writeUpgrade(const UpgradeRecord& u, DataWriter& data);

struct SoundRecord {
  int soundId = 0;  // name-table entry
};
void writeSound(const SoundRecord& s, DataWriter& data);

struct PictureNodeRecord {
  int scene = 0;                 // object-table entry
  int imageId = 0;               // name-table entry
  int unused = 0;                // read and not kept
  std::array<int, 2> layouts{};  // object-table entries, by side
};
void writePictureNode(const PictureNodeRecord& p, ObjectTableWriter& table);

// The campaign map screen: the scrolling background's picture (name-table entries 57-61)
// and the map group (a named group holding the picture node, the labels and the levels).
constexpr int16_t kCampaignScreenTypeId = 63;
struct CampaignScreenRecord {
  int background = 57;  // name-table entry
  int map = 0;          // object-table entry
};
void writeCampaignScreen(const CampaignScreenRecord& c, ObjectTableWriter& table);

}  // namespace ovix_bundle
