// The sprite atlas: reading sheet records, page sizes, the page slots that frames ask
// for, page loading (any number of pages), frame images and the image atlas.
#include "engine/graphics/SpriteSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/ResourceNative.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/ImageNatives.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/Texture.h"
#include "runtime/String.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// One frame record as resource writes it: the page index, then the frame's rectangle on that page.
struct Frame {
  int page, x, y, w, h;
};
// One sheet record; the page-slot test shows slot k is loaded under the data-file name at
// firstImage + k, so sheet "sparse" with firstImage 10 asks for p10, p11 and p12.
struct Sheet {
  std::string name;
  int firstImage;
  std::vector<std::pair<int, int>> pages;
  std::vector<Frame> frames;
};

// Writes the low 16 bits big-endian, so 300 gives 0x01 0x2C and -1 gives 0xFF 0xFF.
void put16(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  out.push_back(static_cast<uint8_t>(v & 0xFF));
}

// Builds the sheet resource loadAll reads: a sheet count and a block of zero offsets, then per
// sheet the name length and one byte per character, firstImage, the page count and each page's
// width and height, the frame count and five values per frame, every number a 16-bit big-endian
// word.
std::vector<uint8_t> resource(const std::vector<Sheet>& sheets) {
  std::vector<uint8_t> out;
  put16(out, static_cast<int>(sheets.size()));
  // The <= writes one more word than there are sheets, for example three zero words for two
  // sheets; all are zero, so loading only works when the reader passes over them.
  for (size_t i = 0; i <= sheets.size(); ++i) put16(out, 0);  // offsets, skipped
  for (const Sheet& s : sheets) {
    put16(out, static_cast<int>(s.name.size()));
    out.insert(out.end(), s.name.begin(), s.name.end());
    put16(out, s.firstImage);
    put16(out, static_cast<int>(s.pages.size()));
    for (auto [w, h] : s.pages) {
      put16(out, w);
      put16(out, h);
    }
    put16(out, static_cast<int>(s.frames.size()));
    for (const Frame& f : s.frames) {
      for (int v : {f.page, f.x, f.y, f.w, f.h}) put16(out, v);
    }
  }
  return out;
}

// The bytes openBytes serves; while null, openBytes gives null.
StaticRef<byte__array__ref> g_bytes;
// Every name loadNamed was asked for, failures included, in call order; tests compare it to see
// which slots loaded and that none loaded twice.
std::vector<std::string> g_loaded;
// The 512 x 512 texture shared by every page image loadNamed makes; created anew in SetUp.
StaticRef<ovix_Texture__ref> g_texture;

// Installed as resourceOpener in SetUp; ignores the name asked for and reads g_bytes.
ovix_DataReader__ref openBytes(const java_lang_String__ref&) {
  return g_bytes ? readerOver(g_bytes) : nullptr;
}

// Records the name asked for; a 256 x 256 image at source (16, 8) of the shared texture,
// except for names ending in "bad".
ovix_Image__ref loadNamed(const java_lang_String__ref& path) {
  std::string name;
  // Narrows each UTF-16 unit to one char, which keeps the ASCII names p0 to p59 whole.
  for (char16_t c : path->view()) name.push_back(static_cast<char>(c));
  g_loaded.push_back(name);
  if (name.ends_with("bad")) return nullptr;
  auto image = make<ovix_Image>();
  // The source origin (16, 8) is what later shifts frame positions: a frame at (10, 20) on this
  // page reports (26, 28).
  image->set(16, 8, 256, 256, g_texture);
  return image;
}

class SpriteSheetTest : public RecordingRendererTest {
 protected:
  // Replaces both loading hooks and the data-file name table, and clears the sheet table so find
  // sees no table until a test loads one.
  void SetUp() override {
    RecordingRendererTest::SetUp();
    ovix_SpriteSheet::sheets = nullptr;
    ovix_SpriteSheet::resourceOpener = &openBytes;
    ovix_SpriteSheet::imageLoader = &loadNamed;
    g_loaded.clear();
    g_texture = ovix_GL::createTexture(512, 512, ovix_TextureFormat::kRgba);
    auto names = make<java_lang_String__array>(60);
    for (jint i = 0; i < 60; ++i) {
      // Index 7 is the one name loadNamed refuses, so page 7 of a sheet with firstImage 0 fails to
      // load.
      names->data[i] = jstrLatin1(i == 7 ? "p7bad" : "p" + std::to_string(i));
    }
    ovix_DataFile::names = names;
  }
  // Puts the native hooks back so later tests in the same program load real resources, and drops
  // the shared statics.
  void TearDown() override {
    ovix_SpriteSheet::sheets = nullptr;
    ovix_SpriteSheet::resourceOpener = &nativeOpenResource;
    ovix_SpriteSheet::imageLoader = &nativeLoadImageFile;
    ovix_DataFile::names = nullptr;
    g_bytes = nullptr;
    g_texture = nullptr;
    RecordingRendererTest::TearDown();
  }
  // Serialises the sheets into g_bytes, then loadAll reads them back through openBytes.
  void load(const std::vector<Sheet>& sheets) {
    g_bytes = byteArrayOf(resource(sheets));
    ovix_SpriteSheet::loadAll();
  }
};

// The slot count follows the frames, not the page records: "empty" has two pages but no frames and
// gets one slot, while "sparse" has five pages and frames on pages 0 and 2, giving three slots.
TEST_F(SpriteSheetTest, PageSlotsFollowTheFrames) {
  load({{"empty", 0, {{64, 64}, {64, 64}}, {}},
        {"sparse", 10, {{64, 64}, {64, 64}, {64, 64}, {64, 64}, {64, 64}},
         {{0, 0, 0, 8, 8}, {2, 8, 8, 4, 4}}}});
  auto empty = ovix_SpriteSheet::find(jstr(u"empty"));
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->pageImages->length, 1);
  EXPECT_EQ(empty->getFrameCount(), 0);
  empty->loadPages();
  EXPECT_EQ(g_loaded, (std::vector<std::string>{"p0"}));

  g_loaded.clear();
  auto sparse = ovix_SpriteSheet::find(jstr(u"sparse"));
  ASSERT_TRUE(sparse);
  EXPECT_EQ(sparse->pageImages->length, 3);
  sparse->loadPages();
  EXPECT_EQ(g_loaded, (std::vector<std::string>{"p10", "p11", "p12"}));
  // Slots already loaded are passed over, so a second loadPages asks for no names.
  sparse->loadPages();  // loaded pages are not loaded again
  EXPECT_EQ(g_loaded.size(), 3u);
}

// Without the any-size capability each dimension is rounded up to a power of two (100 to 128, 300
// to 512); 128, 0 and 1 come through unchanged. getPageSizes gives width and height pairs in page
// order.
TEST_F(SpriteSheetTest, PowerOfTwoRoundingOnlyWithoutAnySizeTextures) {
  const std::vector<Sheet> sheets = {{"s", 0, {{100, 300}, {128, 128}, {0, 1}}, {}}};
  // Sizes are fixed when loadAll reads the sheets, so the capability bits are set before each
  // load.
  ovix_GLCaps::caps = 0;
  load(sheets);
  auto sizes = ovix_SpriteSheet::find(jstr(u"s"))->getPageSizes();
  std::vector<int> got(sizes->data, sizes->data + sizes->length);
  EXPECT_EQ(got, (std::vector<int>{128, 512, 128, 128, 0, 1}));
  ovix_GLCaps::caps = 1 << ovix_GLCaps::kAnySizeTextures;
  load(sheets);
  sizes = ovix_SpriteSheet::find(jstr(u"s"))->getPageSizes();
  got.assign(sizes->data, sizes->data + sizes->length);
  EXPECT_EQ(got, (std::vector<int>{100, 300, 128, 128, 0, 1}));
}

// find matches names exactly, case included, and among duplicates returns the first record.
TEST_F(SpriteSheetTest, FindTakesTheFirstOfOneName) {
  EXPECT_FALSE(ovix_SpriteSheet::find(jstr(u"a")));  // no table yet
  load({{"a", 1, {}, {}}, {"b", 2, {}, {}}, {"a", 3, {}, {}}});
  EXPECT_EQ(ovix_SpriteSheet::find(jstr(u"a"))->firstImage, 1);
  EXPECT_EQ(ovix_SpriteSheet::find(jstr(u"b"))->firstImage, 2);
  EXPECT_FALSE(ovix_SpriteSheet::find(jstr(u"A")));
  // A damaged or cut resource keeps the table.
  std::vector<uint8_t> cut = resource({{"c", 1, {{1, 1}}, {{0, 0, 0, 1, 1}}}});
  // Dropping three bytes ends the data inside the last frame record; loadAll then keeps the
  // earlier table, so "b" is still found and "c" is not.
  cut.resize(cut.size() - 3);
  g_bytes = byteArrayOf(cut);
  ovix_SpriteSheet::loadAll();
  EXPECT_TRUE(ovix_SpriteSheet::find(jstr(u"b")));
  EXPECT_FALSE(ovix_SpriteSheet::find(jstr(u"c")));
  // A page index of -1 is written as 0xFFFF; this load too leaves the earlier table in place.
  g_bytes = byteArrayOf(resource({{"neg", 1, {{1, 1}}, {{-1, 0, 0, 1, 1}}}}));
  ovix_SpriteSheet::loadAll();
  EXPECT_TRUE(ovix_SpriteSheet::find(jstr(u"b")));
}

// Forty page records and one frame on page 39 give forty slots, and every slot loads, including
// those past index 31.
TEST_F(SpriteSheetTest, MoreThan32PagesAllLoad) {
  Sheet big{"big", 0, {}, {}};
  for (int i = 0; i < 40; ++i) big.pages.push_back({64, 64});
  big.frames.push_back({39, 0, 0, 4, 4});
  load({big});
  auto sheet = ovix_SpriteSheet::find(jstr(u"big"));
  ASSERT_EQ(sheet->pageImages->length, 40);
  sheet->loadPages();
  ASSERT_EQ(g_loaded.size(), 40u);
  EXPECT_EQ(g_loaded[32], "p32");
  EXPECT_TRUE(sheet->getPageImage(32));
  EXPECT_TRUE(sheet->getPageImage(39));
  // A page that failed is null, loaded, and not tried again.
  EXPECT_FALSE(sheet->getPageImage(7));
  // A failed page still counts as loaded, which is why the second loadPages below asks for no
  // names.
  EXPECT_TRUE(sheet->isPageLoaded(7));
  sheet->loadPages();
  EXPECT_EQ(g_loaded.size(), 40u);
}

// Frame 0 sits on page 1 at (10, 20) with size 30 x 40; loadAtlas(false) leaves pages unloaded and
// get(0) null, while loadAtlas(true) loads them.
TEST_F(SpriteSheetTest, FrameImagesAreSubImagesMadeOnce) {
  load({{"images", 0, {{256, 256}, {256, 256}}, {{1, 10, 20, 30, 40}, {0, 0, 0, 8, 8}}}});
  ovix_Image::loadAtlas(false);
  EXPECT_FALSE(ovix_Image::get(0));  // its page is not loaded yet
  ovix_Image::loadAtlas(true);
  ovix_Image__ref frame = ovix_Image::get(0);
  ASSERT_TRUE(frame);
  // get hands back the same object on each call rather than a fresh sub-image.
  EXPECT_EQ(frame.get(), ovix_Image::get(0).get());
  EXPECT_EQ(frame->getX(), 26);  // offset by the page image's own source position
  EXPECT_EQ(frame->getY(), 28);
  EXPECT_EQ(frame->width, 30);
  EXPECT_EQ(frame->height, 40);
  // Only two frames exist, so indices 2 and -1 give null.
  EXPECT_FALSE(ovix_Image::get(2));
  EXPECT_FALSE(ovix_Image::get(-1));
  auto rect = make<ovix_Rect>();
  // getFrameRect reports the frame in page coordinates, without the page image's (16, 8) source
  // offset.
  ovix_Image::atlas->getFrameRect(rect, 0);
  EXPECT_TRUE(rect->equalsValues(10, 20, 30, 40));
  EXPECT_EQ(ovix_Image::atlas->getFramePageImage(0).get(),
            ovix_Image::atlas->getPageImage(1).get());
}

}  // namespace
}  // namespace ovix_test
