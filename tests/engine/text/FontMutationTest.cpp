// Font data is outside data: a damaged copy of the demo font table loads or throws, and
// what loads measures, wraps and lays out text within its own tables (the sanitizers
// watch every step).
#include <gtest/gtest.h>

#include "engine/core/ObjectFactory.h"
#include "engine/core/ResourceNative.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/EngineText.h"
#include "engine/text/Font.h"
#include "engine/text/TextSprite.h"
#include "runtime/Exceptions.h"
#include "runtime/String.h"
#include "tests/engine/text/TextFixture.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/DamagedCopies.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// Holds the bytes of the current damaged copy; openTable hands back a reader over them whatever
// resource name is asked for.
StaticRef<byte__array__ref> g_table;

ovix_DataReader__ref openTable(const java_lang_String__ref&) { return readerOver(g_table); }

// Unknown type ids throw instead of yielding a null object, so a damaged type id makes the load
// fail.
ovix_Loadable__ref createMutantTextOrFail(jint typeId) {
  ovix_Loadable__ref object = createTextObject(typeId);
  if (!object) throwNew<java_lang_IllegalArgumentException>();
  return object;
}

class FontMutationTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    loadBundleSheets(ovix_build::bundleDir);
    ovix_ObjectFactory::setCreator(&createMutantTextOrFail);
    // Fonts are read through openTable, so loadFonts sees the damaged copy.
    ovix_Font::resourceOpener = &openTable;
  }
  void TearDown() override {
    // The native opener is put back so that later tests read real resources.
    ovix_Font::resourceOpener = &nativeOpenResource;
    g_table = nullptr;
    resetFonts();
    RecordingRendererTest::TearDown();
  }
};

TEST_F(FontMutationTest, DamagedCopiesOfTheDemoFontTableLoadOrThrow) {
  const Bytes table = unpackedResourceFile(std::string(ovix_build::bundleDir) + "/fonts.rsc");
  ASSERT_FALSE(table.empty());
  // The text mixes colour codes (including entry 9 and a code at the very end), accented letters,
  // a tab, a line feed and kerning pairs such as AV.
  const auto text = jstr(u"Wo\fA\u00C9t\u00E9 \u00FCber,\tna\u00EFve\n42% AVAT\f9 a\f");
  loadDamagedCopies(table, 54321, [&](const Bytes& copy) {
    g_table = byteArrayOf(copy);
    // fonts is cleared so that a failed load leaves it null.
    ovix_Font::fonts = nullptr;
    ovix_Font::loadFonts(false);
    // The callback returns false for a copy that left no table. It returns true once each bitmap
    // font of a loaded table has measured, wrapped, laid out and drawn the text.
    if (!ovix_Font::fonts) return false;
    for (jint i = 0; i < ovix_Font::fonts->length; ++i) {
      ovix_Font__ref font = ovix_Font::get(i);
      if (!font || !isInstanceOf<ovix_BitmapFont>(font)) continue;  // platform fonts: elsewhere
      font->measure(text);
      ovix_Font::wrapText(font, 60, text);
      auto sprite = font->createTextSprite();
      // Centred alignment on the multi-line text.
      sprite->setCharsFromString(text, 0x10);
      sprite->drawAnchored(0, 5, 5);
    }
    return true;
  });
}

}  // namespace
}  // namespace ovix_test
