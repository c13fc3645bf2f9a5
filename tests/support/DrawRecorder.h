// Drawing without GL for the toolkit's tests: a back end of ovix_Graphics2D that records
// fills, lines, clips and clip resets with their arguments, and drawables that record
// where and in which colour they are drawn. Everything lands in one ordered log, so a
// test sees what was drawn over what.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/Drawable.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Graphics2DBackend.h"

namespace ovix_test {

struct DrawCall {
  enum Kind { kFill, kLine, kClip, kResetClip, kDrawable };
  Kind kind;
  jint colour = 0;
  // Fill and clip: x, y, width, height. Line: x1, y1, x2, y2. Drawable: the top-left
  // corner it was drawn at and its size.
  float x = 0, y = 0, w = 0, h = 0;
  std::string what;  // the drawable's name or a text sprite's text
  // Drawable: the transform's scale along x and y.
  float scaleX = 1, scaleY = 1;
};

// Installed for its lifetime; drawables log into the recorder installed last.
class DrawRecorder : public ovix_Graphics2DBackend {
 public:
  DrawRecorder();
  ~DrawRecorder() override;

  void fillRect(jint colour, float x, float y, float width, float height) override;
  void drawLine(jint colour, float x1, float y1, float x2, float y2) override;
  void setClip(jint x, jint y, jint width, jint height) override;
  void resetClip() override;

  // A drawable drew itself with the current transform: its translation is the
  // top-left corner.
  static void recordDrawable(const ovix_Drawable& d, const std::string& what);

  std::vector<DrawCall> calls;
  std::vector<DrawCall> ofKind(DrawCall::Kind kind) const;
  void clear() { calls.clear(); }

 private:
  ovix_Graphics2DBackend* previous_;
  DrawRecorder* previousRecorder_;
};

// A drawable of a fixed size that logs each draw under its name.
OVIX_REF(RecordingDrawable, ovix_Drawable);
struct RecordingDrawable : ovix_Drawable {
  using ref = RecordingDrawable__ref;
  RecordingDrawable(std::string n, jint w, jint h) : name(std::move(n)) {
    width = w;
    height = h;
  }
  void draw() override;

  std::string name;
  int draws = 0;
};

// An image of a fixed size, without a texture, that logs each draw under its name.
OVIX_REF(RecordingImage, ovix_Image);
struct RecordingImage : ovix_Image {
  using ref = RecordingImage__ref;
  RecordingImage(std::string n, jint w, jint h) : name(std::move(n)) {
    width = w;
    height = h;
  }
  void draw() override;

  std::string name;
  int draws = 0;
};

}  // namespace ovix_test
