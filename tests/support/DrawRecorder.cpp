/*
 * Puts a recording back end in place of the Graphics2D back end for as long as the object lives.
 * Drawables log through a file-wide pointer to the newest recorder. Each recorder restores the
 * back end and the recorder it replaced, so nested recorders must end in reverse order.
 */
#include "tests/support/DrawRecorder.h"

#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/RenderState.h"

namespace ovix_test {

namespace {
DrawRecorder* g_recorder = nullptr;
}  // namespace

// previous_ is declared first, so install(this) runs before the old recorder is saved.
DrawRecorder::DrawRecorder()
    : previous_(install(this)), previousRecorder_(g_recorder) {
  g_recorder = this;
}

DrawRecorder::~DrawRecorder() {
  install(previous_);
  g_recorder = previousRecorder_;
}

void DrawRecorder::fillRect(jint colour, float x, float y, float width, float height) {
  calls.push_back({DrawCall::kFill, colour, x, y, width, height, ""});
}

void DrawRecorder::drawLine(jint colour, float x1, float y1, float x2, float y2) {
  calls.push_back({DrawCall::kLine, colour, x1, y1, x2, y2, ""});
}

void DrawRecorder::setClip(jint x, jint y, jint width, jint height) {
  calls.push_back({DrawCall::kClip, 0, static_cast<float>(x), static_cast<float>(y),
                   static_cast<float>(width), static_cast<float>(height), ""});
}

void DrawRecorder::resetClip() { calls.push_back({DrawCall::kResetClip, 0, 0, 0, 0, 0, ""}); }

std::vector<DrawCall> DrawRecorder::ofKind(DrawCall::Kind kind) const {
  std::vector<DrawCall> out;
  for (const DrawCall& c : calls) {
    if (c.kind == kind) out.push_back(c);
  }
  return out;
}

void DrawRecorder::recordDrawable(const ovix_Drawable& d, const std::string& what) {
  // Drawables drawn with no recorder installed log nothing.
  if (!g_recorder) return;
  const ovix_Matrix4f& m = *ovix_RenderState::modelMatrix.get();
  // The model matrix's elements 3 and 7 are taken as the corner's x and y, and elements 0 and 5 as
  // the scales.
  g_recorder->calls.push_back({DrawCall::kDrawable, d.color, m.m[3], m.m[7],
                               static_cast<float>(d.width), static_cast<float>(d.height), what,
                               m.m[0], m.m[5]});
}

void RecordingDrawable::draw() {
  // The count rises even when no recorder is installed.
  ++draws;
  DrawRecorder::recordDrawable(*this, name);
}

void RecordingImage::draw() {
  ++draws;
  DrawRecorder::recordDrawable(*this, name);
}

}  // namespace ovix_test
