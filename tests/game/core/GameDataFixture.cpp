/*
 * Lets game-core tests swap process-wide statics and put them back: the object factory's creator,
 * the host's application creator, and the content statics that a bundle load fills.
 * ScopedGameFactory and ScopedHostApplication each install a value in their constructor and
 * restore the value they displaced in their destructor. DemoBundleTest points the resources folder
 * at the build's bundle before loading the data file. Its TearDown waits for the loader before
 * dropping fonts, atlas, sprite quads and the animation bank. loadDamagedGameData records every
 * object the factory makes for a damaged copy, and cuts the references that may form circles
 * before it forgets them.
 */
#include "tests/game/core/GameDataFixture.h"

#include "engine/audio/Audio.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "engine/ui/UITheme.h"
#include "game/core/GameObjects.h"
#include "game/core/ai/Condition.h"
#include "game/core/battle/PictureNode.h"
#include "game/core/scene/NamedNode.h"
#include "game/core/scene/ScrollingBackground.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "platform/linux/files/FilesConfig.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/AnimationBankFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ByteReader.h"
#include "tests/support/DamagedCopies.h"

namespace ovix_test {

// setCreator hands back the creator it replaces. Keeping it lets the destructor restore whatever
// was installed before, so scopes can nest.
ScopedGameFactory::ScopedGameFactory()
    : previous_(ovix_ObjectFactory::setCreator(&createGameObject)) {}

ScopedGameFactory::~ScopedGameFactory() { ovix_ObjectFactory::setCreator(previous_); }

ovix_Loadable__array__ref readGameTable(const ovix_bundle::ObjectTableWriter& table) {
  // The game's factory is installed only for this read. Once the function returns, the earlier
  // creator is back.
  ScopedGameFactory factory;
  // Each read gets a fresh LoadContext over the bytes of the finished table.
  return readerOver(table.finish())->readObjects(make<ovix_LoadContext>());
}

namespace {

// The game data and what it was read against: fonts, font sets, the image atlas and its
// sprite quads.
void dropGameContent() {
  // Each static is set to null. The atlas is held both by ovix_Image and by ovix_SpriteQuad, so
  // both are cleared.
  ovix_Loadable::objectTable = nullptr;
  ovix_FontSetTable::current = nullptr;
  ovix_Font::fonts = nullptr;
  ovix_Image::atlas = nullptr;
  ovix_SpriteQuad::table = nullptr;
  ovix_SpriteQuad::vertexBuffer = nullptr;
  ovix_SpriteQuad::atlas = nullptr;
}

}  // namespace

void DemoBundleTest::SetUp() {
  RecordingRendererTest::SetUp();
  ovix_Audio::init();
  // The resources folder must be set before DataFile::load, because the load reads from that
  // folder.
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
}

void DemoBundleTest::TearDown() {
  // The loader must finish before anything it may still use is dropped. A false result fails the
  // test, but as an EXPECT it lets the rest of the teardown run.
  EXPECT_TRUE(waitForLoader());
  ovix_Audio::init();
  dropGameContent();
  clearAnimationBank();
  // The folder is cleared so that a later test outside this fixture does not find the bundle.
  ovix_platform::filesConfig().resourcesFolder.clear();
  RecordingRendererTest::TearDown();
}

ScopedHostApplication::ScopedHostApplication(Create create)
    : previous_(ovix_System::services().createApplication) {
  // The size is zeroed so the host chooses its own, instead of keeping the size that an earlier
  // renderer test left.
  ovix_System::renderWidth = 0;
  ovix_System::renderHeight = 0;
  ovix_System::services().createApplication = create;
}

ScopedHostApplication::~ScopedHostApplication() {
  ovix_System::services().createApplication = previous_;
}

HostContentRelease::~HostContentRelease() {
  // The current screen is cleared only when a display instance exists. This happens before the
  // theme, background and bundle content are released.
  if (ovix_Display::instance) ovix_Display::instance->setCurrentRaw(nullptr);
  ovix_UITheme::clinit();
  ovix_UITheme::instance = nullptr;
  game_ScrollingBackground::clinit();
  releaseBundleContent();
}

std::string messageOf(const java_lang_Throwable__ref& e) {
  // getMessage's string is converted to the platform's narrow string.
  return javaStringToPlatformString(e->getMessage());
}

namespace {

// Every object the game's factory made for the current copy, loaded or not.
std::vector<ovix_Loadable__ref>& made() {
  // This is a function-local static, so every call shares one vector, built on first use. Its
  // references keep the recorded objects reachable until clear() is called.
  static std::vector<ovix_Loadable__ref> objects;
  return objects;
}

// This is the creator used during damaged loads: it defers to createGameObject and then records
// the result. If createGameObject throws, nothing is recorded.
ovix_Loadable__ref createNotingGameObject(jint typeId) {
  ovix_Loadable__ref object = createGameObject(typeId);
  made().push_back(object);
  return object;
}

// For every recorded object, this nulls the fields through which damaged data can close a circle.
// The checks are separate ifs rather than else-ifs, so an object matching several classes has each
// of its fields cut.
void cutCircles(const std::vector<ovix_Loadable__ref>& objects) {
  for (const ovix_Loadable__ref& o : objects) {
    if (isInstanceOf<game_NamedGroup>(o)) ref_cast<game_NamedGroup__ref>(o)->members = nullptr;
    if (isInstanceOf<game_TaggedTextNode>(o))
      ref_cast<game_TaggedTextNode__ref>(o)->extra = nullptr;
    if (isInstanceOf<game_LogicCondition>(o)) {
      ref_cast<game_LogicCondition__ref>(o)->children = nullptr;
    }
    if (isInstanceOf<game_PictureNode>(o)) {
      auto node = ref_cast<game_PictureNode__ref>(o);
      node->scene = nullptr;
      node->layouts = nullptr;
    }
  }
}

}  // namespace

int loadDamagedGameData(const Bytes& data, uint32_t seed,
                        const std::function<void(const ovix_Loadable__array__ref&)>& use) {
  // The previous creator is kept and put back once every copy has been tried.
  const ovix_ObjectFactory::Creator previous =
      ovix_ObjectFactory::setCreator(&createNotingGameObject);
  const int loaded = loadDamagedCopies(data, seed, [&](const Bytes& copy) {
    // Cut's destructor runs when the lambda exits, whether use returns or readObjects throws. So
    // the objects of a copy that fails to load are cut and forgotten too.
    struct Cut {
      ~Cut() {
        cutCircles(made());
        made().clear();
      }
    } cut;
    // use is reached only when readObjects returns; a throw skips it.
    use(readerOver(copy)->readObjects(make<ovix_LoadContext>()));
    return true;
  });
  ovix_ObjectFactory::setCreator(previous);
  // The count from loadDamagedCopies is returned unchanged.
  return loaded;
}

}  // namespace ovix_test
