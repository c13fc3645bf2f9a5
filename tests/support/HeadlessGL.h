// The headless GLES 3 harness of a test program: an EGL surfaceless context on Mesa
// (llvmpipe), current on the calling thread, rendering into a framebuffer object of a
// fixed size, with a pixel read-back helper. Made once per program on first use and
// kept until it ends.
//
// A context that cannot be made is a test failure, never a skip: headlessGL() reports
// why through ADD_FAILURE and returns null.
#pragma once

#include <cstdint>
#include <string>

namespace ovix_test {

struct Rgba {
  uint8_t r, g, b, a;
  bool operator==(const Rgba&) const = default;
};
std::string toString(const Rgba& c);
// The colour of an ARGB word as read back, opaque.
inline Rgba rgbaOf(unsigned argb) {
  return {static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 8),
          static_cast<uint8_t>(argb), 255};
}
// True when every channel is within `tolerance` of the expected value.
bool near(const Rgba& actual, const Rgba& expected, int tolerance);

class HeadlessGL {
 public:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  // Makes the context current and binds the framebuffer object again.
  void makeCurrent();
  // The pixel at (x, y), y counted from the top as the engine counts it.
  Rgba pixel(int x, int y);
  // glGetError: the first error since the last call, 0 for none.
  uint32_t error();
  // GL's state as a new context has it (no program, arrays, bindings, blending or
  // scissor test) and no pending error.
  void resetState();

  HeadlessGL() = default;
  bool start(std::string& error);

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  uint32_t framebuffer_ = 0;
  uint32_t colour_ = 0;
};

// The program's harness with its context current, its framebuffer bound and its state
// reset, or null (after reporting the failure) when no GLES 3 context could be made.
HeadlessGL* headlessGL();

// An OpenAL context current on the calling thread: OpenAL Soft's loopback device, so
// that no sound card is needed. Made once per program; null (after reporting) when it
// cannot be made.
bool headlessAL();
// Renders `frames` sample frames of the loopback device, as its clock.
void renderHeadlessAL(int frames);

}  // namespace ovix_test
