// Toolkit widgets on real GLES 3 (headless): the overlay's veil, the press highlight
// adding 0x11 to every channel under its bar, and a scrolled view showing its rows
// higher, clipped to itself. The virtual screen equals the surface here.
#include <gtest/gtest.h>

#include "engine/core/Display.h"
#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Rect.h"
#include "engine/ui/MessageOverlay.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Style.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/TestWidgets.h"

namespace ovix_test {
namespace {

constexpr jint kGrey = static_cast<jint>(0xFF404040);

class WidgetRealGLTest : public RealScreenTest {
 protected:
  void SetUp() override {
    RealScreenTest::SetUp();
    savedClock = ovix_Display::gameTime;
    ovix_Display::gameTime = 50000;
    ovix_GL::clear(kGrey);
  }
  void TearDown() override {
    ovix_Display::gameTime = savedClock;
    RealScreenTest::TearDown();
  }
  jint savedClock = 0;
};

// Premultiplied black at alpha 0xA0 over white leaves 255 x (1 - 160 / 255), about 95.
TEST_F(WidgetRealGLTest, TheOverlaysVeilDimsWhiteToAbout95) {
  ovix_GL::clear(-1);
  auto overlay = make<ovix_MessageOverlay>(nullptr);  // no font: the veil alone
  overlay->paint();
  EXPECT_EQ(context->error(), 0u);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{80, 60}, std::pair{159, 119}}) {
    expectPixel(x, y, {95, 95, 95, 255});
  }
}

TEST_F(WidgetRealGLTest, APressedPanelLightensWhatLiesUnderItsBar) {
  auto panel = make<ovix_Panel>();
  panel->setBounds(20, 30, 100, 30);
  panel->pressed = true;
  panel->pressTime = ovix_Display::gameTime - 100;  // full length
  panel->paint();  // the mesh for height 30 is built before the next frame
  ovix_System::runPosted();
  ovix_GL::clear(kGrey);
  panel->paint();
  EXPECT_EQ(context->error(), 0u);
  const Rgba lit{0x51, 0x51, 0x51, 255};
  const Rgba grey{0x40, 0x40, 0x40, 255};
  expectPixel(70, 45, lit);   // the bar
  expectPixel(21, 31, lit);   // its left edge
  expectPixel(118, 58, lit);  // its right edge
  expectPixel(125, 45, lit);  // inside the right end's cap (radius 10)
  expectPixel(15, 45, lit);   // inside the mirrored left end
  expectPixel(128, 32, grey);  // outside the cap's rounded corner
  expectPixel(70, 25, grey);
  expectPixel(70, 62, grey);
  expectPixel(5, 5, grey);
}

TEST_F(WidgetRealGLTest, AScrolledViewShowsItsRowsHigherAndNothingOutsideItsRows) {
  auto view = make<ovix_ScrollView>();
  const jint colours[] = {static_cast<jint>(0xFFFF0000), static_cast<jint>(0xFF00FF00),
                          static_cast<jint>(0xFF0000FF)};
  for (int i = 0; i < 9; ++i) {
    auto row = make<SizedWidget>(160, 20);
    row->fillColor = colours[i % 3];
    row->setStyle(ovix_Style::create(ovix_Style::kStretch, ovix_Style::kTop));
    view->add(row);
  }
  auto size = make<ovix_Rect>();
  view->getPreferredSize(size, 160, 60);
  view->setBounds(0, 40, 160, 60);  // content 180 high in rows 40 .. 99
  view->pointerPressed(10, 90);
  view->pointerDragged(10, 60);  // scrolled by 30
  ASSERT_EQ(view->getScrollOffset(), 30);
  view->pointerReleased(10, 60);
  view->velocity = 0;
  ovix_Display::gameTime += 10000;  // past the scroll bar
  view->paint();
  EXPECT_EQ(context->error(), 0u);
  // Content y = screen y - 40 + 30; row = content y / 20.
  expectPixel(80, 40, {0, 255, 0, 255});  // content 30: row 1
  expectPixel(80, 49, {0, 255, 0, 255});
  expectPixel(80, 50, {0, 0, 255, 255});  // content 40: row 2
  expectPixel(80, 70, {255, 0, 0, 255});  // content 60: row 3
  expectPixel(80, 99, {0, 255, 0, 255});  // content 89: row 4
  // Nothing outside the view's rows, though rows 0 and 5 lie partly there.
  expectPixel(80, 39, {0x40, 0x40, 0x40, 255});
  expectPixel(80, 100, {0x40, 0x40, 0x40, 255});
  expectPixel(80, 115, {0x40, 0x40, 0x40, 255});
}

}  // namespace
}  // namespace ovix_test
