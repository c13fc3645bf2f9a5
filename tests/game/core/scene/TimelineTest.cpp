// Timelines: the scene clock with its repeats, each track's own speed and loops, what
// each kind of track sets, the rescale of the children, and the records refused at read.
#include "game/core/scene/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/Strings.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/NamedNode.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/FixedPoint.h"

namespace ovix_test {
namespace {

using ovix_bundle::CurveRecord;
using ovix_bundle::NamedGroupRecord;
using ovix_bundle::NamedNodeRecord;
using ovix_bundle::SceneRef;
using ovix_bundle::SceneTable;
using ovix_bundle::TimelineRecord;
using ovix_bundle::TrackRecord;
using ovix_bundle::WidgetRecord;

// Design-screen pixels go in whole and are stored in 16.16.
WidgetRecord drawable(int x = 0, int y = 0) {
  return WidgetRecord{.typeId = ovix_bundle::kDrawableWidgetTypeId, .x = x * kOne, .y = y * kOne};
}

// A ramp whose value is its time in 16.16, read back through a position track's x on
// the design screen (rounded: the 16.16 interpolation may fall short by a fraction).
CurveRecord ramp(int duration) {
  // Two keys, at time 0 and at duration, each holding an x and a y equal to that time in 16.16.
  return CurveRecord{.times = {0, duration},
                     .values = {0, 0, duration * kOne, duration * kOne},
                     .components = 2,
                     .type = 0};
}

// Entries are laid out as curve 0, widget 1, timeline 2. A track's curve names a scene entry while
// its child indexes the timeline's children, so both are 0 here.
class TimelineTest : public SceneTest {
 protected:
  // A timeline over one widget (entry 1) and one curve (entry 0), with the tracks given.
  game_Timeline__ref timeline(const CurveRecord& curve, int repeats, int32_t loopLength,
                              std::vector<TrackRecord> tracks) {
    SceneTable scene;
    scene.add(curve);
    scene.add(drawable());
    scene.add(TimelineRecord{.repeats = repeats,
                             .loopLength = loopLength,
                             .children = {SceneRef::to(1)},
                             .tracks = std::move(tracks)});
    return readEntry<game_Timeline>(scene, 2);
  }

  // Rounds to the nearest pixel by adding a half before the shift: 50 x 65536 - 3 gives (3276797 +
  // 32768) >> 16 = 50.
  static jint rampValue(const game_Timeline__ref& t) { return (t->getChild(0)->x + kOne / 2) >> 16; }

  // The ramp's value after start and after each of `updates` updates.
  static std::vector<jint> rampValues(const game_Timeline__ref& t, int updates) {
    std::vector<jint> seen;
    t->start();
    seen.push_back(rampValue(t));
    for (int i = 0; i < updates; ++i) {
      t->update();
      seen.push_back(rampValue(t));
    }
    return seen;
  }
};

// The ramp outlasts every frame reached, so the value read is the scene frame. Two repeats of 100
// count 0 to 99 twice and hold 99 from frame 200, with lastFrame = 2 x 100 - 1 = 199. Zero repeats
// wraps forever: 250 % 100 = 50 and 450 % 100 = 50.
TEST_F(TimelineTest, SceneTimeRepeatsThenHoldsItsLastFrame) {
  const TrackRecord clock{.child = 0, .curve = 0, .kind = ovix_bundle::kTrackPosition};
  const std::vector<jint> twice = rampValues(timeline(ramp(1000), 2, 100, {clock}), 250);
  for (int f = 0; f <= 250; ++f) {
    const jint expected = f < 200 ? f % 100 : 99;
    ASSERT_EQ(twice[f], expected) << "frame " << f;
  }
  EXPECT_EQ(timeline(ramp(1000), 2, 100, {clock})->lastFrame, 199);

  const std::vector<jint> forever = rampValues(timeline(ramp(1000), 0, 100, {clock}), 450);
  EXPECT_EQ(forever[250], 50);
  EXPECT_EQ(forever[450], 50);
}

TEST_F(TimelineTest, HalfSpeedTrackHoldsOrWrapsByItsLoops) {
  // Kind 2 is the position track, and speed kOne / 2 advances it a whole step every second update.
  // With one loop it reaches 49 at update 98 and holds. With loops 0 it wraps after 100 updates,
  // 50 track frames.
  const TrackRecord once{.child = 0, .curve = 0, .loops = 1, .speed = kOne / 2, .kind = 2};
  const std::vector<jint> held = rampValues(timeline(ramp(50), 0, 1000, {once}), 120);
  EXPECT_EQ((std::vector<jint>(held.begin(), held.begin() + 6)),
            (std::vector<jint>{0, 0, 1, 1, 2, 2}));
  EXPECT_EQ(held[97], 48);
  EXPECT_EQ(held[98], 49);
  EXPECT_EQ(held[120], 49);

  TrackRecord forever = once;
  forever.loops = 0;
  const std::vector<jint> wrapped = rampValues(timeline(ramp(50), 0, 1000, {forever}), 120);
  EXPECT_EQ(wrapped[99], 49);
  EXPECT_EQ(wrapped[100], 0);
  EXPECT_EQ(wrapped[103], 1);
}

// Every property is checked in each case, so a kind must set its own and leave the rest at
// defaults. Position scales from 1024 x 600, so 512 x 1280 / 1024 = 640 and 300 x 720 / 600 = 360.
// Alpha takes only the low byte, so 0x180 gives 0x80. Visibility hides on 0 and shows on any other
// value, and kind 7 sets nothing.
TEST_F(TimelineTest, EachKindSetsItsProperty) {
  // Two components, stepped, so that both values hold from time 0.
  const auto still = [](int32_t p, int32_t q) {
    return CurveRecord{.times = {0, 10}, .values = {p, q, p, q}, .components = 2, .type = 3};
  };
  struct Case {
    const char* name;
    CurveRecord curve;
    int kind;
    int width, height;
    jint scaleX, scaleY, x, y;
    uint32_t colour;
    bool visible;
    jint sinAbove;  // the sine is at least this
  };
  const Case cases[] = {
      {"scale", still(2 * kOne, kOne / 4), 0, 1024, 600, 2 * kOne, kOne / 4, 0, 0, 0xFFFFFFFF, true, 0},
      {"rotation 90", still(90 * kOne, 0), 1, 1024, 600, kOne, kOne, 0, 0, 0xFFFFFFFF, true, kOne - 16},
      {"position on 1024 x 600", still(512 * kOne, 300 * kOne), 2, 1024, 600, kOne, kOne,
       512 * kOne, 300 * kOne, 0xFFFFFFFF, true, 0},
      {"position on 1280 x 720", still(512 * kOne, 300 * kOne), 2, 1280, 720, kOne, kOne,
       640 * kOne, 360 * kOne, 0xFFFFFFFF, true, 0},
      {"alpha", still(0x180, 0), 3, 1024, 600, kOne, kOne, 0, 0, 0x80FFFFFF, true, 0},
      {"hidden", still(0, 0), 4, 1024, 600, kOne, kOne, 0, 0, 0xFFFFFFFF, false, 0},
      {"shown", still(-3, 0), 4, 1024, 600, kOne, kOne, 0, 0, 0xFFFFFFFF, true, 0},
      {"kind 7", still(5 * kOne, 5 * kOne), 7, 1024, 600, kOne, kOne, 0, 0, 0xFFFFFFFF, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setVirtualSize(c.width, c.height);
    auto t = timeline(c.curve, 0, 100, {TrackRecord{.child = 0, .curve = 0, .kind = c.kind}});
    // Each visibility case starts from the opposite state, so a pass shows the track set it.
    if (c.kind == 4 && !c.visible) t->getChild(0)->setVisible(true);
    if (c.kind == 4 && c.visible) t->getChild(0)->setVisible(false);
    t->start();
    const game_Widget& w = *t->getChild(0);
    EXPECT_EQ(w.scaleX, c.scaleX);
    EXPECT_EQ(w.scaleY, c.scaleY);
    EXPECT_EQ(w.x, c.x);
    EXPECT_EQ(w.y, c.y);
    EXPECT_EQ(static_cast<uint32_t>(w.colour), c.colour);
    EXPECT_EQ(w.visible != 0, c.visible);
    EXPECT_GE(w.sin, c.sinAbove);
  }
}

// An untracked child moves from the design screen only at the first start, so a restart resets the
// frame without doubling the move. rescaleChildren moves children again for a changed size, here
// back to (100, 50).
TEST_F(TimelineTest, UntrackedChildrenMoveOnceFromTheDesignScreen) {
  SceneTable scene;
  scene.add(drawable(100, 50));
  scene.add(TimelineRecord{.loopLength = 10, .children = {SceneRef::to(0)}});
  auto t = readEntry<game_Timeline>(scene, 1);
  setVirtualSize(2048, 1200);
  t->start();
  EXPECT_EQ(t->getChild(0)->x, 200 * kOne);
  EXPECT_EQ(t->getChild(0)->y, 100 * kOne);
  EXPECT_EQ(t->frame, 0);
  t->update();
  t->update();
  t->start();  // a restart: from frame 0, the children not moved again
  EXPECT_EQ(t->frame, 0);
  EXPECT_EQ(t->getChild(0)->x, 200 * kOne);
  setVirtualSize(1024, 600);
  t->rescaleChildren();
  EXPECT_EQ(t->getChild(0)->x, 100 * kOne);
  EXPECT_EQ(t->getChild(0)->y, 50 * kOne);
  EXPECT_FALSE(t->getChild(1));
  EXPECT_FALSE(t->getChild(-1));
}

// Children paint in list order, not scene order. Records without a type id are image widgets,
// which need the atlas installed here to draw.
TEST_F(TimelineTest, PaintChildrenInOrder) {
  installImageAtlas(1);
  SceneTable scene;
  scene.add(WidgetRecord{.colour = 0xFF000001u});
  scene.add(WidgetRecord{.colour = 0xFF000002u});
  scene.add(TimelineRecord{.loopLength = 1, .children = {SceneRef::to(1), SceneRef::to(0)}});
  auto t = readEntry<game_Timeline>(scene, 2);
  const size_t mark = gl.mark();
  t->paintChildren();
  EXPECT_EQ(colourAtEachDraw(gl, mark), (std::vector<uint32_t>{0xFF000002u, 0xFF000001u}));
}

// Records that would reach past an array or call a widget operation on another class
// are refused while reading, naming the field.
TEST_F(TimelineTest, BrokenRecordsAreRefusedNamingTheField) {
  struct Case {
    const char* name;
    ovix_bundle::SceneRecord broken;
    const StaticRef<java_lang_String__ref>& field;
  };
  const TimelineRecord good{.loopLength = 10,
                            .children = {SceneRef::to(1)},
                            .tracks = {TrackRecord{.child = 0, .curve = 0}}};
  TimelineRecord curveChild = good;
  curveChild.children = {SceneRef::to(0)};
  TimelineRecord widgetCurve = good;
  widgetCurve.tracks[0].curve = 1;
  TimelineRecord farChild = good;
  farChild.tracks[0].child = 1;
  TimelineRecord negativeChildren = good;
  negativeChildren.rawChildCount = -1;
  TimelineRecord negativeTracks = good;
  negativeTracks.rawTrackCount = -2;
  // Each case changes one field of the good record, read after a curve at entry 0 and a widget at
  // entry 1. A reference to 0 thus hits a curve and a child index 1 runs past the one child.
  const Case cases[] = {
      {"child that is a curve", curveChild, strings::fieldTimelineChild},
      {"track curve that is a widget", widgetCurve, strings::fieldTrackCurve},
      {"track child index past the children", farChild, strings::fieldTrackChild},
      {"negative child count", negativeChildren, strings::fieldTimelineChildCount},
      {"negative track count", negativeTracks, strings::fieldTrackCount},
      {"node child that is a curve", NamedNodeRecord{.name = "n", .child = SceneRef::to(0)},
       strings::fieldNodeChild},
      {"negative member count",
       NamedGroupRecord{.name = "g", .members = {SceneRef::to(0)}, .rawMemberCount = -1},
       strings::fieldGroupMemberCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneTable scene;
    scene.add(ramp(10));
    scene.add(drawable());
    scene.add(c.broken);
    // Only IllegalArgumentException is caught. A read that succeeds is recorded as a failure, and
    // any other exception fails the test.
    try {
      readScene(scene);
      ADD_FAILURE() << "read without error";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      ASSERT_TRUE(e->getMessage());
      EXPECT_TRUE(e->getMessage()->equals(c.field.ref()));
    }
  }
  // The same records unbroken read.
  SceneTable scene;
  scene.add(ramp(10));
  scene.add(drawable());
  scene.add(good);
  EXPECT_NO_THROW(readScene(scene));
}

}  // namespace
}  // namespace ovix_test
