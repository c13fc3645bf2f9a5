// Shared set-up of the scene tests: the recording renderer, the game's factory, a
// 1024 x 600 virtual screen, scene records written by the bundle builder and read back
// through the engine's object-table reader, and an image atlas of flat frames with its
// sprite-quad table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/graphics/Forward.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TempDir.h"
#include "tools/bundle/Bitmap.h"
#include "tools/bundle/SceneData.h"

namespace ovix_test {

// The objects of a table holding the scene (from entry 0), read by the engine.
ovix_Loadable__array__ref readScene(const ovix_bundle::SceneTable& scene);

// The same for a table the caller wrote.
ovix_Loadable__array__ref readTable(const ovix_bundle::ObjectTableWriter& table);

// One entry of the scene read back, as its class.
template <class T>
typename T::ref readEntry(const ovix_bundle::SceneTable& scene, int entry) {
  ovix_Loadable__array__ref objects = readScene(scene);
  return ref_cast<typename T::ref>(objects->data[entry]);
}

// A vertex of a buffer as the recording back end holds it: position, texture coordinates
// and, in the coloured format (0x2092), the colour as ARGB (0 in other formats).
struct Vertex {
  float x, y, u, v;
  uint32_t colour;
};
std::vector<Vertex> verticesOf(const RecordingGL& gl, const ovix_GLBuffer__ref& buffer);

// The translation of the model transform of the last draw.
struct Translation {
  float x, y;
};
Translation modelTranslation();

// The colour uniform in force at each draw call since `mark`, as ARGB.
std::vector<uint32_t> colourAtEachDraw(const RecordingGL& gl, size_t mark);

// Pictures decoded by name-table entry: files in a temporary folder named at chosen
// entries of the master data file's name table; every other entry names no file. The
// table is dropped when the object goes.
class NamedPictures {
 public:
  NamedPictures();
  ~NamedPictures();
  NamedPictures(const NamedPictures&) = delete;
  NamedPictures& operator=(const NamedPictures&) = delete;

  // The picture as a premultiplied PNG file named at `entry`.
  void add(int entry, const ovix_bundle::Bitmap& picture);
  // A file of these bytes named at `entry` (a damaged picture).
  void addFile(int entry, const std::vector<uint8_t>& bytes);
  // `entry` names a file that does not exist.
  void addMissing(int entry);

 private:
  void name(int entry, const std::string& file);

  TempDir dir_;
};

class SceneTest : public RecordingRendererTest {
 protected:
  static constexpr int kDesignWidth = 1024;
  static constexpr int kDesignHeight = 600;

  void SetUp() override;
  void TearDown() override;

  // An image atlas (the only sheet) of `frames` frames of 8 x 8 texels side by side on
  // one 256 x 8 page over a texture of its own, and the sprite-quad table built from it.
  void installImageAtlas(int frames);
  void setVirtualSize(int width, int height);
  // The demo bundle's master data file, image atlas (pages loaded, quad table built)
  // and animation bank, as the game's loading steps leave them before the game data.
  void loadDemoContent();

 private:
  ovix_ObjectFactory::Creator savedCreator_ = nullptr;
  int savedWidth_ = 0;
  int savedHeight_ = 0;
};

}  // namespace ovix_test
