// The carousel screen: its selection on opening, keys at the ends, drag, snap and tap,
// which places it draws in which grey, an empty carousel and missing pictures, and that
// leaving restores the screen set-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/System.h"
#include "engine/core/UrlBackend.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/ui/CarouselScreen.h"
#include "engine/ui/UITheme.h"
#include "runtime/Natives.h"
#include "tests/support/ByteReader.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/FakeFont.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/TestTheme.h"
#include "tools/bundle/DataWriter.h"

namespace ovix_test {
namespace {

constexpr jint kPictureW = 200;
constexpr jint kPictureH = 100;

// n items "k0".."k<n-1>" with links "https://item.test/<i>", opening on `current`.
ovix_CarouselScreen__ref readCarousel(int n, const std::string& current = "none") {
  ovix_bundle::DataWriter data;
  data.string("https://extra.test/");
  data.string(current);
  data.i16(n);
  for (int i = 0; i < n; ++i) {
    data.string("k" + std::to_string(i));
    data.i16(1000 + i);  // no such picture: the test gives its own
    data.string("title " + std::to_string(i));
    data.string("text " + std::to_string(i));
    data.string("https://item.test/" + std::to_string(i));
  }
  auto carousel = make<ovix_CarouselScreen>();
  carousel->read(readerOver(data.bytes()));
  return carousel;
}

class CarouselScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ovix_System::featureBits = 0;
    ovix_UITheme::buttonFont = make<FakeFont>();
    ovix_UITheme::carouselTitleFont = make<FakeFont>();
    ovix_UITheme::carouselTextFont = make<FakeFont>();
    recordedUrls().clear();
  }
  void TearDown() override {
    ovix_UITheme::buttonFont = nullptr;
    ovix_UITheme::carouselTitleFont = nullptr;
    ovix_UITheme::carouselTextFont = nullptr;
    recordedUrls().clear();
  }
  // Shown over an opener, with a recording picture for each item.
  void show(const ovix_CarouselScreen__ref& carousel) {
    carousel->parent = opener;
    display.show(carousel);
    for (jint i = 0; i < carousel->itemCount(); ++i) {
      carousel->images->data[i] = make<RecordingImage>("p" + std::to_string(i), kPictureW, kPictureH);
    }
    display.take();
    display.switches.clear();
  }
  // The pictures drawn by one paint, as "name grey" in drawing order.
  std::vector<std::string> painted(const ovix_CarouselScreen__ref& carousel) {
    recorder.clear();
    carousel->paintBackground();
    std::vector<std::string> out;
    for (const DrawCall& c : recorder.ofKind(DrawCall::kDrawable)) {
      if (c.what.front() != 'p') continue;
      out.push_back(c.what + " " + std::to_string(c.colour & 0xFF));
    }
    return out;
  }

  TestDisplay display;
  ScopedTheme theme{&display.log()};
  DrawRecorder recorder;
  TestScreen__ref opener = make<TestScreen>("opener", &display.log());
};

TEST_F(CarouselScreenTest, OpensOnTheKeyedItemElseTheMiddle) {
  struct Case {
    int n;
    std::string key;
    jint selected;
  };
  const Case cases[] = {{5, "none", 2}, {4, "none", 1}, {1, "none", 0},
                        {5, "k4", 4},   {5, "k0", 0},   {0, "none", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " items, key " << c.key);
    auto carousel = readCarousel(c.n, c.key);
    EXPECT_EQ(carousel->position, c.selected << 16);
    EXPECT_EQ(carousel->target, c.selected << 16);
    EXPECT_EQ(ovix_CarouselScreen::lastRead.get(), carousel.get());
    EXPECT_EQ(javaStringToPlatformString(carousel->extraLink), "https://extra.test/");
  }
}

TEST_F(CarouselScreenTest, KeysMoveOneItemButNotPastTheEnds) {
  auto carousel = readCarousel(3, "k2");
  show(carousel);
  carousel->keyPressed(ovix_Displayable::kKeyRight);
  EXPECT_EQ(carousel->target, 2 << 16);
  EXPECT_TRUE(display.take().empty()) << "no click at the last item";
  carousel->keyPressed(ovix_Displayable::kKeyLeft);
  carousel->keyPressed(ovix_Displayable::kKeyLeft);
  EXPECT_EQ(carousel->target, 0);
  EXPECT_EQ(display.take(), (CallLog{"click", "click"}));
  carousel->keyPressed(ovix_Displayable::kKeyLeft);
  EXPECT_EQ(carousel->target, 0);
  EXPECT_TRUE(display.take().empty()) << "no click at the first item";
  // The shown position follows by an eighth of an item per frame.
  carousel->position = 0;
  carousel->target = 1 << 16;
  display.frames(7);
  EXPECT_EQ(carousel->position, 7 * 0x2000);
  display.frame();
  EXPECT_EQ(carousel->position, 1 << 16);
  display.frame();
  EXPECT_EQ(carousel->position, 1 << 16);
  // Fire opens the middle item's link.
  carousel->keyPressed(7);
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{"https://item.test/1"});
  // Over a notice, fire closes the notice and opens nothing.
  recordedUrls().clear();
  carousel->showNotice(jstr(u"This link could not be opened"));
  ASSERT_TRUE(carousel->isNoticeShown());
  carousel->keyPressed(7);
  EXPECT_FALSE(carousel->isNoticeShown());
  EXPECT_TRUE(recordedUrls().empty());
}

TEST_F(CarouselScreenTest, DragSnapsAndATapChoosesByPlace) {
  auto carousel = readCarousel(5, "k0");
  show(carousel);
  // 200 pixels to the left from item 0: half an item, which snaps up.
  carousel->pointerPressed(600, 200);
  carousel->pointerDragged(500, 200);
  carousel->pointerReleased(400, 200);
  EXPECT_EQ(carousel->target, 1 << 16);
  EXPECT_TRUE(recordedUrls().empty());
  display.frames(8);
  ASSERT_EQ(carousel->nearestItem(), 1);
  // A tap (within 6 pixels) on the middle picture opens its link; beside it moves.
  carousel->pointerPressed(480, 300);
  carousel->pointerDragged(483, 303);
  carousel->pointerReleased(483, 303);
  EXPECT_EQ(recordedUrls(), std::vector<std::string>{"https://item.test/1"});
  EXPECT_EQ(carousel->target, 1 << 16);
  carousel->pointerPressed(100, 300);
  carousel->pointerReleased(100, 300);
  EXPECT_EQ(carousel->target, 0);
  display.frames(8);
  carousel->pointerPressed(900, 300);
  carousel->pointerReleased(900, 300);
  EXPECT_EQ(carousel->target, 1 << 16);
  // Seven pixels is a drag, not a tap; above the pictures a tap does nothing.
  carousel->pointerPressed(480, 300);
  carousel->pointerReleased(484, 303);
  carousel->pointerPressed(480, 100);
  carousel->pointerReleased(480, 100);
  EXPECT_EQ(recordedUrls().size(), 1u);
  // Drags stop at the ends.
  carousel->pointerPressed(600, 200);
  carousel->pointerReleased(-2000, 200);
  EXPECT_EQ(carousel->target, 4 << 16);
}

TEST_F(CarouselScreenTest, DrawsPlacesUpToTwoAwayInTheirGreys) {
  auto carousel = readCarousel(5, "k2");
  show(carousel);
  // Far to near on each side, the middle last; greys b, then b / 5 for the mirror.
  EXPECT_EQ(painted(carousel),
            (std::vector<std::string>{"p0 100", "p0 20", "p1 180", "p1 36", "p4 100", "p4 20",
                                      "p3 180", "p3 36", "p2 255", "p2 51"}));
  // Half way between items 2 and 3: item 0 would be past -2, so it is not drawn.
  carousel->position = carousel->target = (2 << 16) + 0x8000;
  EXPECT_EQ(painted(carousel),
            (std::vector<std::string>{"p1 140", "p1 28", "p2 217", "p2 43", "p4 140", "p4 28",
                                      "p3 217", "p3 43"}));
  // The middle picture stands on the base line, centred, its mirror hanging below.
  carousel->position = carousel->target = 2 << 16;
  recorder.clear();
  carousel->paintBackground();
  const std::vector<DrawCall> draws = recorder.ofKind(DrawCall::kDrawable);
  const DrawCall& middle = draws[8];
  const DrawCall& mirror = draws[9];
  EXPECT_FLOAT_EQ(middle.x, 480 - kPictureW / 2);
  EXPECT_FLOAT_EQ(middle.y, 360 - kPictureH);
  EXPECT_FLOAT_EQ(middle.scaleY, 1);
  EXPECT_FLOAT_EQ(mirror.y, 360 + kPictureH);
  EXPECT_FLOAT_EQ(mirror.scaleY, -1);
  // The title and text of the middle item follow the pictures.
  ASSERT_EQ(draws.size(), 12u);
  EXPECT_EQ(draws[10].what, "title 2");
  EXPECT_EQ(draws[11].what, "text 2");
}

TEST_F(CarouselScreenTest, EmptyCarouselAndMissingPicturesAreSafe) {
  auto empty = readCarousel(0);
  show(empty);
  EXPECT_TRUE(painted(empty).empty());
  for (jint key : {7, 5, 6}) empty->keyPressed(key);
  empty->pointerPressed(480, 300);
  empty->pointerReleased(480, 300);
  EXPECT_EQ(empty->hitTest(480, 300), -1);
  EXPECT_EQ(empty->target, 0);
  EXPECT_TRUE(recordedUrls().empty());
  EXPECT_TRUE(display.take().empty());
  empty->onButton(1, nullptr);
  ASSERT_EQ(display.switches.size(), 1u) << "back still works";
  EXPECT_EQ(display.switches[0].target, opener.get());

  // The pictures of the data do not exist: activation leaves them null. Such an item
  // draws nothing and hit-tests as 0 x 0.
  auto carousel = readCarousel(3, "k1");
  carousel->parent = opener;
  display.show(carousel);
  for (jint i = 0; i < 3; ++i) EXPECT_FALSE(carousel->images->data[i]);
  EXPECT_TRUE(painted(carousel).empty());
  EXPECT_EQ(carousel->hitTest(480, 359), -1);
  carousel->images->data[0] = make<RecordingImage>("p0", kPictureW, kPictureH);
  EXPECT_EQ(painted(carousel), (std::vector<std::string>{"p0 180", "p0 36"}));
}

TEST_F(CarouselScreenTest, LeavingRestoresTheScreenSetUpAndDropsPictures) {
  auto carousel = readCarousel(3);
  show(carousel);
  auto picture = carousel->images->data[1];
  carousel->setActive(false);
  CallLog log = display.take();
  EXPECT_NE(std::find(log.begin(), log.end(), "setupScreen"), log.end());
  for (jint i = 0; i < 3; ++i) EXPECT_FALSE(carousel->images->data[i]);
  EXPECT_EQ(carousel->shownIndex, -1);
  // Coming back lays the texts out again.
  carousel->setActive(true);
  EXPECT_EQ(carousel->shownIndex, 1);
}

}  // namespace
}  // namespace ovix_test
