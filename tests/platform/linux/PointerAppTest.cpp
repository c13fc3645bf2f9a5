// The minimal application's object factory: the text library's type ids make fonts and
// font-set tables through the engine's factory; any other id fails with its number.
#include "platform/linux/PointerApp.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/ObjectFactory.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/FontSet.h"
#include "engine/text/NativeFont.h"
#include "runtime/Exceptions.h"
#include "runtime/Natives.h"
#include "engine/core/Strings.h"

namespace {

TEST(PointerAppTest, CreateObjectAnswersTheTextIdsAndNamesAnUnknownOne) {
  ovix_Display__ref previous = ovix_Display::instance.ref();
  ovix_ObjectFactory::Creator previousCreator = ovix_ObjectFactory::setCreator(nullptr);
  ovix_PointerApp__ref app = make<ovix_PointerApp>();  // installs itself as the factory

  EXPECT_TRUE(isInstanceOf<ovix_BitmapFont>(ovix_ObjectFactory::create(7)));
  EXPECT_TRUE(isInstanceOf<ovix_NativeFont>(ovix_ObjectFactory::create(8)));
  EXPECT_TRUE(isInstanceOf<ovix_FontSetTable>(ovix_ObjectFactory::create(9)));
  for (jint id : {0, 12, -3}) {
    try {
      ovix_ObjectFactory::create(id);
      ADD_FAILURE() << "type id " << id << " made an object";
    } catch (const java_lang_IllegalArgumentException__ref& e) {
      EXPECT_EQ(javaStringToPlatformString(e->getMessage()),
                javaStringToPlatformString(strings::unknownTypeId) + std::to_string(id));
    }
  }

  ovix_Display::instance = previous;
  ovix_ObjectFactory::setCreator(previousCreator);
}

}  // namespace
