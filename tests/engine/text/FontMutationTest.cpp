// Font data is outside data: a damaged copy of the demo font table loads or throws, and
// what loads measures, wraps and lays out text within its own tables (the sanitizers
// watch every step).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/ObjectFactory.h"
#include "engine/core/ResourceNative.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/EngineText.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/graphics/GraphicsFixture.h"
#include "tests/engine/text/TextFixture.h"

namespace ovix_test {
namespace {

StaticRef<byte__array__ref> g_table;

ovix_DataReader__ref openTable(const java_lang_String__ref&) { return readerOver(g_table); }

ovix_Loadable__ref createTextOrFail(jint typeId) {
  ovix_Loadable__ref object = createTextObject(typeId);
  if (!object) throwNew<java_lang_IllegalArgumentException>();
  return object;
}

class FontMutationTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    ovix_platform::filesConfig().resourcesFolder = OVIX_BUNDLE_DIR;
    ovix_DataFile::load();
    ovix_SpriteSheet::loadAll();
    ovix_platform::filesConfig().resourcesFolder.clear();
    ovix_ObjectFactory::setCreator(&createTextOrFail);
    ovix_Font::resourceOpener = &openTable;
  }
  void TearDown() override {
    ovix_Font::resourceOpener = &nativeOpenResource;
    g_table = nullptr;
    resetFonts();
    RecordingRendererTest::TearDown();
  }
};

TEST_F(FontMutationTest, DamagedCopiesOfTheDemoFontTableLoadOrThrow) {
  const std::vector<uint8_t> table =
      unpackedResourceFile(std::string(OVIX_BUNDLE_DIR) + "/fonts.rsc");
  ASSERT_FALSE(table.empty());
  const char* env = std::getenv("OVIX_MUTATIONS");
  const int rounds = env ? std::atoi(env) : 200;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(env ? 3600 : 60);
  const auto text = jstr(u"Wo\fA\u00C9t\u00E9 \u00FCber,\tna\u00EFve\n42% AVAT\f9 a\f");
  std::mt19937 random(54321);
  int loaded = 0;
  for (int round = 0; round < rounds && std::chrono::steady_clock::now() < deadline; ++round) {
    std::vector<uint8_t> copy = table;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits && !copy.empty(); ++e) {
      const size_t at = random() % copy.size();
      switch (random() % 4) {
        case 0: copy[at] = static_cast<uint8_t>(random()); break;
        case 1: copy[at] = static_cast<uint8_t>(copy[at] + 1); break;
        case 2: copy[at] = 0xFF; break;
        default: copy.resize(at); break;
      }
    }
    g_table = toByteArray(copy);
    ovix_Font::fonts = nullptr;
    try {
      ovix_Font::loadFonts(false);
    } catch (const java_lang_RuntimeException__ref&) {
      continue;
    }
    if (!ovix_Font::fonts) continue;
    ++loaded;
    for (jint i = 0; i < ovix_Font::fonts->length; ++i) {
      ovix_Font__ref font = ovix_Font::get(i);
      if (!font || !isInstanceOf<ovix_BitmapFont>(font)) continue;  // platform fonts: elsewhere
      font->measure(text);
      ovix_Font::wrapText(font, 60, text);
      auto sprite = font->createTextSprite();
      sprite->setCharsFromString(text, 0x10);
      sprite->drawAnchored(0, 5, 5);
    }
  }
  if (env) std::printf("loaded %d of %d\n", loaded, rounds);
}

}  // namespace
}  // namespace ovix_test
