// The scene objects of the game data: keyframe curves, widgets, timelines with their
// tracks, named nodes and named groups, radial shapes, as the game's read operations consume them, and
// the validator of what the game relies on.
//
// The writers lay out what they are given, so that tests can make broken records: a
// reference names any entry, a track any child index, and the `raw` counts replace the
// counts the writer would derive (a negative count included). Values that do not fit
// their fields throw std::invalid_argument. `validateScene` checks the records and the
// demo bundle passes its scene through it.
//
//   SceneTable scene{table.count()};
//   int curve = scene.add(CurveRecord{{0, 10}, {0, 0x10000}});
//   int image = scene.add(WidgetRecord{.typeId = kImageWidgetTypeId, .id = 3});
//   scene.add(TimelineRecord{.children = {SceneRef::to(image)},
//                            .tracks = {{.child = 0, .curve = curve, .kind = 3}}});
//   writeSceneTable(table, scene);
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "tools/bundle/DataWriter.h"
#include "tools/bundle/ObjectTable.h"

namespace ovix_bundle {

// Type ids of the application's factory.
constexpr int16_t kAnimCurveTypeId = 12;
constexpr int16_t kNamedGroupTypeId = 64;
constexpr int16_t kTaggedTextNodeTypeId = 65;
constexpr int16_t kTaggedNodeTypeId = 66;
constexpr int16_t kNamedNodeTypeId = 67;
constexpr int16_t kImageWidgetTypeId = 72;
constexpr int16_t kAnimSpriteTypeId = 73;
constexpr int16_t kDrawableWidgetTypeId = 74;
constexpr int16_t kResourceWidgetTypeId = 75;
constexpr int16_t kScrollingBackgroundTypeId = 76;
constexpr int16_t kRadialEffectTypeId = 77;
constexpr int16_t kRadialShapeTypeId = 78;
constexpr int16_t kTimelineTypeId = 79;

// The type ids of the widget classes (72 to 77).
bool isWidgetTypeId(int typeId);

// Key times (ascending, at least two), one value per component for each key (key after
// key), 1 to 4 components, and the interpolation type (0 linear, 1 quadratic, 2 cubic,
// 3 step, 4 cosine).
struct CurveRecord {
  std::vector<int32_t> times;
  std::vector<int32_t> values;
  int components = 1;
  int type = 0;
};

struct WidgetRecord {
  int16_t typeId = kImageWidgetTypeId;
  // Present fields are written and flagged; absent ones keep the widget's defaults.
  std::optional<int32_t> scaleX{};    // 16.16
  std::optional<int32_t> scaleY{};    // 16.16
  std::optional<int32_t> rotation{};  // 16.16 degrees
  int32_t x = 0;                      // 16.16 virtual pixels
  int32_t y = 0;
  std::optional<uint32_t> colour{};  // ARGB
  std::optional<int> additive{};     // a signed byte
  // The quad of an image widget, the animation of a sprite, the id of a drawable widget,
  // the name-table index of a resource widget or a scrolling background (57 to 61), the
  // table entry of a radial effect's shape.
  int id = 0;
  // A scrolling background's 16.16 pixels per frame.
  int32_t speed = 0;
};

// A reference of the object graph: an entry of the table, or a widget written inline.
struct SceneRef {
  int entry = -1;
  std::optional<WidgetRecord> inlineWidget{};

  static SceneRef to(int entry) { return SceneRef{entry, std::nullopt}; }
  static SceneRef inlined(const WidgetRecord& widget) { return SceneRef{-1, widget}; }
};

// Track kinds.
constexpr int kTrackScale = 0;
constexpr int kTrackRotation = 1;
constexpr int kTrackPosition = 2;
constexpr int kTrackAlpha = 3;
constexpr int kTrackVisibility = 4;

struct TrackRecord {
  int child = 0;            // index into the timeline's children, an unsigned byte
  int curve = 0;            // table entry of the curve
  int loops = 0;            // signed byte; 0 or less: for ever
  int32_t speed = 0x10000;  // 16.16 curve time units per frame
  int kind = 0;             // signed byte
};

struct TimelineRecord {
  int repeats = 0;  // 0 or less: for ever
  int32_t loopLength = 0;
  std::vector<SceneRef> children{};
  std::vector<TrackRecord> tracks{};
  std::optional<int> rawChildCount{};
  std::optional<int> rawTrackCount{};
};

// A named node (67), tagged node (66) or tagged text node (65, which alone writes the
// fields after the child).
struct NamedNodeRecord {
  int16_t typeId = kNamedNodeTypeId;
  std::string name;
  SceneRef child;
  int firstValue = 0;
  int secondValue = 0;
  int byteValue = 0;
  std::string text{};
  std::optional<int> extra{};   // table entry
  std::optional<int> option{};  // signed byte
};

struct NamedGroupRecord {
  std::string name;
  std::vector<SceneRef> members{};
  std::optional<int> rawMemberCount{};
};

// One part of an animation's frame 0 placed on the 1024 x 600 design screen, turned by
// a signed byte of degrees and scaled in percent.
struct RadialElement {
  int x = 0;
  int y = 0;
  int angle = 0;
  int scale = 100;
  int part = 0;
};

struct RadialShapeRecord {
  int animation = 0;
  std::vector<RadialElement> elements{};
  std::optional<int> rawElementCount{};
};

using SceneRecord = std::variant<CurveRecord, WidgetRecord, TimelineRecord, NamedNodeRecord,
                                 NamedGroupRecord, RadialShapeRecord>;

int16_t typeIdOf(const SceneRecord& record);
void writeCurve(DataWriter& data, const CurveRecord& curve);
void writeWidget(DataWriter& data, BitWriter& bits, const WidgetRecord& widget);
// The record of one object (after the table's beginRecord), inline widgets included.
void writeSceneRecord(ObjectTableWriter& table, const SceneRecord& record);

// The scene's entries of a game-data table: consecutive entries from `first` on.
struct SceneTable {
  int first = 0;
  std::vector<SceneRecord> records{};

  // The new record's entry number.
  int add(SceneRecord record);
  const SceneRecord* at(int entry) const;
};

// Declares and writes every entry of the scene in order. Throws std::invalid_argument
// unless the table has exactly `first` entries and all of them have their records.
void writeSceneTable(ObjectTableWriter& table, const SceneTable& scene);

// What the scene's records may name: animations of the bank, the files of the master
// data file's name table (an empty one names nothing), images of the image atlas; and
// the part count of each animation, when known, for the parts radial shapes place.
struct SceneLimits {
  int animations = 0;
  std::vector<std::string> names{};
  int atlasImages = 0;
  std::vector<int> partCounts{};
};

// A scene record at its entry of a table, and what the entry holds in words.
struct SceneEntry {
  int entry = 0;
  SceneRecord record;
  std::string what;
};

// The first fault of the scene's records, naming the entry; empty when there is none.
// typeIds are those of the whole table, for references outside the scene. Checked:
// references to nothing or to the wrong class, counts that do not match, curves without
// two ascending keys and full values or of an unknown type (they write no values), track
// children out of range, scale and position tracks on one-component curves, a widget in
// two timelines or twice in one, animations, names and atlas images that do not exist,
// scrolling background pictures outside 57 to 61, radial effects on anything but a
// radial shape, and radial shapes with more than 16384 elements or parts their
// animation lacks.
std::string validateSceneEntries(const std::vector<SceneEntry>& entries,
                                 const std::vector<int16_t>& typeIds, const SceneLimits& limits);
// The same for a scene table, each entry described by its class.
std::string validateScene(const SceneTable& scene, const std::vector<int16_t>& typeIds,
                          const SceneLimits& limits);

}  // namespace ovix_bundle
