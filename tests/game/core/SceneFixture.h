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

// The colour uniform in force at each draw call since `mark`, as ARGB.
std::vector<uint32_t> colourAtEachDraw(const RecordingGL& gl, size_t mark);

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
