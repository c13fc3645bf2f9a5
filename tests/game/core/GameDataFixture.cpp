#include "tests/game/core/GameDataFixture.h"

#include "engine/audio/Sound.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "game/core/GameObjects.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "platform/linux/files/FilesConfig.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/ByteReader.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {

ScopedGameFactory::ScopedGameFactory()
    : previous_(ovix_ObjectFactory::setCreator(&createGameObject)) {}

ScopedGameFactory::~ScopedGameFactory() { ovix_ObjectFactory::setCreator(previous_); }

ovix_Loadable__array__ref readGameTable(const ovix_bundle::ObjectTableWriter& table) {
  ScopedGameFactory factory;
  return readerOver(table.finish())->readObjects(make<ovix_LoadContext>());
}

void DemoBundleTest::SetUp() {
  RecordingRendererTest::SetUp();
  ovix_Audio::init();
  ovix_platform::filesConfig().resourcesFolder = OVIX_BUNDLE_DIR;
  ovix_DataFile::load();
}

void DemoBundleTest::TearDown() {
  EXPECT_TRUE(waitForLoader());
  ovix_Audio::init();
  ovix_Loadable::objectTable = nullptr;
  ovix_FontSetTable::current = nullptr;
  ovix_Font::fonts = nullptr;
  ovix_Image::atlas = nullptr;
  ovix_SpriteQuad::table = nullptr;
  ovix_SpriteQuad::vertexBuffer = nullptr;
  ovix_SpriteQuad::atlas = nullptr;
  clearAnimationBank();
  ovix_platform::filesConfig().resourcesFolder.clear();
  RecordingRendererTest::TearDown();
}

std::string messageOf(const java_lang_Throwable__ref& e) {
  return javaStringToPlatformString(e->getMessage());
}

}  // namespace ovix_test
