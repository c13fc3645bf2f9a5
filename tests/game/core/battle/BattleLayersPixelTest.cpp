// The battle's draw layers on real GLES 3: objects drawing overlapping squares come out
// lower layers first and, within a layer, newer objects over older ones.
#include <gtest/gtest.h>

#include "engine/core/ArrayUtil.h"
#include "engine/core/HandleTable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "game/core/battle/BattleScreen.h"
#include "game/core/scene/CollisionGrid.h"
#include "game/core/scene/Widget.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// A flat square at the widget's whole-pixel position.
OVIX_REF(SquareWidget, game_Widget);
struct SquareWidget : game_Widget {
  using ref = SquareWidget__ref;
  void paint() override {
    ovix_Graphics2D::fillRect(colour, static_cast<float>(x), static_cast<float>(y), 60.0f, 60.0f);
  }
};

// A battle object that puts its square into one layer.
OVIX_REF(SquareObject, game_Behaviour);
struct SquareObject : game_Behaviour {
  using ref = SquareObject__ref;
  SquareObject(jint px, jint py, jint argb, jint drawLayer) : layer(drawLayer) {
    square = make<SquareWidget>();
    square->x = px;
    square->y = py;
    square->colour = argb;
  }
  void draw() override { game_BattleScreen::addToLayer(square, layer); }
  SquareWidget__ref square;
  jint layer;
};

class BattleLayersPixelTest : public RealScreenTest {
 protected:
  void TearDown() override {
    game_BattleScreen::clearLayers();
    RealScreenTest::TearDown();
  }
};

TEST_F(BattleLayersPixelTest, LowerLayersFirstAndNewerObjectsOverOlder) {
  constexpr jint kRed = static_cast<jint>(0xFFE02020u);
  constexpr jint kGreen = static_cast<jint>(0xFF20C040u);
  constexpr jint kBlue = static_cast<jint>(0xFF2040E0u);
  auto battle = make<game_BattleScreen>();
  battle->entities = make<ovix_HandleTable>(game_BattleScreen::kEntityCapacity);
  battle->snapshot = newObjectArray(game_BattleScreen::kEntityCapacity);
  battle->collision = make<game_CollisionGrid>();
  // Added in this order: red and green share layer 2, blue (the newest) is in layer 1.
  battle->addEntity(make<SquareObject>(10, 10, kRed, 2));
  battle->addEntity(make<SquareObject>(40, 40, kGreen, 2));
  battle->addEntity(make<SquareObject>(25, 25, kBlue, 1));
  ovix_GL::clear(static_cast<jint>(0xFF000000u));
  battle->paintLayers();
  const struct {
    const char* what;
    int x, y;
    Rgba colour;
  } probes[] = {
      {"red alone", 15, 15, {0xE0, 0x20, 0x20, 0xFF}},
      {"red over the lower blue", 30, 30, {0xE0, 0x20, 0x20, 0xFF}},
      {"green, newer, over red and blue", 50, 50, {0x20, 0xC0, 0x40, 0xFF}},
      {"green over the lower blue", 80, 80, {0x20, 0xC0, 0x40, 0xFF}},
      {"blue alone", 30, 75, {0x20, 0x40, 0xE0, 0xFF}},
      {"green alone", 95, 95, {0x20, 0xC0, 0x40, 0xFF}},
      {"nothing", 150, 5, {0, 0, 0, 0xFF}},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.what);
    expectPixel(p.x, p.y, p.colour);
  }
}

}  // namespace
}  // namespace ovix_test
