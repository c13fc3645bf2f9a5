// The press highlight on the game clock, its rounded ends through the recording GL back
// end, and the pill mesh's geometry.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/System.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/VertexArray.h"
#include "engine/ui/Panel.h"
#include "engine/ui/PillMesh.h"
#include "engine/ui/PressHighlight.h"
#include "tests/support/RendererFixture.h"
#include "tests/support/DrawRecorder.h"
#include "tests/support/TestDisplay.h"

namespace ovix_test {
namespace {

// Each test starts with a fresh test display, draw recorder and painter, plus a 100 by 30 panel at
// (10, 20), on top of the recording GL back end that the base class sets up.
class PressHighlightTest : public RecordingRendererTest {
 protected:
  void SetUp() override {
    RecordingRendererTest::SetUp();
    display = std::make_unique<TestDisplay>();
    draw = std::make_unique<DrawRecorder>();
    painter = make<ovix_PressHighlight>();
    panel = make<ovix_Panel>();
    panel->setBounds(10, 20, 100, 30);
  }
  void TearDown() override {
    // The recorder and the display are released in the reverse of their creation order, and both
    // go before the base class tears down its GL recording.
    draw.reset();
    display.reset();
    RecordingRendererTest::TearDown();
  }
  // Makes the painter's mesh for the panel's height, as the first frame would.
  void buildMesh() {
    // The first draw for a new height only queues the mesh build. Running the posted tasks builds
    // the mesh, so the draws that follow in a test reach the indexed GL draws.
    painter->draw(*panel, display->clock());
    ovix_System::runPosted();
  }

  std::unique_ptr<TestDisplay> display;
  std::unique_ptr<DrawRecorder> draw;
  ovix_PressHighlight__ref painter;
  ovix_Panel__ref panel;
};

TEST_F(PressHighlightTest, ShownOnTheGameClockGrowingFromTheCentre) {
  buildMesh();
  struct Case {
    jint sincePress;
    bool stillPressed;
    bool drawn;
    jint half;  // the bar's half-length
  };
  // The half-length grows with the time since the press: 48 ms gives 25, and 96 ms gives the full
  // 50 of the 100-pixel panel. Once released, the bar stays through 168 ms and is gone from 169
  // ms, while a press still held keeps it at full length.
  const Case cases[] = {
      {0, true, true, 0},      {48, false, true, 25},   {96, false, true, 50},
      {120, false, true, 50},  {168, false, true, 50},  {169, false, false, 0},
      {1000, true, true, 50},  {1000, false, false, 0},
  };
  const jint pressedAt = 200000;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sincePress << " ms, pressed " << c.stillPressed);
    panel->pressTime = pressedAt;
    panel->pressed = c.stillPressed;
    display->setClock(pressedAt + c.sincePress);
    draw->clear();
    painter->draw(*panel, panel->pressTime);
    auto fills = draw->ofKind(DrawCall::kFill);
    if (!c.drawn) {
      EXPECT_TRUE(fills.empty());
      continue;
    }
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].colour, 0x00111111);
    // The bar is centred on the panel: x = 10 + 100 / 2 - half, so at 48 ms the fill spans 35 to
    // 85.
    EXPECT_EQ(fills[0].x, 10 + 50 - c.half);
    EXPECT_EQ(fills[0].y, 20);
    EXPECT_EQ(fills[0].w, 2 * c.half);
    EXPECT_EQ(fills[0].h, 30);
  }
  // Never pressed (press time 0): nothing once the clock is past 169.
  auto idle = make<ovix_Panel>();
  idle->setBounds(10, 20, 100, 30);
  draw->clear();
  painter->draw(*idle, idle->pressTime);
  EXPECT_TRUE(draw->calls.empty());
}

TEST_F(PressHighlightTest, ANewHeightDrawsNothingAndQueuesOneBuild) {
  auto other = make<ovix_Panel>();
  other->setBounds(0, 0, 80, 30);
  // The count is read before the draws so that only builds queued by these two draws are counted.
  // Two panels of the same height 30 queue one build between them.
  const jint queued = ovix_System::pendingCount.load();
  panel->pressTime = other->pressTime = display->clock();
  painter->draw(*panel, panel->pressTime);
  painter->draw(*other, other->pressTime);
  EXPECT_TRUE(draw->calls.empty());
  EXPECT_EQ(gl.total(GLCall::DrawElements), 0u);
  EXPECT_EQ(ovix_System::pendingCount.load(), queued + 1);
  ovix_System::runPosted();
  // For height 30 the mesh gets radius 10 and 38 triangles, laid out as the last test traces.
  EXPECT_EQ(painter->mesh->getHeight(), 30);
  EXPECT_EQ(painter->mesh->radius, 10);
  EXPECT_EQ(painter->mesh->triangleCount, 38);
}

TEST_F(PressHighlightTest, OneFillAndTwoIndexedDrawsTheLeftEndMirrored) {
  buildMesh();
  // At 96 ms after the press the bar is at full length, and this test expects both rounded ends to
  // be drawn.
  panel->pressTime = display->clock() - 96;
  const size_t mark = gl.mark();
  painter->draw(*panel, panel->pressTime);
  EXPECT_EQ(draw->ofKind(DrawCall::kFill).size(), 1u);
  auto draws = gl.recordsSince(mark, GLCall::DrawElements);
  ASSERT_EQ(draws.size(), 2u) << gl.describeSince(mark);
  for (const GLRecord& d : draws) {
    EXPECT_EQ(d.i[0], 4);    // triangles
    // 114 indices are 38 triangles times 3.
    EXPECT_EQ(d.i[1], 114);  // indices
  }
  // The model transform's x scale, as uploaded before each draw (combined with the
  // projection, whose x scale is positive): negative for the left end only.
  auto matrices = gl.recordsSince(mark, GLCall::UniformMatrix4fv);
  ASSERT_GE(matrices.size(), 2u);
  EXPECT_LT(matrices[matrices.size() - 2].f[0], 0.0f);
  EXPECT_GT(matrices.back().f[0], 0.0f);
}

// Vertex i of the mesh's array as (x, y).
std::pair<float, float> vertexAt(const ovix_PillMesh& mesh, int i) {
  float xy[2];
  // Each vertex is two packed floats, 8 bytes, so vertex i starts at byte 8 i.
  std::memcpy(xy, mesh.vertexArray->data + 8 * i, 8);
  return {xy[0], xy[1]};
}

std::array<uint16_t, 3> triangleAt(const ovix_PillMesh& mesh, int t) {
  std::array<uint16_t, 3> out;
  // Indices are 16-bit, three per triangle, so triangle t starts at byte 6 t.
  std::memcpy(out.data(), mesh.indexArray->data + 6 * t, 6);
  return out;
}

TEST_F(PressHighlightTest, PillArraysForHeight30AndARebuildWithoutNewBuffers) {
  auto mesh = make<ovix_PillMesh>();
  const uint64_t buffersBefore = gl.total(GLCall::GenBuffer);
  mesh->build(30, 10);
  EXPECT_EQ(gl.total(GLCall::GenBuffer), buffersBefore + 2);
  struct Vertex {
    int index;
    float x, y;
  };
  // Vertex 0 is the upper arc's centre (0, 10), and vertices 1 to 19 run along that arc from (0,
  // 0) to (10, 10) in 5-degree steps. Vertex 20 is the lower centre (0, 20), and vertices 21 to 39
  // run along the lower arc out to (0, 30).
  const Vertex expected[] = {{0, 0, 10},  {1, 0, 0},   {19, 10, 10},
                             {20, 0, 20}, {21, 10, 20}, {39, 0, 30}};
  for (const Vertex& v : expected) {
    auto [vx, vy] = vertexAt(*mesh, v.index);
    EXPECT_NEAR(vx, v.x, 1e-4) << "vertex " << v.index;
    EXPECT_NEAR(vy, v.y, 1e-4) << "vertex " << v.index;
  }
  // Vertex 10 lies on the upper arc at 45 degrees: (r sin a, r - r cos a).
  auto [ax, ay] = vertexAt(*mesh, 10);
  EXPECT_NEAR(ax, 10 * std::sin(45 * M_PI / 180), 1e-4);
  EXPECT_NEAR(ay, 10 - 10 * std::cos(45 * M_PI / 180), 1e-4);
  // Triangles 0 to 18 fan around vertex 0 and triangles 19 to 37 fan around vertex 20, 38 in all.
  EXPECT_EQ(triangleAt(*mesh, 0), (std::array<uint16_t, 3>{0, 1, 2}));
  EXPECT_EQ(triangleAt(*mesh, 18), (std::array<uint16_t, 3>{0, 20, 19}));
  EXPECT_EQ(triangleAt(*mesh, 19), (std::array<uint16_t, 3>{20, 19, 21}));
  EXPECT_EQ(triangleAt(*mesh, 37), (std::array<uint16_t, 3>{20, 38, 39}));

  const size_t mark = gl.mark();
  // A rebuild at double height reuses both buffers: no new GenBuffer call is made, only a data
  // upload.
  mesh->build(60, 20);
  EXPECT_EQ(gl.total(GLCall::GenBuffer), buffersBefore + 2);
  EXPECT_GT(gl.countSince(mark, GLCall::BufferSubData) + gl.countSince(mark, GLCall::BufferData),
            0u);
  EXPECT_EQ(mesh->getHeight(), 60);
  EXPECT_NEAR(vertexAt(*mesh, 39).second, 60, 1e-4);
}

}  // namespace
}  // namespace ovix_test
