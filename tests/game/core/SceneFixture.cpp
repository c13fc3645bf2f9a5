#include "tests/game/core/SceneFixture.h"

#include <cmath>

#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "game/core/GameObjects.h"
#include "game/core/scene/DrawLayers.h"
#include "platform/linux/files/FilesConfig.h"
#include "tests/support/AnimationBankFixture.h"

namespace ovix_test {

ovix_Loadable__array__ref readTable(const ovix_bundle::ObjectTableWriter& table) {
  ovix_DataReader__ref reader = readerOver(table.finish());
  return reader->readObjects(make<ovix_LoadContext>());
}

ovix_Loadable__array__ref readScene(const ovix_bundle::SceneTable& scene) {
  ovix_bundle::ObjectTableWriter table;
  ovix_bundle::writeSceneTable(table, scene);
  return readTable(table);
}

std::vector<uint32_t> colourAtEachDraw(const RecordingGL& gl, size_t mark) {
  std::vector<uint32_t> colours;
  uint32_t current = 0;
  const auto byte = [](float f) { return static_cast<uint32_t>(std::lround(f * 255.0f)); };
  for (size_t i = mark; i < gl.log().size(); ++i) {
    const GLRecord& r = gl.log()[i];
    if (r.call == GLCall::Uniform4f) {
      current = (byte(r.f[3]) << 24) | (byte(r.f[0]) << 16) | (byte(r.f[1]) << 8) | byte(r.f[2]);
    } else if (r.call == GLCall::DrawArrays || r.call == GLCall::DrawElements) {
      colours.push_back(current);
    }
  }
  return colours;
}

void SceneTest::SetUp() {
  RecordingRendererTest::SetUp();
  savedCreator_ = ovix_ObjectFactory::setCreator(&createGameObject);
  savedWidth_ = ovix_Display::virtualWidth;
  savedHeight_ = ovix_Display::virtualHeight;
  setVirtualSize(kDesignWidth, kDesignHeight);
}

void SceneTest::TearDown() {
  game_DrawLayers::clear();
  ovix_Loadable::objectTable = nullptr;
  ovix_Animation::unload();
  ovix_SpriteSheet::sheets = nullptr;
  ovix_platform::filesConfig().resourcesFolder.clear();
  ovix_SpriteQuad::table = nullptr;
  ovix_SpriteQuad::vertexBuffer = nullptr;
  ovix_SpriteQuad::atlas = nullptr;
  ovix_Display::virtualWidth = savedWidth_;
  ovix_Display::virtualHeight = savedHeight_;
  ovix_ObjectFactory::setCreator(savedCreator_);
  RecordingRendererTest::TearDown();
}

void SceneTest::setVirtualSize(int width, int height) {
  ovix_Display::virtualWidth = width;
  ovix_Display::virtualHeight = height;
}

void SceneTest::loadDemoContent() {
  ovix_platform::filesConfig().resourcesFolder = OVIX_BUNDLE_DIR;
  ovix_DataFile::load();
  ovix_SpriteSheet::loadAll();
  ovix_Image::loadAtlas(true);
  ovix_SpriteQuad::buildFromImageAtlas();
  ovix_Animation::load(true);
}

void SceneTest::installImageAtlas(int frames) {
  std::vector<AtlasFrame> rects;
  for (int i = 0; i < frames; ++i) rects.push_back({0, 8 * i, 0, 8, 8});
  ovix_Image::atlas = installAnimationAtlas(
      rects, {{256, 8}}, ovix_GL::createTexture(256, 8, ovix_TextureFormat::kRgba));
  ovix_SpriteQuad::buildFromImageAtlas();
}

}  // namespace ovix_test
