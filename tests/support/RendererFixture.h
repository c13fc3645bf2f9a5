// Shared set-up of everything that draws in tests and benchmarks: the renderer's statics
// reset to their start values, a surface size, the demo bundle's program resource, and
// ovix_GL::init run on the recording GL back end (call-level tests), on the headless
// GLES 3 context (pixel tests) or on whatever back end is in use (benchmarks).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/graphics/Forward.h"
#include "runtime/Array.h"
#include "tests/support/ByteReader.h"
#include "tests/support/Bytes.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RecordingGL.h"

namespace ovix_test {

// The resource that ovix_Program::loadAll opens next (null: none).
void setProgramResource(const byte__array__ref& bytes);
// The content of a packed resource file, unpacked; empty when it cannot be read.
Bytes unpackedResourceFile(const std::string& path);
// The demo bundle's four programs, as the bundle builder writes them.
byte__array__ref standardProgramResource();
// The master data file and the sprite sheets of the bundle in folder `bundle`.
void loadBundleSheets(const std::string& bundle);
// The content of the bundle in folder `bundle` as the game's loading steps leave it,
// the bundle staying the resources folder: the master data file, the sprite sheets, the
// fonts, the image atlas with its sprite quads, the animation bank, then the game data
// through the object factory installed.
void loadBundleContent(const std::string& bundle);
// Drops what those loads made (every part, loaded or not), while the GL context they were
// made in is current, and disposes what dropping queued: the next renderer starts anew.
void releaseBundleContent();

// Back to the state after static initialisation: no render state, empty caches,
// identity matrices, no quad index buffer, no programs, capability word 0, nothing
// loaded into a context (as when a context goes), no display drawing installed.
void resetRenderer();
// The deferring aux-release hook, a surface of width x height, the renderer reset and
// the standard programs ready to load; ovix_GL::init is the caller's next step.
void prepareRenderer(int width, int height);
// Drops everything the renderer holds, then disposes the holders that dropping queued.
void releaseRenderer();

// The renderer started on the GL back end in use for the object's lifetime, with the
// projection of a width x height surface: the set-up of the benchmarks.
class StartedRenderer {
 public:
  StartedRenderer(int width, int height);
  ~StartedRenderer();
  StartedRenderer(const StartedRenderer&) = delete;
  StartedRenderer& operator=(const StartedRenderer&) = delete;
};

// Call-level tests: the recording back end, a 960 x 540 surface and the renderer
// initialised with the standard programs. Holders queued for disposal are disposed at
// the end of each test, while the recording back end is still installed.
class RecordingRendererTest : public ::testing::Test {
 protected:
  static constexpr int kSurfaceWidth = 960;
  static constexpr int kSurfaceHeight = 540;

  void SetUp() override;
  void TearDown() override;
  // Initialises the renderer (SetUp does it unless initOnSetUp is false).
  virtual void initRenderer();

  bool initOnSetUp = true;
  RecordingGL gl;
  std::unique_ptr<ScopedGLBackend> backend;
};

// Pixel tests on the headless context: the platform's GL back end, a surface of the
// harness's framebuffer size and the renderer initialised with the standard programs.
class RealRendererTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A 2 x 2 RGBA texture: red, green on the top row; blue, white below.
  static ovix_Texture__ref quadrantTexture();

  HeadlessGL* context = nullptr;
  std::unique_ptr<ScopedGLBackend> backend;
};

// Pixel tests of 2D drawing: the virtual screen equals the surface, 2D drawing is
// initialised, and the display's sizes go back to 0 afterwards.
class RealScreenTest : public RealRendererTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The pixel at (x, y) within 1 of the expected value in every channel.
  void expectPixel(int x, int y, Rgba expected);
};

}  // namespace ovix_test
