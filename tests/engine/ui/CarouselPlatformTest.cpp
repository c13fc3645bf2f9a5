// The carousel drawn whole at 960 x 540 by the headless platform host on real GLES, with
// the demo bundle's three flat pictures: the middle picture above the base line, its dim
// mirror below it, its neighbours darker, and the screen it returns to drawn flat again.
// Also that its frames allocate nothing: this program replaces the global allocation
// functions with counting ones (the runtime allocates every object and array through
// them), armed only around the carousel's own frame calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/audio/Resources.h"
#include "engine/core/DataFile.h"
#include "engine/core/Display.h"
#include "engine/core/Displayable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/text/Font.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/Container.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/UIScreen.h"
#include "engine/ui/UITheme.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/BuildPaths.h"
#include "tests/support/ByteReader.h"
#include "tests/support/PlatformHost.h"
#include "tools/bundle/DataWriter.h"
#include "tools/bundle/MenuScreenData.h"
#include "tools/bundlegen/DemoNumbers.h"

namespace {

// Allocations through the global operator new while armed.
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};

void* countedAllocationOrNull(std::size_t n) noexcept {
  if (g_countAllocations.load(std::memory_order_relaxed)) g_allocations.fetch_add(1);
  return std::malloc(n == 0 ? 1 : n);
}

void* countedAllocation(std::size_t n) {
  if (void* p = countedAllocationOrNull(n)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every unaligned form, so that each allocation and its release meet in malloc and free
// (the aligned forms stay the sanitizer's, allocating and releasing together).
void* operator new(std::size_t n) { return countedAllocation(n); }
void* operator new[](std::size_t n) { return countedAllocation(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return countedAllocationOrNull(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return countedAllocationOrNull(n); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace ovix_test {
namespace {

constexpr jint kBackground = static_cast<jint>(0xFF203040);
constexpr Rgba kBackgroundRgba{0x20, 0x30, 0x40, 255};

OVIX_REF(CarouselTheme, ovix_UITheme);
struct CarouselTheme : ovix_UITheme {
  using ref = CarouselTheme__ref;
  void paintBackground() override { ovix_GL::clear(kBackground); }
};

// The name-table entry of a bundle file.
jint nameEntry(const char* file) {
  const java_lang_String__array__ref& names = ovix_DataFile::names.ref();
  for (jint i = 0; names && i < names->length; ++i) {
    if (names->data[i] && javaStringToPlatformString(names->data[i]) == file) return i;
  }
  ADD_FAILURE() << file << " is not in the name table";
  return 0;
}

// The screen the carousel returns to: the red picture at the top left, nothing else.
OVIX_REF(OpenerScreen, ovix_UIScreen);
struct OpenerScreen : ovix_UIScreen {
  using ref = OpenerScreen__ref;
  void buildContent(const ovix_WidgetRoot__ref&, const ovix_Container__ref& content) override {
    picture = addImage(content, ovix_Resources::loadImage(nameEntry(ovix_bundlegen::kCarouselPictures[0].file)),
                       -1, alignedStyle(ovix_Style::kLeft, ovix_Style::kTop));
  }
  ovix_ImageView__ref picture;
};

int brightness(const Rgba& c) { return c.r + c.g + c.b; }

class CarouselPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.config.windowWidth = 960;
    host.config.windowHeight = 540;
    ASSERT_TRUE(host.boot());
    ovix_SpriteSheet::loadAll();
    ovix_Image::loadAtlas(true);
    ovix_Font::loadFonts(true);
    theme = make<CarouselTheme>();
    ovix_UITheme::buttonFont = ovix_Font::get(1);
    ovix_UITheme::carouselTitleFont = ovix_Font::get(1);
    ovix_UITheme::carouselTextFont = ovix_Font::get(0);
    ovix_bundle::CarouselRecord record{.extraLink = "https://example.com/more", .currentKey = "green"};
    const char* const keys[] = {"red", "green", "blue"};
    for (size_t i = 0; i < std::size(ovix_bundlegen::kCarouselPictures); ++i) {
      record.items.push_back({.key = keys[i],
                              .picture = nameEntry(ovix_bundlegen::kCarouselPictures[i].file),
                              .title = keys[i],
                              .text = std::string("The ") + keys[i] + " picture",
                              .link = std::string("https://example.com/") + keys[i]});
    }
    ovix_bundle::DataWriter data;
    ovix_bundle::writeCarousel(record, data);
    carousel = make<ovix_CarouselScreen>();
    carousel->read(readerOver(data.bytes()));
    opener = make<OpenerScreen>();
    show(opener);
    host.frames(2);
    carousel->parent = opener;
    show(carousel);
    host.frames(30);
  }
  void TearDown() override {
    if (ovix_Display::instance) ovix_Display::instance->setCurrentRaw(nullptr);
    ovix_UITheme::instance = nullptr;
  }
  void show(const ovix_Displayable__ref& screen) {
    screen->setActive(true);
    screen->setPaused(false);
    host.app()->setCurrentRaw(screen);
  }
  // One frame of the carousel's own work, as the display runs it.
  void carouselFrame() {
    carousel->update();
    carousel->paint();
  }

  PlatformHost host;
  CarouselTheme__ref theme;
  ovix_CarouselScreen__ref carousel;
  OpenerScreen__ref opener;
};

TEST_F(CarouselPlatformTest, TheMiddlePictureItsDimMirrorAndItsDarkerNeighbours) {
  ASSERT_TRUE(host.capture());
  host.screenshot(ovix_build::testOutputDir, "carousel");
  const jint centre = ovix_Display::virtualWidth / 2;
  const jint base = ovix_CarouselScreen::kBaseLine;
  const Rgba green = rgbaOf(ovix_bundlegen::kCarouselPictures[1].colour);
  // The middle picture, green at full light above the base line.
  for (jint y : {base - 20, base - 120}) {
    const Rgba c = host.virtualPixel(centre, y);
    EXPECT_TRUE(near(c, green, 6)) << y << ": " << toString(c);
  }
  // Its mirror below the line: the same hue, far dimmer.
  const Rgba mirror = host.virtualPixel(centre, base + 20);
  EXPECT_GT(mirror.g, mirror.r);
  EXPECT_GT(mirror.g, mirror.b);
  EXPECT_LT(brightness(mirror) * 3, brightness(green)) << toString(mirror);
  // The neighbours, a place away on each side: their own hue, darker than their picture.
  const struct {
    const char* what;
    jint x;
    unsigned colour;
  } sides[] = {{"left, red", centre - 260, ovix_bundlegen::kCarouselPictures[0].colour},
               {"right, blue", centre + 260, ovix_bundlegen::kCarouselPictures[2].colour}};
  for (const auto& s : sides) {
    SCOPED_TRACE(s.what);
    const Rgba c = host.virtualPixel(s.x, base - 100);
    const Rgba full = rgbaOf(s.colour);
    EXPECT_LT(brightness(c), brightness(full)) << toString(c);
    EXPECT_GT(brightness(c), brightness(full) / 3) << toString(c);
    const bool red = full.r > full.b;
    EXPECT_GT(red ? c.r : c.b, red ? c.b : c.r) << toString(c);
  }
}

// Back to the opener: the carousel's projection is gone, its picture sits flat at the top
// left at its own size, and the background shows where the carousel drew.
TEST_F(CarouselPlatformTest, TheScreenItReturnsToIsDrawnFlat) {
  carousel->onBack();
  ASSERT_GE(host.framesUntil([&] { return ovix_Display::instance->current.get() == opener.get(); }, 120), 0);
  host.frames(30);
  ASSERT_TRUE(host.capture());
  host.screenshot(ovix_build::testOutputDir, "carousel-left");
  const ovix_ImageView__ref& picture = opener->picture;
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->getX(), 0);
  EXPECT_EQ(picture->getY(), 0);
  EXPECT_EQ(picture->getWidth(), ovix_bundlegen::kCarouselPictureWidth);
  EXPECT_EQ(picture->getHeight(), ovix_bundlegen::kCarouselPictureHeight);
  const Rgba red = rgbaOf(ovix_bundlegen::kCarouselPictures[0].colour);
  const jint w = ovix_bundlegen::kCarouselPictureWidth;
  const jint h = ovix_bundlegen::kCarouselPictureHeight;
  for (auto [x, y] : {std::pair{2, 2}, {w - 3, 2}, {2, h - 3}, {w - 3, h - 3}}) {
    EXPECT_TRUE(near(host.virtualPixel(x, y), red, 4)) << x << ", " << y;
  }
  for (auto [x, y] : {std::pair{w + 2, 2}, {2, h + 2}, {480, 300}, {480, 380}}) {
    EXPECT_TRUE(near(host.virtualPixel(x, y), kBackgroundRgba, 2))
        << x << ", " << y << ": " << toString(host.virtualPixel(x, y));
  }
}

// Frames at rest and frames of a turn that stays on one item allocate nothing; the one
// where the middle item changes may (its title and text are set anew).
TEST_F(CarouselPlatformTest, AFrameAllocatesNothing) {
  // The counter sees the runtime's allocations.
  g_allocations = 0;
  g_countAllocations = true;
  ovix_Image__ref counted = make<ovix_Image>();
  g_countAllocations = false;
  ASSERT_EQ(g_allocations.load(), 1);

  g_allocations = 0;
  g_countAllocations = true;
  for (int i = 0; i < 10; ++i) carouselFrame();
  g_countAllocations = false;
  EXPECT_EQ(g_allocations.load(), 0) << "at rest";

  carousel->keyPressed(ovix_Displayable::kKeyRight);
  carousel->keyReleased(ovix_Displayable::kKeyRight);
  ASSERT_NE(carousel->target, carousel->position) << "turning";
  const jint shown = carousel->shownIndex;
  g_allocations = 0;
  g_countAllocations = true;
  int turning = 0;
  while (carousel->nearestItem() == shown && carousel->position != carousel->target && turning < 60) {
    carouselFrame();
    ++turning;
  }
  g_countAllocations = false;
  EXPECT_GT(turning, 0);
  EXPECT_EQ(g_allocations.load(), 0) << "turning, " << turning << " frames";
}

}  // namespace
}  // namespace ovix_test
