// The image, resource and drawable widgets and the screen dim at the call level: the
// shared quad coloured per widget, a picture decoded once, and what draws nothing.
#include <gtest/gtest.h>

#include "engine/core/DataFile.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/Texture.h"
#include "game/core/scene/DrawableWidget.h"
#include "game/core/scene/ImageWidget.h"
#include "game/core/scene/ResourceWidget.h"
#include "game/core/scene/ScreenDim.h"
#include "runtime/String.h"
#include "tests/game/core/SceneFixture.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/Bitmap.h"

namespace ovix_test {
namespace {

using ovix_bundle::SceneTable;
using ovix_bundle::WidgetRecord;

// Clears the name table set by the resource-widget test, so its temporary path does not reach
// later tests.
class PictureWidgetsTest : public SceneTest {
 protected:
  void TearDown() override {
    ovix_DataFile::names = nullptr;
    SceneTest::TearDown();
  }
};

// Three image widgets with the same id share one quad object. Each paint must set the quad's
// colour before drawing.
TEST_F(PictureWidgetsTest, ImageWidgetsSharingAQuadDrawInTheirOwnColours) {
  installImageAtlas(4);
  SceneTable scene;
  scene.add(WidgetRecord{.colour = 0xFFFF0000u, .id = 2});
  scene.add(WidgetRecord{.colour = 0xFF00FF00u, .id = 2});
  scene.add(WidgetRecord{.colour = 0xFF0000FFu, .id = 2});
  auto objects = readScene(scene);
  auto red = ref_cast<game_ImageWidget__ref>(objects->data[0]);
  auto green = ref_cast<game_ImageWidget__ref>(objects->data[1]);
  auto hidden = ref_cast<game_ImageWidget__ref>(objects->data[2]);
  ASSERT_TRUE(red->quad);
  EXPECT_EQ(red->quad.get(), green->quad.get());
  hidden->setVisible(false);

  const size_t mark = gl.mark();
  red->paint();
  hidden->paint();
  // Painting the hidden widget left the shared quad's colour as red had set it.
  EXPECT_EQ(static_cast<uint32_t>(red->quad->color), 0xFFFF0000u);  // the hidden one left it
  green->paint();
  red->paint();
  const std::vector<uint32_t> colours = colourAtEachDraw(gl, mark);
  // Four paints give three draws: the hidden widget adds none.
  EXPECT_EQ(colours, (std::vector<uint32_t>{0xFFFF0000u, 0xFF00FF00u, 0xFFFF0000u}));
  auto draws = gl.recordsSince(mark, GLCall::DrawArrays);
  ASSERT_EQ(draws.size(), 3u);
  // The strip starts at vertex 8: four vertices per quad times quad 2.
  EXPECT_EQ(draws[0].i[1], 4 * 2);  // quad 2's strip
}

// Three ids without a quad: 0 read before any atlas existed, 2 with an atlas of two quads, and -1.
TEST_F(PictureWidgetsTest, ImageWidgetOutsideTheQuadTableDrawsNothing) {
  SceneTable beforeTable;
  beforeTable.add(WidgetRecord{.id = 0});
  auto early = readEntry<game_ImageWidget>(beforeTable, 0);
  installImageAtlas(2);
  SceneTable scene;
  scene.add(WidgetRecord{.id = 2});
  scene.add(WidgetRecord{.id = -1});
  auto objects = readScene(scene);
  const game_ImageWidget__ref widgets[] = {early, ref_cast<game_ImageWidget__ref>(objects->data[0]),
                                          ref_cast<game_ImageWidget__ref>(objects->data[1])};
  const size_t mark = gl.mark();
  for (const auto& w : widgets) {
    EXPECT_FALSE(w->quad);
    w->paint();
  }
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
}

TEST_F(PictureWidgetsTest, ResourceWidgetDecodesOnceAndOutsideTheNamesDrawsNothing) {
  TempDir dir;
  ovix_bundle::Bitmap picture(4, 4);
  picture.fill(0, 0, 4, 4, 0xFF336699);
  dir.write("picture.png", ovix_bundle::encodePremultipliedPng(picture));
  auto names = newStringArray(2);
  names->data[0] = jstr(u"data");
  // Index 1 names the temporary picture, which is what the first widget's id 1 selects.
  names->data[1] = jstrLatin1(dir.file("picture.png"));
  ovix_DataFile::names = names;

  SceneTable scene;
  // Half-alpha white, to show the colour drawn for the picture.
  scene.add(WidgetRecord{.typeId = ovix_bundle::kResourceWidgetTypeId,
                         .colour = 0x80FFFFFFu,
                         .id = 1});
  scene.add(WidgetRecord{.typeId = ovix_bundle::kResourceWidgetTypeId, .id = 2});
  scene.add(WidgetRecord{.typeId = ovix_bundle::kResourceWidgetTypeId, .id = -5});
  auto objects = readScene(scene);
  auto widget = ref_cast<game_ResourceWidget__ref>(objects->data[0]);
  size_t mark = gl.mark();
  widget->start();
  widget->start();
  // The second start finds the picture already decoded and uploads no texture again.
  EXPECT_EQ(gl.countSince(mark, GLCall::TexImage2D), 1u);
  ASSERT_TRUE(widget->drawable);
  EXPECT_EQ(widget->drawable->getWidth(), 4);
  mark = gl.mark();
  widget->paint();
  // White at alpha 0x80 is drawn premultiplied, so each channel becomes 0x80.
  EXPECT_EQ(colourAtEachDraw(gl, mark), (std::vector<uint32_t>{0x80808080u}));

  // A pooled copy keeps the picture its instance held.
  auto copy = ref_cast<game_ResourceWidget__ref>(widget->clone());
  // The clone carries imageId but no drawable.
  EXPECT_FALSE(copy->drawable);
  EXPECT_EQ(copy->imageId, 1);

  mark = gl.mark();
  // Entries 1 and 2 use ids 2 and -5, both outside the two-name table.
  for (jint i = 1; i < 3; ++i) {
    auto outside = ref_cast<game_ResourceWidget__ref>(objects->data[i]);
    outside->start();  // no name at 2 or -5: no throw, no picture
    EXPECT_FALSE(outside->drawable) << i;
    outside->paint();
  }
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
}

// A drawable widget does not load by its id. It draws only once something assigns its drawable.
TEST_F(PictureWidgetsTest, DrawableWidgetDrawsOnlyWhatItsOwnerGives) {
  SceneTable scene;
  scene.add(WidgetRecord{.typeId = ovix_bundle::kDrawableWidgetTypeId, .id = 9});
  auto widget = readEntry<game_DrawableWidget>(scene, 0);
  EXPECT_EQ(widget->imageId, 9);
  size_t mark = gl.mark();
  widget->start();
  widget->paint();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 0u);
  auto image = make<ovix_Image>();
  // A 4 by 4 image on a new texture, assigned by hand in the owner's place.
  image->set(0, 0, 4, 4, ovix_GL::createTexture(4, 4, ovix_TextureFormat::kRgba));
  widget->drawable = image;
  mark = gl.mark();
  widget->paint();
  EXPECT_EQ(gl.countSince(mark, GLCall::DrawArrays), 1u);
}

// The dim draws its colour unpremultiplied and paints whether or not it is visible.
TEST_F(PictureWidgetsTest, ScreenDimFillsTheVirtualScreenWithItsColourAsStored) {
  auto dim = make<game_ScreenDim>();
  dim->colour = static_cast<jint>(0xC8000000u);
  dim->setVisible(false);  // ignored
  const size_t mark = gl.mark();
  dim->paint();
  EXPECT_EQ(colourAtEachDraw(gl, mark), (std::vector<uint32_t>{0xC8000000u}));
}

}  // namespace
}  // namespace ovix_test
