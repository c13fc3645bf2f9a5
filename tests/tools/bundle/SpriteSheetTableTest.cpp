// Sheets and pages: the packer's layout, the premultiplied page pictures, and the atlas
// table read back by the engine, from fixtures and from the demo bundle.
#include "tools/bundle/SpriteSheetTable.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <stdexcept>

#include "engine/core/DataFile.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/ImageNatives.h"
#include "engine/graphics/SpriteSheet.h"
#include "platform/linux/files/FilesConfig.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/BuildPaths.h"
#include "tools/bundle/PackedResource.h"
#include "tests/support/TempDir.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace {

using ovix_bundle::Bitmap;
using ovix_bundle::SheetFrame;

// A w by h bitmap filled with one ARGB colour.
Bitmap solid(int w, int h, uint32_t argb) {
  Bitmap b(w, h);
  b.fill(0, 0, w, h, argb);
  return b;
}

// Each rectangle is grown by the padding, so frames on one page must be at least that far apart.
// With a.x = 1, width 10 and padding 1, b.x = 11 overlaps because 11 < 12, while b.x = 12 does
// not.
bool overlaps(const SheetFrame& a, const SheetFrame& b, int padding) {
  return a.page == b.page && a.x < b.x + b.width + padding && b.x < a.x + a.width + padding &&
         a.y < b.y + b.height + padding && b.y < a.y + a.height + padding;
}

TEST(SpriteSheetTableTest, PackingKeepsFramesApartOnTheirPagesWithTheirPixels) {
  std::vector<Bitmap> frames;
  // Widths run from 10 to 87 and heights from 40 to 7, and each frame is opaque with its own
  // colour, so a page pixel can be traced back to its frame.
  for (int i = 0; i < 12; ++i) frames.push_back(solid(10 + 7 * i, 40 - 3 * i, 0xFF000000u | (i * 20)));
  // Pages are at most 96 by 96 with one pixel of padding, which the checks below expect around
  // every frame, page edges included.
  const auto sheet = ovix_bundle::packSheet(frames, 96, 1);
  ASSERT_EQ(sheet.frames.size(), frames.size());
  ASSERT_GT(sheet.pages.size(), 1u);  // 12 frames do not fit one 96 x 96 page
  for (size_t i = 0; i < frames.size(); ++i) {
    const SheetFrame& f = sheet.frames[i];
    ASSERT_LT(static_cast<size_t>(f.page), sheet.pages.size());
    const Bitmap& page = sheet.pages[static_cast<size_t>(f.page)];
    EXPECT_EQ(f.width, frames[i].width);
    EXPECT_EQ(f.height, frames[i].height);
    EXPECT_GE(f.x, 1);
    EXPECT_GE(f.y, 1);
    EXPECT_LE(f.x + f.width + 1, page.width);
    EXPECT_LE(f.y + f.height + 1, page.height);
    EXPECT_LE(page.width, 96);
    EXPECT_LE(page.height, 96);
    EXPECT_EQ(page.at(f.x, f.y)[2], frames[i].at(0, 0)[2]) << i;
    EXPECT_EQ(page.at(f.x + f.width - 1, f.y + f.height - 1)[3], 255) << i;
    // The pixel diagonally outside the frame's top-left corner must be fully transparent.
    EXPECT_EQ(page.at(f.x - 1, f.y - 1)[3], 0) << i;  // the padding stays clear
    for (size_t k = 0; k < i; ++k) EXPECT_FALSE(overlaps(f, sheet.frames[k], 1)) << i << " " << k;
  }
}

TEST(SpriteSheetTableTest, PackingEdgeCases) {
  const auto empty = ovix_bundle::packSheet({}, 64, 1);
  EXPECT_TRUE(empty.frames.empty());
  ASSERT_EQ(empty.pages.size(), 1u);  // a sheet always has a page
  // A frame needs its width plus padding on both sides: 1 + 63 + 1 = 65 pixels, too wide for a 64
  // page and an exact fit for 65.
  const Bitmap big[] = {solid(63, 10, 0xFFFFFFFF)};
  EXPECT_THROW(ovix_bundle::packSheet(big, 64, 1), std::invalid_argument);
  EXPECT_NO_THROW(ovix_bundle::packSheet(big, 65, 1));
}

TEST(SpriteSheetTableTest, PagesArePremultipliedPng) {
  Bitmap b(2, 1);
  b.setPixel(0, 0, 0x80C86432);  // (200, 100, 50) at alpha 128
  b.setPixel(1, 0, 0x00FFFFFF);  // fully transparent white
  const auto png = ovix_bundle::encodePremultipliedPng(b);
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  const std::vector<uint8_t> got(pixels, pixels + 8);
  stbi_image_free(pixels);
  // Each colour channel is scaled by alpha 128 of 255: 200 gives about 100.4 and is stored as 100,
  // 100 gives 50 and 50 gives 25. Transparent white becomes all zeros.
  EXPECT_EQ(got, (std::vector<uint8_t>{100, 50, 25, 128, 0, 0, 0, 0}));
  // An empty bitmap has no PNG to encode and is refused.
  EXPECT_THROW(ovix_bundle::encodePremultipliedPng(Bitmap()), std::invalid_argument);
}

// Points the resource folder at a directory and reloads every sheet for the duration of a scope.
// The destructor clears both so that later tests start with no sheets.
struct AtlasFolder {
  explicit AtlasFolder(const std::string& folder) {
    ovix_platform::filesConfig().resourcesFolder = folder;
    // Cleared before loadAll, so the sheets come only from this folder.
    ovix_SpriteSheet::sheets = nullptr;
    ovix_SpriteSheet::loadAll();
  }
  ~AtlasFolder() {
    ovix_platform::filesConfig().resourcesFolder.clear();
    ovix_SpriteSheet::sheets = nullptr;
  }
};

TEST(SpriteSheetTableTest, TheEngineReadsTheTable) {
  // A record gives the name, the first image, each page's width and height, and frames of page, x,
  // y, width and height. The second frame covers all of page 0.
  ovix_bundle::SheetRecord a{"glyphs", 3, {{100, 300}, {64, 64}}, {{1, 2, 3, 4, 5}, {0, 0, 0, 100, 300}}};
  ovix_bundle::SheetRecord b{"empty", 7, {{16, 16}}, {}};
  const ovix_bundle::SheetRecord sheets[] = {a, b};
  ovix_test::TempDir dir;
  ovix_bundle::writeResource(dir.path(), "atlas", ovix_bundle::writeSpriteSheetTable(sheets));
  const jint caps = ovix_GLCaps::caps;
  ovix_GLCaps::caps = 0;  // no textures of any size: page sizes round up
  AtlasFolder atlas(dir.path());
  ovix_GLCaps::caps = caps;
  ASSERT_TRUE(ovix_SpriteSheet::sheets);
  ASSERT_EQ(ovix_SpriteSheet::sheets->length, 2);
  auto glyphs = ovix_SpriteSheet::find(jstr(u"glyphs"));
  ASSERT_TRUE(glyphs);
  EXPECT_EQ(glyphs->firstImage, 3);
  // 100 by 300 rounds up to 128 by 512, the next powers of two, while 64 by 64 stays the same.
  EXPECT_EQ(std::vector<jshort>(glyphs->getPageSizes()->data, glyphs->getPageSizes()->data + 4),
            (std::vector<jshort>{128, 512, 64, 64}));
  ASSERT_EQ(glyphs->getFrameCount(), 2);
  EXPECT_EQ(glyphs->getFramePages()->data[0], 1);
  // Rectangles hold x, y, width and height, so index 3 is the first frame's height of 5, and its
  // page is 1.
  EXPECT_EQ(glyphs->getFrameRects()->data[3], 5);
  EXPECT_EQ(ovix_SpriteSheet::find(jstr(u"empty"))->getFrameCount(), 0);

  // A width of 40000 does not fit the jshort that page sizes are read into.
  ovix_bundle::SheetRecord wide{"x", 0, {{40000, 1}}, {}};
  EXPECT_THROW(ovix_bundle::writeSpriteSheetTable(std::span(&wide, 1)), std::invalid_argument);
  // Its one frame lies on page 1, but only page 0 is listed.
  ovix_bundle::SheetRecord unlisted{"y", 0, {{8, 8}}, {{1, 0, 0, 4, 4}}};
  EXPECT_THROW(ovix_bundle::writeSpriteSheetTable(std::span(&unlisted, 1)),
               std::invalid_argument);
}

// The demo bundle's image atlas: the sheet is there, its page is a file the decoder
// reads at the size the record gives, and each frame lies on it.
TEST(SpriteSheetTableTest, TheDemoImageAtlasLoads) {
  // The data file is loaded so that getName can turn the sheet's first image into its page file
  // name.
  ovix_platform::filesConfig().resourcesFolder = ovix_build::bundleDir;
  ovix_DataFile::load();
  const jint caps = ovix_GLCaps::caps;
  // With any-size textures the page sizes are used as stored, so they can be compared with the
  // decoded file.
  ovix_GLCaps::caps = 1 << ovix_GLCaps::kAnySizeTextures;  // sizes as stored
  AtlasFolder atlas(ovix_build::bundleDir);
  ovix_GLCaps::caps = caps;
  auto images = ovix_SpriteSheet::find(jstr(u"images"));
  ASSERT_TRUE(images);
  EXPECT_EQ(images->getFrameCount(), ovix_bundlegen::kImageCount);
  const std::string page = std::string(ovix_build::bundleDir) + "/" +
                           javaStringToPlatformString(ovix_DataFile::getName(images->firstImage));
  auto decoded = decodeImageFile(platformStringToJavaString(page.c_str()));
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->channels, 4);
  EXPECT_EQ(decoded->width, images->getPageSizes()->data[0]);
  EXPECT_EQ(decoded->height, images->getPageSizes()->data[1]);
  for (jint i = 0; i < images->getFrameCount(); ++i) {
    // Frames take four shorts each (x, y, width, height), and each rectangle must end within the
    // decoded page.
    const jshort* r = images->getFrameRects()->data + 4 * i;
    EXPECT_LE(r[0] + r[2], decoded->width);
    EXPECT_LE(r[1] + r[3], decoded->height);
  }
}

}  // namespace
