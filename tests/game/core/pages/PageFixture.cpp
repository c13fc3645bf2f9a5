/*
 * Installs the global font table and image atlas that page objects read, clears both afterwards,
 * lets a test put recording images into atlas frames, and reads a written record table back into
 * objects. SetUp must run before putAtlasImage, which writes into the atlas SetUp creates.
 */
#include "tests/game/core/pages/PageFixture.h"

#include "engine/core/DataReader.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "tests/game/core/GameDataFixture.h"
#include "tests/support/ByteReader.h"

namespace ovix_test {

void PageTest::SetUp() {
  auto fonts = make<ovix_Font__array>(2);
  fonts->data[kFont20] = make<FakeFont>();
  fonts->data[kFont30] = make<TallFont>();
  ovix_Font::fonts = fonts;
  // Frames without an image answer null: no page is loaded behind them.
  auto sheet = make<ovix_SpriteSheet>();
  // Both frame arrays get kAtlasFrames slots, so frame numbers 0 to kAtlasFrames - 1 index them.
  sheet->framePages = make<short__array>(kAtlasFrames);
  sheet->frameImages = make<ovix_Image__array>(kAtlasFrames);
  ovix_Image::atlas = sheet;
}

void PageTest::TearDown() {
  ovix_Font::fonts = nullptr;
  ovix_Image::atlas = nullptr;
}

RecordingImage__ref PageTest::putAtlasImage(jint n, const std::string& name, jint width,
                                            jint height) {
  auto image = make<RecordingImage>(name, width, height);
  // n must be below kAtlasFrames.
  ovix_Image::atlas->frameImages->data[n] = image;
  return image;
}

ovix_Loadable__array__ref readRecords(const ovix_bundle::GameTable& table) {
  // The factory object lives until readObjects returns, so the whole read runs within its scope.
  ScopedGameFactory factory;
  return readerOver(table.write())->readObjects(make<ovix_LoadContext>());
}

}  // namespace ovix_test
