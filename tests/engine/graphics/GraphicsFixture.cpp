/*
 * Resets the renderer's static state and wraps it in two gtest fixtures. The recording fixture
 * sends GL calls to the recording back end `gl`, sizes the surface, resets the renderer and
 * installs the standard program resource as the bytes Program loads from. It initialises GL only
 * when initOnSetUp is set. The real fixture does the same on a headless context, then sets an
 * orthographic projection over the context's pixels. Teardown in both resets and then runs the
 * disposals that the reset queued. Helpers turn byte vectors into engine byte arrays and readers,
 * and unpack a packed resource file.
 */
#include "tests/engine/graphics/GraphicsFixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/AuxRecords.h"
#include "engine/core/DataReader.h"
#include "engine/core/DisplayGraphics.h"
#include "engine/core/System.h"
#include "engine/graphics/Drawable.h"
#include "engine/graphics/GL.h"
#include "engine/graphics/Graphics2D.h"
#include "engine/graphics/Image.h"
#include "engine/graphics/Program.h"
#include "engine/graphics/RenderState.h"
#include "engine/graphics/ShaderProgram.h"
#include "engine/graphics/Texture.h"
#include "platform/linux/files/PackedResource.h"
#include "platform/linux/natives/GLNatives.h"
#include "tools/bundle/ProgramResource.h"

namespace ovix_test {
namespace {

// The bytes served to Program for every resource name; while null, openTestResource returns null.
StaticRef<byte__array__ref> g_resource;

// The name is ignored: every open reads the whole of g_resource from offset 0.
ovix_DataReader__ref openTestResource(const java_lang_String__ref&) {
  return g_resource ? readerOver(g_resource) : nullptr;
}

// Drops everything the renderer holds, then disposes the holders that dropping queued.
void releaseRenderer() {
  // Resetting first drops the holders and queues them; runDisposals then disposes them, so
  // swapping these two steps would leave them queued.
  resetRenderer();
  ovix_System::runDisposals();
}

}  // namespace

byte__array__ref toByteArray(const std::vector<uint8_t>& bytes) {
  byte__array__ref a = newByteArray(static_cast<jint>(bytes.size()));
  // Each byte is cast to the signed jbyte one at a time, so values above 127 keep their bit
  // pattern.
  for (size_t i = 0; i < bytes.size(); ++i) a->data[i] = static_cast<jbyte>(bytes[i]);
  return a;
}

ovix_DataReader__ref readerOver(const byte__array__ref& bytes) {
  return make<ovix_DataReader>(bytes, 0, bytes->length);
}

void setProgramResource(const byte__array__ref& bytes) {
  g_resource = bytes;
  // From here on, Program opens its resource through openTestResource, so later program loads read
  // whatever bytes were last set.
  ovix_Program::resourceOpener = &openTestResource;
}

std::vector<uint8_t> unpackedResourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // Reads the whole file; a missing file yields an empty vector that is still passed to
  // unpackResource.
  std::vector<uint8_t> packed{std::istreambuf_iterator<char>(in), {}};
  byte__array__ref bytes = ovix_platform::unpackResource(packed.data(), packed.size());
  // A resource that fails to unpack gives an empty vector rather than a null array.
  if (!bytes) return {};
  const auto* data = reinterpret_cast<const uint8_t*>(bytes->data);
  return {data, data + bytes->length};
}

byte__array__ref standardProgramResource() {
  return toByteArray(ovix_bundle::writeProgramResource(ovix_bundle::standardPrograms()));
}

// Clears GL capabilities, runs each class's static initialiser again and nulls Program's tables,
// so the next program load reads from the resource once more.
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

void RecordingRendererTest::SetUp() {
  installAuxReleaseHook();
  backend = std::make_unique<ScopedGLBackend>(&gl);
  ovix_System::renderWidth = kSurfaceWidth;
  ovix_System::renderHeight = kSurfaceHeight;
  resetRenderer();
  setProgramResource(standardProgramResource());
  if (initOnSetUp) initRenderer();
}

void RecordingRendererTest::initRenderer() { ovix_GL::init(); }

void RecordingRendererTest::TearDown() {
  // Releasing before the back end goes means any GL calls made by disposal still reach the
  // recording back end.
  releaseRenderer();
  backend.reset();
}

void RealRendererTest::SetUp() {
  installAuxReleaseHook();
  context = headlessGL();
  ASSERT_NE(context, nullptr);
  ovix_System::renderWidth = HeadlessGL::kWidth;
  ovix_System::renderHeight = HeadlessGL::kHeight;
  resetRenderer();
  setProgramResource(standardProgramResource());
  initGlPixelStore();
  ovix_GL::init();
  // Top 0 and bottom kHeight make y grow downwards, so drawing coordinates match the pixels read
  // back from the context.
  ovix_GL::setOrthoProjection(0, HeadlessGL::kWidth, HeadlessGL::kHeight, 0, -1, 1);
}

void RealRendererTest::TearDown() { releaseRenderer(); }

ovix_Texture__ref RealRendererTest::quadrantTexture() {
  auto texture = ovix_GL::createTexture(2, 2, ovix_TextureFormat::kRgba);
  // Four RGBA texels in row order: red, green on the first row; blue, white on the second.
  const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  byte__array__ref pixels = newByteArray(16);
  std::memcpy(pixels->data, texels, 16);
  texture->bind();
  // Uploads the 2 x 2 texels into the texture bound just above, which is then unbound.
  nativeGlTexSubImage2D(ovix_Texture::kTexture2D, 0, 0, 0, 2, 2, 0x1908, 0x1401, pixels);
  ovix_Texture::unbind();
  return texture;
}

}  // namespace ovix_test
