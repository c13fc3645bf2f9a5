/*
 * Test fixtures and helpers that bring the engine's renderer up and down around each test, against
 * either the recording GL or a real headless GLES context. Every path runs prepareRenderer first
 * (back end installed, renderer statics reset, standard program resource installed) and ends in
 * releaseRenderer, which resets the statics again and runs pending disposals. Bundle helpers point
 * the file configuration at a resource folder and load content into engine-wide tables;
 * releaseBundleContent clears those tables. The screen fixture also sets the display size so
 * drawing coordinates match pixels, and checks pixels with a tolerance.
 */
#include "tests/support/RendererFixture.h"

#include <fstream>
#include <iterator>

#include "engine/core/AuxRecords.h"
#include "engine/core/DataFile.h"
#include "engine/core/DataReader.h"
#include "engine/core/Display.h"
#include "engine/core/DisplayGraphics.h"
#include "engine/core/System.h"
#include "engine/core/Loadable.h"
#include "engine/core/Strings.h"
#include "engine/graphics/Animation.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Program.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/ShaderProgram.h"
#include "engine/graphics/SpriteQuad.h"
#include "engine/graphics/SpriteSheet.h"
#include "engine/graphics/Texture.h"
#include "engine/text/BitmapTextSprite.h"
#include "engine/text/Font.h"
#include "engine/text/FontSet.h"
#include "platform/linux/files/FilesConfig.h"
#include "platform/linux/files/PackedResource.h"
#include "platform/linux/graphics/GraphicsBackends.h"
#include "engine/graphics/GLNatives.h"
#include "tools/bundle/ProgramResource.h"

namespace ovix_test {
namespace {

StaticRef<byte__array__ref> g_resource;

// The resource name is ignored: every lookup reads the bytes last given to setProgramResource, or
// gets null when none are set.
ovix_DataReader__ref openTestResource(const java_lang_String__ref&) {
  return g_resource ? readerOver(g_resource) : nullptr;
}

}  // namespace

// Installs the opener on ovix_Program, so program lookups from then on read from these bytes.
void setProgramResource(const byte__array__ref& bytes) {
  g_resource = bytes;
  ovix_Program::resourceOpener = &openTestResource;
}

// Reads the packed file whole in binary mode; when unpacking yields no array, the result is empty
// Bytes.
Bytes unpackedResourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Bytes packed{std::istreambuf_iterator<char>(in), {}};
  byte__array__ref bytes = ovix_platform::unpackResource(packed.data(), packed.size());
  if (!bytes) return {};
  return bytesOf(bytes);
}

byte__array__ref standardProgramResource() {
  return byteArrayOf(ovix_bundle::writeProgramResource(ovix_bundle::standardPrograms()));
}

// The folder stays set afterwards. The atlas is loaded before buildFromImageAtlas because the
// sprite quads are built from it.
void loadBundleContent(const std::string& bundle) {
  ovix_platform::filesConfig().resourcesFolder = bundle;
  ovix_DataFile::load();
  ovix_SpriteSheet::loadAll();
  ovix_Font::loadFonts(true);
  ovix_Image::loadAtlas(true);
  ovix_SpriteQuad::buildFromImageAtlas();
  ovix_Animation::load(true);
  ovix_Loadable::loadObjects(strings::gameDataResourceName);
}

// The tables are all cleared before runDisposals is called, after resetRenderer has dropped the
// renderer's own statics.
void releaseBundleContent() {
  ovix_Loadable::objectTable = nullptr;
  ovix_FontSetTable::current = nullptr;
  ovix_Font::fonts = nullptr;
  // The glyph sheet's pages are textures of this context too.
  ovix_Font::sheet = nullptr;
  // The bitmap texts' vertex pages belong to this context.
  ovix_BitmapTextSprite::pool = nullptr;
  ovix_Animation::unload();
  ovix_SpriteQuad::table = nullptr;
  ovix_SpriteQuad::vertexBuffer = nullptr;
  ovix_SpriteQuad::atlas = nullptr;
  ovix_SpriteSheet::sheets = nullptr;
  ovix_Image::atlas = nullptr;
  resetRenderer();
  ovix_System::runDisposals();
}

// Restores the previous resources folder, so only the data file and sprite sheets come from this
// bundle.
void loadBundleSheets(const std::string& bundle) {
  ovix_platform::FilesConfig& files = ovix_platform::filesConfig();
  const std::string previous = files.resourcesFolder;
  files.resourcesFolder = bundle;
  ovix_DataFile::load();
  ovix_SpriteSheet::loadAll();
  files.resourcesFolder = previous;
}

// Zeroes the capability flags, re-runs the renderer classes' static initialisers and drops the
// display graphics and all program tables.
void resetRenderer() {
  ovix_GLCaps::caps = 0;
  ovix_ShaderProgram::clinit();
  ovix_RenderState::clinit();
  ovix_GL::clinit();
  ovix_Drawable::clinit();
  ovix_Image::reset();
  ovix_Graphics2D::clinit();
  ovix_DisplayGraphics::install(nullptr);
  ovix_Program::programs = nullptr;
  ovix_Program::sourceBytes = nullptr;
  ovix_Program::sourceTable = nullptr;
}

// resetRenderer clears the program tables before the standard resource is installed, so no earlier
// programs survive.
void prepareRenderer(int width, int height) {
  installAuxReleaseHook();
  ovix_System::renderWidth = width;
  ovix_System::renderHeight = height;
  resetRenderer();
  setProgramResource(standardProgramResource());
}

void releaseRenderer() {
  resetRenderer();
  ovix_System::runDisposals();
}

// Left 0, right width, bottom height, top 0 puts the origin at the top left with y growing down;
// at 640×480, y=480 is the bottom edge.
StartedRenderer::StartedRenderer(int width, int height) {
  prepareRenderer(width, height);
  ovix_GL::init();
  ovix_GL::setOrthoProjection(0, static_cast<float>(width), static_cast<float>(height), 0, -1, 1);
}

StartedRenderer::~StartedRenderer() { releaseRenderer(); }

// The recorder is installed before prepareRenderer so every setup call reaches it; with
// initOnSetUp false a test can take a mark before calling initRenderer.
void RecordingRendererTest::SetUp() {
  backend = std::make_unique<ScopedGLBackend>(&gl);
  prepareRenderer(kSurfaceWidth, kSurfaceHeight);
  if (initOnSetUp) initRenderer();
}

void RecordingRendererTest::initRenderer() { ovix_GL::init(); }

// Releases while the recorder is still installed, so release calls are still recorded.
void RecordingRendererTest::TearDown() {
  releaseRenderer();
  backend.reset();
}

// ASSERT_NE returns from SetUp when no headless context exists.
void RealRendererTest::SetUp() {
  backend = std::make_unique<ScopedGLBackend>(&ovix_platform::glesBackend());
  context = headlessGL();
  ASSERT_NE(context, nullptr);
  prepareRenderer(HeadlessGL::kWidth, HeadlessGL::kHeight);
  initGlPixelStore();
  ovix_GL::init();
  ovix_GL::setOrthoProjection(0, HeadlessGL::kWidth, HeadlessGL::kHeight, 0, -1, 1);
}

void RealRendererTest::TearDown() {
  releaseRenderer();
  backend.reset();
}

// 16 bytes make four 4-byte pixels in row order: red and green on the first row, blue and white on
// the second.
ovix_Texture__ref RealRendererTest::quadrantTexture() {
  auto texture = ovix_GL::createTexture(2, 2, ovix_TextureFormat::kRgba);
  byte__array__ref pixels = byteArrayOf(
      {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
  texture->bind();
  nativeGlTexSubImage2D(ovix_Texture::kTexture2D, 0, 0, 0, 2, 2, 0x1908, 0x1401, pixels);
  ovix_Texture::unbind();
  return texture;
}

// Virtual and screen size equal the surface size, so drawing coordinates map one to one onto
// pixels; Graphics2D::init runs after they are set.
void RealScreenTest::SetUp() {
  RealRendererTest::SetUp();
  ovix_Display::virtualWidth = ovix_Display::screenWidth = HeadlessGL::kWidth;
  ovix_Display::virtualHeight = ovix_Display::screenHeight = HeadlessGL::kHeight;
  ovix_Graphics2D::init();
}

void RealScreenTest::TearDown() {
  ovix_Graphics2D::resetClip();
  ovix_Display::virtualWidth = ovix_Display::screenWidth = 0;
  ovix_Display::virtualHeight = ovix_Display::screenHeight = 0;
  RealRendererTest::TearDown();
}

// Each channel may differ from the expected value by up to 1.
void RealScreenTest::expectPixel(int x, int y, Rgba expected) {
  Rgba actual = context->pixel(x, y);
  EXPECT_TRUE(near(actual, expected, 1))
      << "at (" << x << ", " << y << "): " << toString(actual) << ", expected "
      << toString(expected);
}

}  // namespace ovix_test
