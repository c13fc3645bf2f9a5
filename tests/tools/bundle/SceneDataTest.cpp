// The scene records: the validator names the entry of each fault the game relies on
// the build to catch, the writers refuse what cannot be written, and the demo bundle's
// scene passes.
#include "tools/bundle/SceneData.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/FixedPoint.h"

namespace ovix_bundle {
namespace {

using ovix_test::kOne;

// A valid scene: a two-component curve (0), a one-component curve (1), an image widget
// (2), a sprite (3), a resource widget (4), a timeline over 2 and 3 (5), a named node
// over 4 (6) and a group (7).
SceneTable validScene() {
  // Entries are numbered in the order they are added, and SceneRef::to(n) names entry n, so the
  // numbers in the comment above must stay in step with these calls.
  SceneTable s;
  // Values hold one per component for each key: two keys of two components need four values, and
  // the one-component curve below needs two.
  s.add(CurveRecord{.times = {0, 10}, .values = {0, 0, kOne, kOne}, .components = 2});
  s.add(CurveRecord{.times = {0, 10}, .values = {0, kOne}, .components = 1, .type = 4});
  // An unset typeId gives an image widget, whose id is an atlas image; 3 is within kLimits' four.
  s.add(WidgetRecord{.id = 3});
  // The sprite's id is an animation (1 of kLimits' 2), and the resource widget's id is a name (2,
  // backdrop.png).
  s.add(WidgetRecord{.typeId = kAnimSpriteTypeId, .id = 1});
  s.add(WidgetRecord{.typeId = kResourceWidgetTypeId, .id = 2});
  // A track's child indexes this timeline's own children list, while its curve is a table entry:
  // child 0 (entry 2) takes position from two-component curve 0, and child 1 (entry 3) takes alpha
  // from curve 1.
  s.add(TimelineRecord{.loopLength = 10,
                       .children = {SceneRef::to(2), SceneRef::to(3)},
                       .tracks = {TrackRecord{.child = 0, .curve = 0, .kind = kTrackPosition},
                                  TrackRecord{.child = 1, .curve = 1, .kind = kTrackAlpha}}});
  s.add(NamedNodeRecord{.name = "n", .child = SceneRef::to(4)});
  s.add(NamedGroupRecord{.name = "g", .members = {SceneRef::to(5), SceneRef::to(6)}});
  return s;
}

// Gives the validator one type id per record, in table order; it is called again after each change
// so that added records count too.
std::vector<int16_t> typeIdsOf(const SceneTable& s) {
  std::vector<int16_t> ids;
  for (const SceneRecord& r : s.records) ids.push_back(typeIdOf(r));
  return ids;
}

// Name 1 is a hole of the name table: it names nothing.
const SceneLimits kLimits{.animations = 2, .names = {"data", "", "backdrop.png"}, .atlasImages = 4};

// The timeline is entry 5; std::get throws std::bad_variant_access if a change put another kind of
// record there.
TimelineRecord& timeline(SceneTable& s) { return std::get<TimelineRecord>(s.records[5]); }

// Each expected message names the entry number, its record class and the element concerned, and
// must match exactly.
TEST(SceneDataTest, ValidatorNamesTheEntryOfEachFault) {
  struct Case {
    const char* name;
    std::function<void(SceneTable&)> damage;
    std::string fault;
  };
  const Case cases[] = {
      {"child of the wrong class", [](SceneTable& s) { timeline(s).children[1] = SceneRef::to(0); },
       "entry 5 (timeline): child 1: entry 0 is a curve, not a widget"},
      {"curve of the wrong class", [](SceneTable& s) { timeline(s).tracks[0].curve = 2; },
       "entry 5 (timeline): track 0: entry 2 is a image widget, not a curve"},
      {"track child out of range", [](SceneTable& s) { timeline(s).tracks[1].child = 2; },
       "entry 5 (timeline): track 1: drives child 2 of 2"},
      {"position on one component", [](SceneTable& s) { timeline(s).tracks[1].kind = kTrackPosition; },
       "entry 5 (timeline): track 1: kind 2 needs two values, the curve has one"},
      {"scale on one component", [](SceneTable& s) { timeline(s).tracks[1].kind = kTrackScale; },
       "entry 5 (timeline): track 1: kind 0 needs two values, the curve has one"},
      {"curve of an unknown type", [](SceneTable& s) { std::get<CurveRecord>(s.records[1]).type = 5; },
       "entry 1 (curve): curve of unknown type 5 writes no values"},
      {"a widget twice in one timeline",
       [](SceneTable& s) { timeline(s).children.push_back(SceneRef::to(2)); },
       "entry 2 (image widget): child of two timelines or twice of one, so rescaled twice"},
      {"a widget in two timelines",
       [](SceneTable& s) { s.add(TimelineRecord{.loopLength = 1, .children = {SceneRef::to(3)}}); },
       "entry 3 (animated sprite): child of two timelines or twice of one, so rescaled twice"},
      {"animation naming nothing", [](SceneTable& s) { std::get<WidgetRecord>(s.records[3]).id = 2; },
       "entry 3 (animated sprite): animation 2 does not exist"},
      {"name naming nothing", [](SceneTable& s) { std::get<WidgetRecord>(s.records[4]).id = -1; },
       "entry 4 (resource widget): name -1 does not exist"},
      {"name naming a hole", [](SceneTable& s) { std::get<WidgetRecord>(s.records[4]).id = 1; },
       "entry 4 (resource widget): name 1 does not exist"},
      {"atlas image naming nothing", [](SceneTable& s) { std::get<WidgetRecord>(s.records[2]).id = 4; },
       "entry 2 (image widget): atlas image 4 does not exist"},
      {"inline widget naming nothing",
       [](SceneTable& s) {
         // An inline child is checked like a table entry, and its message is reported under the
         // record that holds it, here entry 6.
         std::get<NamedNodeRecord>(s.records[6]).child =
             SceneRef::inlined(WidgetRecord{.typeId = kAnimSpriteTypeId, .id = 9});
       },
       "entry 6 (named node): child: animation 9 does not exist"},
      {"node child of the wrong class",
       [](SceneTable& s) { std::get<NamedNodeRecord>(s.records[6]).child = SceneRef::to(7); },
       "entry 6 (named node): child: entry 7 is a named group, not a widget"},
      {"member outside the table",
       [](SceneTable& s) { std::get<NamedGroupRecord>(s.records[7]).members.push_back(SceneRef::to(8)); },
       "entry 7 (named group): member 2: references nothing (entry 8)"},
      {"raw count", [](SceneTable& s) { timeline(s).rawTrackCount = -1; },
       "entry 5 (timeline): track count -1 does not match the 2 written"},
      {"curve keys not ascending",
       [](SceneTable& s) { std::get<CurveRecord>(s.records[0]).times = {10, 10}; },
       "entry 0 (curve): curve key times do not ascend"},
      {"curve values short", [](SceneTable& s) { std::get<CurveRecord>(s.records[0]).values.pop_back(); },
       "entry 0 (curve): a curve needs one value per component for each key"},
  };
  // The untouched scene must yield an empty message, so each message below is due to its one
  // change.
  const SceneTable valid = validScene();
  EXPECT_EQ(validateScene(valid, typeIdsOf(valid), kLimits), "");
  for (const Case& c : cases) {
    SceneTable s = validScene();
    // Each case damages its own freshly built scene, so no change carries over into the next case.
    c.damage(s);
    EXPECT_EQ(validateScene(s, typeIdsOf(s), kLimits), c.fault) << c.name;
  }
}

// A valid scene of the extras: a radial shape (0) of animation 1's three parts, an
// effect on it (1) and a scrolling background of picture 58 (2); names 57 to 60 name
// files, 61 is a hole.
SceneTable validExtras() {
  // extrasLimits gives animation 1 three parts, so parts 0 to 2 are valid, while 3 or -1 are
  // refused.
  SceneTable s;
  s.add(RadialShapeRecord{.animation = 1,
                          .elements = {RadialElement{.part = 0}, RadialElement{.part = 1},
                                       RadialElement{.part = 2}}});
  // A radial effect's id is the table entry of its shape, here entry 0.
  s.add(WidgetRecord{.typeId = kRadialEffectTypeId, .id = 0});
  // Picture 58 lies in the background range 57 to 61, and extrasLimits gives it a file.
  s.add(WidgetRecord{.typeId = kScrollingBackgroundTypeId, .id = 58, .speed = kOne / 4});
  return s;
}

SceneLimits extrasLimits() {
  // Sixty-two names make ids 0 to 61 valid indexes, but only 57 to 60 get a file, so 61 passes the
  // range check and fails the name check, while 56 fails the range check.
  SceneLimits limits{.animations = 2, .atlasImages = 4, .partCounts = {1, 3}};
  limits.names.assign(62, "");
  for (int i = 57; i <= 60; ++i) limits.names[i] = "background.png";
  return limits;
}

// Both helpers use std::get, so they expect the records that validExtras places at those entries.
RadialShapeRecord& shape(SceneTable& s) { return std::get<RadialShapeRecord>(s.records[0]); }
WidgetRecord& widget(SceneTable& s, int entry) { return std::get<WidgetRecord>(s.records[entry]); }

TEST(SceneDataTest, ValidatorChecksBackgroundPicturesAndRadialShapes) {
  struct Case {
    const char* name;
    std::function<void(SceneTable&)> damage;
    std::string fault;
  };
  const Case cases[] = {
      {"background picture outside the cache", [](SceneTable& s) { widget(s, 2).id = 56; },
       "entry 2 (scrolling background): picture 56 is not a background picture (57 to 61)"},
      {"background picture without a file", [](SceneTable& s) { widget(s, 2).id = 61; },
       "entry 2 (scrolling background): name 61 does not exist"},
      {"effect on another class", [](SceneTable& s) { widget(s, 1).id = 2; },
       "entry 1 (radial effect): shape entry 2 is a scrolling background, not a radial shape"},
      {"effect on nothing", [](SceneTable& s) { widget(s, 1).id = 9; },
       "entry 1 (radial effect): shape references nothing (entry 9)"},
      {"element count", [](SceneTable& s) { shape(s).rawElementCount = 5; },
       "entry 0 (radial shape): element count 5 does not match the 3 written"},
      {"more elements than 16-bit indices reach",
       [](SceneTable& s) { shape(s).elements.resize(16385); },
       "entry 0 (radial shape): 16385 elements, more than 16384"},
      {"animation outside the bank", [](SceneTable& s) { shape(s).animation = 2; },
       "entry 0 (radial shape): animation 2 does not exist"},
      {"part the animation lacks", [](SceneTable& s) { shape(s).elements[2].part = 3; },
       "entry 0 (radial shape): element 2: part 3 of animation 1 does not exist (it has 3)"},
      {"negative part", [](SceneTable& s) { shape(s).elements[0].part = -1; },
       "entry 0 (radial shape): element 0: part -1 of animation 1 does not exist (it has 3)"},
  };
  const SceneLimits limits = extrasLimits();
  const SceneTable valid = validExtras();
  EXPECT_EQ(validateScene(valid, typeIdsOf(valid), limits), "");
  for (const Case& c : cases) {
    SceneTable s = validExtras();
    c.damage(s);
    EXPECT_EQ(validateScene(s, typeIdsOf(s), limits), c.fault) << c.name;
  }
  // The most elements the indices reach pass.
  SceneTable most = validExtras();
  // The added default elements pass the part check, so only the count separates this scene from
  // the 16385 case.
  shape(most).elements.resize(16384);
  EXPECT_EQ(validateScene(most, typeIdsOf(most), limits), "");
}

TEST(SceneDataTest, WritersRefuseWhatDoesNotFitAndKeepTheTableInOrder) {
  // The object table already holds one object, of type 9, whose record has begun, so the scene's
  // entries must follow it.
  ObjectTableWriter table;
  table.add(9);
  table.beginRecord(0);
  // The scene's entry numbers must be the table's: it starts after the font-set table.
  EXPECT_THROW(writeSceneTable(table, validScene()), std::invalid_argument);
  // Constructed with 1, the scene numbers its entries from 1, which matches the table's one
  // existing object, so the write is accepted.
  SceneTable after{1};
  after.add(CurveRecord{.times = {0, 1}, .values = {0, 1}});
  EXPECT_NO_THROW(writeSceneTable(table, after));
  // The curve's type id is appended after the 9, in table order.
  EXPECT_EQ(table.typeIds(), (std::vector<int16_t>{9, kAnimCurveTypeId}));

  DataWriter data;
  BitWriter bits;
  // An id of 0x8000 is past the signed 16-bit range and is refused, as is an additive of 300.
  EXPECT_THROW(writeWidget(data, bits, WidgetRecord{.id = 0x8000}), std::invalid_argument);
  EXPECT_THROW(writeWidget(data, bits, WidgetRecord{.additive = 300}), std::invalid_argument);
  // A timeline type id is not one the widget writer accepts.
  EXPECT_THROW(writeWidget(data, bits, WidgetRecord{.typeId = kTimelineTypeId}), std::invalid_argument);
  // A radial effect's shape is a table reference: never negative.
  EXPECT_THROW(writeWidget(data, bits, WidgetRecord{.typeId = kRadialEffectTypeId, .id = -1}),
               std::invalid_argument);
  ObjectTableWriter t1;
  SceneTable farAngle;
  // The angle 128 here and the track child 256 below are refused only when the whole table is
  // written, not when the records are added.
  farAngle.add(RadialShapeRecord{.elements = {RadialElement{.angle = 128}}});
  EXPECT_THROW(writeSceneTable(t1, farAngle), std::invalid_argument);
  ObjectTableWriter t2;
  SceneTable farChild;
  farChild.add(TimelineRecord{.tracks = {TrackRecord{.child = 256}}});
  EXPECT_THROW(writeSceneTable(t2, farChild), std::invalid_argument);
}

}  // namespace
}  // namespace ovix_bundle
