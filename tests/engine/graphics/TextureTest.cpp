// Textures through the recording back end: creation on unit 1, wrap modes, disposal and
// deferred deletion of the name.
#include "engine/graphics/Texture.h"

#include <gtest/gtest.h>

#include "engine/core/System.h"
#include "engine/graphics/GL.h"
#include "runtime/Exceptions.h"
#include "tests/support/RendererFixture.h"

namespace ovix_test {
namespace {

// Adds nothing to RecordingRendererTest; every check reads the recording GL back end through gl.
class TextureTest : public RecordingRendererTest {};

// Creation leaves the texture bound on unit 1 and unit 0 active with nothing bound; filters are
// linear, both wraps clamp to edge, and hashCode is the GL name. getFormat of kRgba reads 4, the
// same value the last test passes directly.
TEST_F(TextureTest, CreatedAtItsSizeBoundOnUnitOneOnly) {
  auto texture = ovix_GL::createTexture(300, 200, ovix_TextureFormat::kRgba);
  EXPECT_EQ(texture->getWidth(), 300);
  EXPECT_EQ(texture->getHeight(), 200);
  EXPECT_EQ(texture->getFormat(), 4);
  uint32_t name = static_cast<uint32_t>(texture->getName());
  auto image = gl.textureImage(name);
  EXPECT_EQ(image.width, 300);
  EXPECT_EQ(image.height, 200);
  // These are the internal format and pixel format the format table gives kRgba.
  EXPECT_EQ(image.internalFormat, 0x8058);
  EXPECT_EQ(image.format, 0x1908);
  EXPECT_EQ(gl.activeUnit(), 0);
  EXPECT_EQ(gl.boundTexture(1), name);
  EXPECT_EQ(gl.boundTexture(0), 0u);
  EXPECT_EQ(gl.textureParameter(name, ovix_Texture::kMinFilter), ovix_Texture::kLinear);
  EXPECT_EQ(gl.textureParameter(name, ovix_Texture::kMagFilter), ovix_Texture::kLinear);
  EXPECT_EQ(gl.textureParameter(name, ovix_Texture::kWrapS), ovix_Texture::kClampToEdge);
  EXPECT_EQ(gl.textureParameter(name, ovix_Texture::kWrapT), ovix_Texture::kClampToEdge);
  EXPECT_EQ(texture->hashCode(), texture->getName());
}

// The two tables hold nine rows, one per format index from 0; indices 9 and -1 lie outside and
// throw IllegalArgumentException.
TEST_F(TextureTest, EveryFormatRowReachesGL) {
  const jint internal[] = {0x1906, 0x1909, 0x190A, 0x8051, 0x8058, 0x8C41, 0x8C43, 0x8059, 0x881A};
  const jint type[] = {0x1401, 0x1401, 0x1401, 0x1401, 0x1401, 0x1401, 0x1401, 0x8368, 0x140B};
  for (jint f = 0; f < ovix_TextureFormat::kCount; ++f) {
    auto texture = ovix_GL::createTexture(4, 4, f);
    auto image = gl.textureImage(static_cast<uint32_t>(texture->getName()));
    EXPECT_EQ(image.internalFormat, internal[f]) << f;
    EXPECT_EQ(image.type, type[f]) << f;
  }
  EXPECT_THROW(ovix_GL::createTexture(4, 4, 9), java_lang_IllegalArgumentException__ref);
  EXPECT_THROW(ovix_GL::createTexture(4, 4, -1), java_lang_IllegalArgumentException__ref);
}

// Setting the wrap it already has issues no GL call; a change selects unit 1, binds, sets one
// parameter, unbinds and returns to unit 0.
TEST_F(TextureTest, WrapChangeIsOneParameterCallBetweenBindAndUnbind) {
  auto texture = ovix_GL::createTexture(8, 8, ovix_TextureFormat::kRgba);
  size_t mark = gl.mark();
  texture->setWrapS(ovix_Texture::kClampToEdge);
  EXPECT_TRUE(gl.callsSince(mark).empty());

  texture->setWrapS(ovix_Texture::kRepeat);
  EXPECT_EQ(gl.callsSince(mark),
            (std::vector<GLCall>{GLCall::ActiveTexture, GLCall::BindTexture, GLCall::TexParameteri,
                                 GLCall::BindTexture, GLCall::ActiveTexture}))
      << gl.describeSince(mark);
  auto parameter = gl.recordsSince(mark, GLCall::TexParameteri);
  // In the TexParameteri record, i[1] is the parameter name and i[2] its value.
  EXPECT_EQ(parameter[0].i[1], ovix_Texture::kWrapS);
  EXPECT_EQ(parameter[0].i[2], ovix_Texture::kRepeat);
  EXPECT_EQ(gl.activeUnit(), 0);
  EXPECT_EQ(gl.boundTexture(1), 0u);

  mark = gl.mark();
  texture->setWrapT(ovix_Texture::kRepeat);
  // The repeat of the same value is skipped, so only one TexParameteri is recorded.
  texture->setWrapT(ovix_Texture::kRepeat);
  EXPECT_EQ(gl.countSince(mark, GLCall::TexParameteri), 1u);
  EXPECT_EQ(gl.textureParameter(static_cast<uint32_t>(texture->getName()), ovix_Texture::kWrapT),
            ovix_Texture::kRepeat);
}

// dispose deletes the GL name at once and marks the texture deleted, with hashCode 0; a second
// dispose, dropping the object and a disposal run add no further deletion.
TEST_F(TextureTest, DisposeThenDropDeletesTheNameOnce) {
  uint32_t name;
  {
    auto texture = ovix_GL::createTexture(8, 8, ovix_TextureFormat::kRgba);
    name = static_cast<uint32_t>(texture->getName());
    EXPECT_FALSE(texture->isDeleted());
    texture->dispose();
    EXPECT_TRUE(texture->isDeleted());
    EXPECT_EQ(texture->hashCode(), 0);
    EXPECT_EQ(texture->getWidth(), 8);  // size and format stay
    texture->dispose();
    EXPECT_EQ(gl.deletions(name), 1);
  }
  ovix_System::runDisposals();
  EXPECT_EQ(gl.deletions(name), 1);
}

// A texture dropped without dispose keeps its GL name alive until ovix_System::runDisposals
// deletes it.
TEST_F(TextureTest, DroppedTextureIsDeletedOnlyAtTheDisposalRun) {
  uint32_t name = static_cast<uint32_t>(ovix_GL::createTexture(8, 8, 4)->getName());
  EXPECT_TRUE(gl.textureAlive(name));
  ovix_System::runDisposals();
  EXPECT_EQ(gl.deletions(name), 1);
  EXPECT_FALSE(gl.textureAlive(name));
}

}  // namespace
}  // namespace ovix_test
