// The slideshow screen on the test display: its record, the background it clears to,
// the thirteen-frame cross-fade and the input it ignores meanwhile, leaving to the next
// screen or the parent, and pictures that are missing. Pictures are recording images put
// in after the activation, except where loading itself is tested.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "game/core/pages/SlideshowScreen.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Natives.h"
#include "tests/game/core/pages/PageFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TestDisplay.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace ovix_test {
namespace {

using ovix_bundle::GameTable;
using ovix_bundle::SlideshowRecord;

// The key code handled as fire; InputThatEndsOrDoesNothing presses every other code from -1 to 20
// and expects no fade and no move off the first picture.
constexpr jint kFire = 7;

// All tests share one display and one draw recorder, so the helpers clear what they read: show()
// empties the switch log and drawn() empties the recorder.
class SlideshowScreenTest : public RecordingRendererTest {
 protected:
  // A slideshow read from its record, shown as the current screen, with recording
  // pictures of 200 x 100 in place of the ones it loaded.
  game_SlideshowScreen__ref show(const SlideshowRecord& record) {
    // The record is the only entry in an otherwise empty table, so the screen comes out as object
    // 0 of what readRecords builds.
    GameTable t = emptyTable();
    t.allocate(record, "slideshow");
    auto slideshow = as<game_SlideshowScreen>(readRecords(t), 0);
    slideshow->setNextScreen(next);
    display.show(slideshow);
    // Showing the slideshow records its own switch, so it is cleared here. That leaves only
    // switches caused by the test's input, which switchedTo and the empty checks depend on.
    display.switches.clear();
    // This runs after display.show because the activation fills images; the last test shows this
    // by finding them loaded afresh on a second showing. Every slot gets a picture named by its
    // index, even one whose id is -1.
    for (jint i = 0; i < slideshow->images->length; ++i) {
      slideshow->images->data[i] = make<RecordingImage>("p" + std::to_string(i), 200, 100);
    }
    return slideshow;
  }

  // The pictures drawn by the frames, as "name colour" each.
  std::vector<std::string> drawn() {
    // Only drawable draws are kept, and clearing afterwards makes each call return just the draws
    // since the last call or clear.
    std::vector<std::string> out;
    for (const DrawCall& c : draw.ofKind(DrawCall::kDrawable)) {
      out.push_back(c.what + " " + std::to_string(c.colour));
    }
    draw.clear();
    return out;
  }

  bool switchedTo(const ovix_Displayable__ref& screen) const {
    // This is false when nothing has been switched since show(), because back() is read only on a
    // non-empty log.
    return !display.switches.empty() && display.switches.back().target == screen.get();
  }

  TestDisplay display;
  DrawRecorder draw;
  RecordingScreen__ref next = make<RecordingScreen>("next", &display.log());
};

// Turns a grey level into the colour number a DrawCall prints, so the expected strings match
// drawn().
std::string grey(jint level) { return std::to_string(ovix_Drawable::grey(level)); }

TEST_F(SlideshowScreenTest, TheRecordGivesTheBackgroundAndThePictures) {
  // Without a background the clear is transparent black. With 0xFF336699 it clears to 0x33/255 =
  // 0.2, 0x66/255 = 0.4, 0x99/255 = 0.6 and alpha 1.
  const struct {
    std::optional<uint32_t> background;
    float r, g, b, a;
  } cases[] = {{std::nullopt, 0, 0, 0, 0},
               {0xFF336699, 0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.background.has_value());
    // The -1 id is kept in imageIds as given and still has a slot in images, so both arrays have
    // three entries.
    auto slideshow = show({.background = c.background, .pictures = {4, -1, 9}});
    ASSERT_EQ(slideshow->imageIds->length, 3);
    EXPECT_EQ(slideshow->imageIds->data[1], -1);
    EXPECT_EQ(slideshow->imageIds->data[2], 9);
    EXPECT_EQ(slideshow->images->length, 3);
    const size_t mark = gl.mark();
    display.frame();
    const std::vector<GLRecord> clears = gl.recordsSince(mark, GLCall::ClearColor);
    ASSERT_EQ(clears.size(), 1u);
    EXPECT_EQ(clears[0].f[0], c.r);
    EXPECT_EQ(clears[0].f[1], c.g);
    EXPECT_EQ(clears[0].f[2], c.b);
    EXPECT_EQ(clears[0].f[3], c.a);
    // The first picture opaque, centred on the 960 x 540 screen.
    const std::vector<DrawCall> pictures = draw.ofKind(DrawCall::kDrawable);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].what, "p0");
    EXPECT_EQ(pictures[0].colour, -1);
    // The 200 x 100 picture sits at (960 - 200) / 2 = 380 and (540 - 100) / 2 = 220.
    EXPECT_EQ(pictures[0].x, 480 - 100);
    EXPECT_EQ(pictures[0].y, 270 - 50);
    // Without this clear, the second case would also see this case's draw.
    draw.clear();
  }
}

TEST_F(SlideshowScreenTest, ATapCrossFadesInThirteenFramesIgnoringTapsMeanwhile) {
  auto slideshow = show({.pictures = {1, 2, 3}});
  // The first frame paints p0 alone; drawn() discards it so the expectations start with the fade.
  display.frame();
  drawn();
  display.release(10, 500);
  display.frame();  // the tap lands before the frame's paint: fade level 0 is painted
  std::vector<std::string> expected;
  // There are thirteen steps of 20 from 0 to 240. Each frame draws the outgoing p0 at grey(255 -
  // t) and the incoming p1 at grey(t), ending at grey(15) and grey(240).
  for (jint t = 0; t <= 240; t += 20) {
    expected.push_back("p0 " + grey(255 - t));
    expected.push_back("p1 " + grey(t));
  }
  // The tap frame plus these twelve make the thirteen fade frames. Taps on frames 3, 6, 9 and 12
  // and fire on 4, 8 and 12 arrive mid-fade and must neither restart it nor move past picture 1.
  for (int frame = 1; frame < 13; ++frame) {
    EXPECT_TRUE(slideshow->fading) << frame;
    if (frame % 3 == 0) display.release(500, 10);
    if (frame % 4 == 0) slideshow->keyPressed(kFire);
    display.frame();
  }
  EXPECT_EQ(drawn(), expected);
  EXPECT_FALSE(slideshow->fading);
  EXPECT_EQ(slideshow->index, 1);
  display.frame();
  EXPECT_EQ(drawn(), std::vector<std::string>{"p1 -1"});
  EXPECT_TRUE(display.switches.empty());

  // The fire key fades on to the last picture, and the next tap ends the show.
  slideshow->keyPressed(kFire);
  // Thirteen frames finish the second fade onto index 2, the last of three pictures, where the
  // next tap leaves instead of fading.
  display.frames(13);
  EXPECT_EQ(slideshow->index, 2);
  display.release(0, 0);
  display.frame();
  EXPECT_TRUE(switchedTo(next));
}

TEST_F(SlideshowScreenTest, InputThatEndsOrDoesNothing) {
  const struct {
    const char* what;
    jint pictures;
    std::function<void(game_SlideshowScreen&, TestDisplay&)> act;
    bool ends;
    bool fades;
  } cases[] = {
      {"one picture ends on the first tap", 1,
       [](game_SlideshowScreen&, TestDisplay& d) { d.release(1, 1); }, true, false},
      {"no pictures end on the first tap", 0,
       [](game_SlideshowScreen&, TestDisplay& d) { d.release(1, 1); }, true, false},
      {"back during a fade ends at once", 3,
       [](game_SlideshowScreen& s, TestDisplay& d) {
         d.release(1, 1);
         d.frame();
         s.keyReleased(ovix_Displayable::kKeyBack);
       },
       true, true},
      {"back on the first picture ends", 3,
       [](game_SlideshowScreen& s, TestDisplay&) { s.onBack(); }, true, false},
      {"keys other than fire do nothing", 3,
       [](game_SlideshowScreen& s, TestDisplay&) {
         for (jint key = -1; key <= 20; ++key) {
           if (key != kFire) s.keyPressed(key);
         }
       },
       false, false},
      {"the fire key fades", 3, [](game_SlideshowScreen& s, TestDisplay&) { s.keyPressed(kFire); },
       false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SlideshowRecord record;
    // Ids run from 0 to n - 1; with none the show is empty, and the first tap still leaves.
    for (jint i = 0; i < c.pictures; ++i) record.pictures.push_back(i);
    auto slideshow = show(record);
    c.act(*slideshow, display);
    // Sampled right after the action and before the frame runs, so it shows whether the action
    // itself started a fade.
    const bool fading = slideshow->fading;
    display.frame();
    EXPECT_EQ(switchedTo(next), c.ends);
    EXPECT_EQ(fading, c.fades);
    // Fire only starts a fade, and the index stays 0 until thirteen frames complete it.
    if (!c.ends) {
      EXPECT_EQ(slideshow->index, 0);
    }
  }
}

TEST_F(SlideshowScreenTest, LeavingGoesToTheNextScreenElseToTheParentElseNowhere) {
  auto parent = make<RecordingScreen>("parent", &display.log());
  const struct { bool next, parent; } cases[] = {{true, true}, {false, true}, {false, false}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(i);
    auto slideshow = show({.pictures = {0}});
    // Without a next screen, leaving falls back to the parent if one is set.
    if (!c.next) slideshow->setNextScreen(nullptr);
    if (c.parent) slideshow->parent = parent;
    slideshow->onBack();
    if (c.next) {
      EXPECT_TRUE(switchedTo(next));
    } else if (c.parent) {
      EXPECT_TRUE(switchedTo(parent));
    } else {
      // With neither a next screen nor a parent nothing is switched. The single picture is also
      // the last, so the tap that would end the show switches nothing either.
      EXPECT_TRUE(display.switches.empty());
      display.release(5, 5);
      display.frame();
      EXPECT_TRUE(display.switches.empty()) << "the last picture's tap switches to nothing";
    }
  }
}

TEST_F(SlideshowScreenTest, MissingPicturesAreLeftOutAndAShowingStartsAgainAtTheFirst) {
  // Points the resources folder at the built bundle so load reads its name table; both are reset
  // at the end.
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  jint slide = -1, sound = -1;
  // Finds the demo's first slideshow picture and any .ogg entry, to use as a picture id and a
  // non-picture id.
  for (jint i = 0; i < ovix_DataFile::names->length; ++i) {
    const std::string name = javaStringToPlatformString(ovix_DataFile::names->data[i]);
    if (name == ovix_bundlegen::kSlideshowPictures[0]) slide = i;
    if (name.ends_with(".ogg")) sound = i;
  }
  ASSERT_GE(slide, 0);
  ASSERT_GE(sound, 0);
  GameTable t = emptyTable();
  // A sound is no picture, and the last id lies outside the name table.
  t.allocate(SlideshowRecord{.pictures = {slide, sound, slide, ovix_DataFile::names->length}},
             "slideshow");
  auto slideshow = as<game_SlideshowScreen>(readRecords(t), 0);
  slideshow->setNextScreen(next);
  display.show(slideshow);
  // The activation loads the real pictures. Slot 0 holds the bundle picture, 480 wide, while the
  // sound and the out-of-range id leave slots 1 and 3 empty.
  ASSERT_TRUE(slideshow->images->data[0]);
  EXPECT_EQ(slideshow->images->data[0]->getWidth(), 480);
  EXPECT_FALSE(slideshow->images->data[1]);
  EXPECT_TRUE(slideshow->images->data[2]);
  EXPECT_FALSE(slideshow->images->data[3]);
  ovix_Image__ref first = slideshow->images->data[0];

  // Fading onto and past the missing ones draws what is there.
  slideshow->images->data[0] = make<RecordingImage>("p0", 200, 100);
  slideshow->keyPressed(kFire);
  // Thirteen fade frames draw p0 fading out and nothing for the empty slot 1. A fourteenth frame
  // draws nothing, leaving 13 draws that end at grey(255 - 240) = grey(15).
  display.frames(14);
  std::vector<std::string> pictures = drawn();
  EXPECT_EQ(pictures.size(), 13u);
  EXPECT_EQ(pictures.back(), "p0 " + grey(15));
  EXPECT_EQ(slideshow->index, 1);
  // Fading onto and past empty slots still moves the index, from 1 to 2 and then to 3.
  slideshow->keyPressed(kFire);
  display.frames(14);
  EXPECT_EQ(slideshow->index, 2);
  slideshow->keyPressed(kFire);
  display.frames(14);
  EXPECT_EQ(slideshow->index, 3);

  // Ending it frees the textures and brings the next showing back to the first picture.
  slideshow->images->data[0] = first;
  // Index 3 is the last picture, so this tap ends the show.
  display.release(0, 0);
  display.frames(40);
  EXPECT_TRUE(switchedTo(next));
  EXPECT_FALSE(slideshow->isActive());
  EXPECT_EQ(slideshow->index, 0);
  EXPECT_TRUE(first->isTextureGone());
  // Showing again starts at the first picture, with a newly loaded image that still has its
  // texture.
  display.show(slideshow);
  EXPECT_EQ(slideshow->index, 0);
  EXPECT_NE(slideshow->images->data[0].get(), first.get()) << "loaded afresh";
  EXPECT_FALSE(slideshow->images->data[0]->isTextureGone());

  ovix_DataFile::names = nullptr;
  ovix_platform::filesConfig().resourcesFolder.clear();
}

}  // namespace
}  // namespace ovix_test
