// Level definitions: the scene and layout references and the picture's entry read
// back; the picture is decoded once, and an entry outside the name table gives none.
#include <gtest/gtest.h>

#include "engine/core/DataFile.h"
#include "engine/graphics/Image.h"
#include "game/core/Strings.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/data/WeightTable.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/Bitmap.h"
#include "tools/bundle/GameRecords.h"
#include "tools/bundle/SceneData.h"

namespace {

// Fixture that puts back the global `ovix_DataFile::names` after each test, because the tests
// below replace that table with their own.
class PictureNodeTest : public ovix_test::RecordingRendererTest {
 protected:
  // Restores the saved table before the base teardown runs, so no later test reads this test's
  // names or its temporary file.
  void TearDown() override {
    ovix_DataFile::names = savedNames;
    RecordingRendererTest::TearDown();
  }
  // Captured when the fixture is constructed, before the test body swaps the table, so it holds
  // the table that was in place before the test.
  java_lang_String__array__ref savedNames = ovix_DataFile::names;
};

TEST_F(PictureNodeTest, ReadsItsReferencesAndDecodesItsPictureOnce) {
  ovix_test::TempDir dir;
  ovix_bundle::Bitmap picture(12, 7);
  picture.fill(0, 0, 12, 7, 0xFF3060A0);
  dir.write("level.png", ovix_bundle::encodePremultipliedPng(picture));
  // Three slots, and only slot 2 is filled: slot 1 stays null for the `missing` case below, and 3
  // is the first index past the end.
  auto names = newStringArray(3);
  names->data[2] = jstrLatin1(dir.file("level.png"));
  ovix_DataFile::names = names;

  // 0 the scene, 1 and 2 the layouts, 3 the level, which names them out of order.
  ovix_bundle::ObjectTableWriter t;
  t.add(ovix_bundle::kTimelineTypeId);
  for (int i = 1; i < 3; ++i) t.add(ovix_bundle::kWeightTableTypeId);
  t.add(ovix_bundle::kPictureNodeTypeId);
  t.beginRecord(0);
  ovix_bundle::writeSceneRecord(t, ovix_bundle::TimelineRecord{});
  for (int i = 1; i < 3; ++i) {
    t.beginRecord(i);
    ovix_bundle::writeWeightTable({}, t.data());
  }
  t.beginRecord(3);
  // The layouts are written as {2, 1}, and the checks below expect `layouts[0]` to be entry 2 and
  // `layouts[1]` to be entry 1, so the written order is kept.
  ovix_bundle::writePictureNode({.scene = 0, .imageId = 2, .unused = -9, .layouts = {2, 1}}, t);
  ovix_Loadable__array__ref table = ovix_test::readGameTable(t);

  auto level = ref_cast<game_PictureNode__ref>(table->data[3]);
  EXPECT_EQ(level->index, 0);
  EXPECT_EQ(level->scene.get(), table->data[0].get());
  EXPECT_EQ(level->imageId, 2);
  ASSERT_EQ(level->layouts->length, 2);
  EXPECT_EQ(level->layouts->data[0].get(), table->data[2].get());
  EXPECT_EQ(level->layouts->data[1].get(), table->data[1].get());

  // Decodes the 12 by 7 file named by `names[2]`, because `imageId` is 2.
  ovix_Image__ref image = level->getImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 12);
  // A second call must return the same image object, so the first result is kept rather than
  // decoded again.
  EXPECT_EQ(level->getImage().get(), image.get()) << "decoded once";

  // Index 3 is one past the end of the three-slot table, -1 is negative and 0x7FFF is far past the
  // end; each must give no image rather than fail.
  for (jint bad : {3, -1, 0x7FFF}) {
    auto other = make<game_PictureNode>();
    other->imageId = bad;
    EXPECT_FALSE(other->getImage()) << bad;
  }
  auto missing = make<game_PictureNode>();
  missing->imageId = 1;  // a null name: nothing to decode
  EXPECT_FALSE(missing->getImage());
}

// Each case refers to an entry of the wrong type, and reading the table must throw
// `IllegalArgumentException` whose message is the string for the offending field, scene or layout.
TEST_F(PictureNodeTest, ASceneThatIsNoTimelineAndALayoutThatIsAPictureNodeAreRefused) {
  // Entries: 0 a timeline, 1 a weight table, 2 the picture node. A node over itself, or
  // over another node, would be a cycle no release frees.
  const struct {
    ovix_bundle::PictureNodeRecord record;
    const StaticRef<java_lang_String__ref>& field;
  } cases[] = {
      {{.scene = 1, .layouts = {1, 1}}, strings::pictureNodeSceneClass},
      {{.scene = 2, .layouts = {1, 1}}, strings::pictureNodeSceneClass},
      {{.scene = 0, .layouts = {1, 2}}, strings::pictureNodeLayoutClass},
  };
  // Each case builds a fresh three-entry table, so one case's record cannot affect the next case.
  for (const auto& c : cases) {
    ovix_bundle::ObjectTableWriter t;
    t.add(ovix_bundle::kTimelineTypeId);
    t.add(ovix_bundle::kWeightTableTypeId);
    t.add(ovix_bundle::kPictureNodeTypeId);
    t.beginRecord(0);
    ovix_bundle::writeSceneRecord(t, ovix_bundle::TimelineRecord{});
    t.beginRecord(1);
    ovix_bundle::writeWeightTable({}, t.data());
    t.beginRecord(2);
    ovix_bundle::writePictureNode(c.record, t);
    // The read must throw; if it returns, the case is marked as failed.
    try {
      ovix_test::readGameTable(t);
      ADD_FAILURE() << "read";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      // The runtime string is converted to a platform string before it is compared with the
      // exception's message.
      EXPECT_EQ(ovix_test::messageOf(e), javaStringToPlatformString(c.field));
    }
  }
}

}  // namespace
