/*
 * Implements the scene-test helpers declared in the header. Scene tables written by the bundle
 * builder are finished and read back through the engine's object-table reader, and recorded GL
 * buffers and calls are turned back into vertices and per-draw colours. NamedPictures owns the
 * master data file's name table for its lifetime, growing it as entries are named and pointing
 * them at files in its temporary folder. SceneTest installs the game's object factory and the
 * design-size virtual screen in SetUp. TearDown clears the engine-wide caches the tests may fill
 * and restores what SetUp replaced before the base renderer tears down.
 */
#include "tests/game/core/SceneFixture.h"

#include <cmath>
#include <cstring>

#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/text/Font.h"
#include "game/core/GameObjects.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/ScrollingBackground.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/String.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/BuildPaths.h"

namespace ovix_test {

ovix_Loadable__array__ref readTable(const ovix_bundle::ObjectTableWriter& table) {
  // Each read gets a fresh load context, so objects from one table do not see another's.
  ovix_DataReader__ref reader = readerOver(table.finish());
  return reader->readObjects(make<ovix_LoadContext>());
}

ovix_Loadable__array__ref readScene(const ovix_bundle::SceneTable& scene) {
  ovix_bundle::ObjectTableWriter table;
  ovix_bundle::writeSceneTable(table, scene);
  return readTable(table);
}

std::vector<Vertex> verticesOf(const RecordingGL& gl, const ovix_GLBuffer__ref& buffer) {
  const std::vector<uint8_t> bytes = gl.bufferBytes(buffer->name);
  const bool coloured = buffer->format == ovix_VertexFormat::kPositionColourUV;
  // Coloured vertices take 20 bytes (x, y, four colour bytes, u, v) and others take 16 (x, y, u,
  // v). In both formats the texture coordinates are the last 8 bytes of the stride, and a trailing
  // partial vertex is skipped by the loop bound.
  const size_t stride = coloured ? 20 : 16;
  const auto at = [&](size_t offset) {
    float f;
    std::memcpy(&f, bytes.data() + offset, sizeof f);
    return f;
  };
  std::vector<Vertex> out;
  for (size_t p = 0; p + stride <= bytes.size(); p += stride) {
    Vertex v{at(p), at(p + 4), 0, 0, 0};
    if (coloured) {
      const uint8_t* c = bytes.data() + p + 8;
      // The colour bytes are stored R, G, B, A and reassembled as ARGB: bytes 0x11 0x22 0x33 0x44
      // give 0x44112233.
      v.colour = (uint32_t{c[3]} << 24) | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    }
    v.u = at(p + stride - 8);
    v.v = at(p + stride - 4);
    out.push_back(v);
  }
  return out;
}

Translation modelTranslation() {
  const ovix_Matrix4f& m = *ovix_RenderState::modelMatrix.get();
  // Elements 3 and 7 of the model matrix are read as the x and y translation.
  return {m.m[3], m.m[7]};
}

std::vector<uint32_t> colourAtEachDraw(const RecordingGL& gl, size_t mark) {
  std::vector<uint32_t> colours;
  uint32_t current = 0;
  // Each Uniform4f replaces the colour in force and each draw records it, so draws before any
  // uniform record 0. Channels are scaled to 0-255 and rounded: (1, 0.5, 0, 1) gives 0xFFFF8000,
  // since 0.5 * 255 = 127.5 rounds to 128.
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

NamedPictures::NamedPictures() { ovix_DataFile::names = newStringArray(0); }

NamedPictures::~NamedPictures() { ovix_DataFile::names = nullptr; }

void NamedPictures::name(int entry, const std::string& file) {
  java_lang_String__array__ref names = ovix_DataFile::names;
  // Growing copies the names already set and fills the new slots with empty text. Naming entry 3
  // on an empty table, for example, gives four entries, with 0-2 empty.
  if (entry >= names->length) {
    auto grown = newStringArray(entry + 1);
    for (jint i = 0; i < grown->length; ++i) {
      grown->data[i] = i < names->length ? names->data[i] : jstr(u"");
    }
    // The local and the global are both updated, so the write below lands in the new array.
    ovix_DataFile::names = names = grown;
  }
  names->data[entry] = jstrLatin1(dir_.file(file));
}

void NamedPictures::add(int entry, const ovix_bundle::Bitmap& picture) {
  addFile(entry, ovix_bundle::encodePremultipliedPng(picture));
}

void NamedPictures::addFile(int entry, const std::vector<uint8_t>& bytes) {
  const std::string file = "picture-" + std::to_string(entry);
  dir_.write(file, bytes);
  name(entry, file);
}

// The path lies in the folder but is never written.
void NamedPictures::addMissing(int entry) { name(entry, "missing-" + std::to_string(entry)); }

void SceneTest::SetUp() {
  RecordingRendererTest::SetUp();
  // The creator and virtual size replaced here are saved so that TearDown can put them back.
  savedCreator_ = ovix_ObjectFactory::setCreator(&createGameObject);
  savedWidth_ = ovix_Display::virtualWidth;
  savedHeight_ = ovix_Display::virtualHeight;
  setVirtualSize(kDesignWidth, kDesignHeight);
}

void SceneTest::TearDown() {
  // The background pictures' cache holds this test's textures: the next test makes its
  // own.
  game_ScrollingBackground::clinit();
  game_BattleScreen::clearLayers();
  // The engine-wide tables and caches are emptied, so the next test starts with none of this
  // test's objects.
  ovix_Loadable::objectTable = nullptr;
  ovix_Font::fonts = nullptr;
  ovix_Animation::unload();
  ovix_SpriteSheet::sheets = nullptr;
  ovix_platform::filesConfig().resourcesFolder.clear();
  ovix_SpriteQuad::table = nullptr;
  ovix_SpriteQuad::vertexBuffer = nullptr;
  ovix_SpriteQuad::atlas = nullptr;
  ovix_Display::virtualWidth = savedWidth_;
  ovix_Display::virtualHeight = savedHeight_;
  // The factory is restored last, just before the base class's own teardown.
  ovix_ObjectFactory::setCreator(savedCreator_);
  RecordingRendererTest::TearDown();
}

void SceneTest::setVirtualSize(int width, int height) {
  ovix_Display::virtualWidth = width;
  ovix_Display::virtualHeight = height;
}

void SceneTest::loadDemoContent() {
  // Order matters: the data file's names come first, and the quad table is built only after the
  // image atlas it reads.
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  ovix_SpriteSheet::loadAll();
  // Page styles of the game data name fonts of the font table.
  ovix_Font::loadFonts(false);
  ovix_Image::loadAtlas(true);
  ovix_SpriteQuad::buildFromImageAtlas();
  ovix_Animation::load(true);
}

void SceneTest::installImageAtlas(int frames) {
  std::vector<AtlasFrame> rects;
  // Frame i sits 8 * i texels along the single 256 x 8 page, whose texture is created here.
  for (int i = 0; i < frames; ++i) rects.push_back({0, 8 * i, 0, 8, 8});
  ovix_Image::atlas = installAnimationAtlas(
      rects, {{256, 8}}, ovix_GL::createTexture(256, 8, ovix_TextureFormat::kRgba));
  ovix_SpriteQuad::buildFromImageAtlas();
}

}  // namespace ovix_test
