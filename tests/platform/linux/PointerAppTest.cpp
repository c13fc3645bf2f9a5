// The minimal application: its object factory is the game's, and the program has it
// load the demo bundle's content at start, through that factory, and run on.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Loadable.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/Strings.h"
#include "engine/core/System.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Program.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/BitmapTextSprite.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "game/core/Strings.h"
#include "game/core/data/KindDef.h"
#include "game/core/data/Sound.h"
#include "platform/linux/PointerApp.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "tests/engine/audio/AudioFixture.h"
#include "tests/support/PlatformHost.h"

namespace {

TEST(PointerAppTest, ObjectsComeFromTheGamesFactory) {
  ovix_Display__ref previous = ovix_Display::instance.ref();
  ovix_ObjectFactory::Creator previousCreator = ovix_ObjectFactory::setCreator(nullptr);
  ovix_PointerApp__ref app = make<ovix_PointerApp>();  // installs itself as the factory

  EXPECT_TRUE(isInstanceOf<ovix_BitmapFont>(ovix_ObjectFactory::create(7)));
  EXPECT_TRUE(isInstanceOf<game_KindDef>(ovix_ObjectFactory::create(51)));
  // The front-end's ids: the link page and the campaign.
  EXPECT_TRUE(ovix_ObjectFactory::create(50));
  EXPECT_TRUE(ovix_ObjectFactory::create(63));
  const struct {
    jint id;
    const StaticRef<java_lang_String__ref>& prefix;
  } refused[] = {
      {0, strings::unknownTypeId}, {-3, strings::unknownTypeId}};
  for (const auto& r : refused) {
    try {
      ovix_ObjectFactory::create(r.id);
      ADD_FAILURE() << "type id " << r.id << " made an object";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      EXPECT_EQ(javaStringToPlatformString(e->getMessage()),
                javaStringToPlatformString(r.prefix) + std::to_string(r.id));
    }
  }

  ovix_Display::instance = previous;
  ovix_ObjectFactory::setCreator(previousCreator);
}

TEST(PointerAppTest, TheProgramBootsTheDemoBundlesContentAndItsViewsEndLetsItGo) {
  ovix_PointerApp::loadsContent = true;
  {
    ovix_test::PlatformHost host;
    ASSERT_TRUE(host.boot());
    host.frames(10);
    EXPECT_GT(host.view().framesDrawn, 1);
    EXPECT_TRUE(ovix_FontSetTable::current);
    EXPECT_GT(ovix_Animation::getCount(), 0);
    EXPECT_TRUE(isInstanceOf<game_Sound>(ovix_Loadable::get(137)));
    EXPECT_TRUE(isInstanceOf<game_KindDef>(ovix_Loadable::get(39)));
    // The sounds decode on the loader thread; later tests change the folders it reads.
    EXPECT_TRUE(ovix_test::waitForLoader());
    make<ovix_BitmapTextSprite>();  // the texts' vertex pages made
    ASSERT_TRUE(ovix_BitmapTextSprite::pool);

    // What holds GL names of the view's context goes with it: a later view's context
    // would take the same numbers for its own names, or have none.
    host.delegate().applicationWillTerminate();
    EXPECT_FALSE(ovix_Font::fonts);
    EXPECT_FALSE(ovix_FontSetTable::current);
    EXPECT_FALSE(ovix_BitmapTextSprite::pool);
    EXPECT_FALSE(ovix_SpriteSheet::sheets);
    EXPECT_FALSE(ovix_SpriteQuad::vertexBuffer);
    EXPECT_FALSE(ovix_Image::atlas);
    EXPECT_EQ(ovix_Animation::getCount(), 0);
    EXPECT_FALSE(ovix_Program::programs);
    EXPECT_FALSE(ovix_Drawable::quadIndexBuffer);
    ovix_Loadable::objectTable = nullptr;
  }
  ovix_PointerApp::loadsContent = false;
}

}  // namespace
