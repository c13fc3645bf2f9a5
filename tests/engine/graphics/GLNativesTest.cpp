// The GL natives: argument conversion through the recording back end, and the calls
// whose results come from GL itself on the headless GLES 3 context.
#include "engine/graphics/GLNatives.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/Array.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/RecordingGL.h"

namespace ovix_test {
namespace {

// Standard GL enum values: GL_TEXTURE_2D, GL_RGBA, GL_UNSIGNED_BYTE, GL_UNPACK_ALIGNMENT,
// GL_VERTEX_SHADER and GL_COMPILE_STATUS.
constexpr jint kTexture2D = 0x0DE1;
constexpr jint kRgba = 0x1908;
constexpr jint kUnsignedByte = 0x1401;
constexpr jint kUnpackAlignment = 0x0CF5;
constexpr jint kVertexShader = 0x8B31;
constexpr jint kCompileStatus = 0x8B81;

// Turns a Java string into std::string for assertions and messages, printing "<null>" for a null
// reference so a failure message can still be built.
std::string text(const java_lang_String__ref& s) {
  return s ? javaStringToMallocCString(s) : "<null>";
}

// Each test gets a fresh recorder installed as the GL back end for the fixture's lifetime.
// Declaration order matters: gl is constructed before the backend that points at it and is
// destroyed after it.
class GLNativesTest : public ::testing::Test {
 protected:
  RecordingGL gl;
  ScopedGLBackend backend{&gl};
};

TEST_F(GLNativesTest, PixelArraysAreCheckedAgainstTheUpload) {
  // 3 x 2 RGBA at the default alignment of 4: rows of 12 bytes, 24 in all.
  nativeGlTexImage2D(kTexture2D, 0, kRgba, 3, 2, 0, kRgba, kUnsignedByte, newByteArray(24));
  // 23 bytes is one short of the 24 needed. The call is still recorded, but without pixels, as is
  // the null array on the next line.
  nativeGlTexImage2D(kTexture2D, 0, kRgba, 3, 2, 0, kRgba, kUnsignedByte, newByteArray(23));
  nativeGlTexImage2D(kTexture2D, 0, kRgba, 3, 2, 0, kRgba, kUnsignedByte, nullptr);
  // 3 x 2 RGB: rows of 9 bytes padded to 12, except the last: 21 bytes.
  nativeGlTexImage2D(kTexture2D, 0, 0x1907, 3, 2, 0, 0x1907, kUnsignedByte, newByteArray(21));
  // 20 bytes is short of the 21 computed above.
  nativeGlTexImage2D(kTexture2D, 0, 0x1907, 3, 2, 0, 0x1907, kUnsignedByte, newByteArray(20));
  // At alignment 1 rows are not padded: 3 * 3 * 2 = 18 bytes.
  nativeGlPixelStorei(kUnpackAlignment, 1);
  nativeGlTexImage2D(kTexture2D, 0, 0x1907, 3, 2, 0, 0x1907, kUnsignedByte, newByteArray(18));
  auto uploads = gl.recordsSince(0, GLCall::TexImage2D);
  ASSERT_EQ(uploads.size(), 6u);
  std::vector<int64_t> withPixels;
  // Field 8 of each TexImage2D record tells whether pixels were passed along.
  for (const GLRecord& r : uploads) withPixels.push_back(r.i[8]);
  EXPECT_EQ(withPixels, (std::vector<int64_t>{1, 0, 0, 1, 0, 1}));
  // Field 3 of the second record still holds width 3.
  EXPECT_EQ(uploads[1].i[3], 3);  // the storage is still made, without pixels

  size_t mark = gl.mark();
  // A 2 x 2 RGBA sub-image needs 16 bytes. Too few bytes, a null array or an unknown type (0x1234)
  // drop the call entirely, unlike TexImage2D, which still allocates storage.
  nativeGlTexSubImage2D(kTexture2D, 0, 0, 0, 2, 2, kRgba, kUnsignedByte, newByteArray(15));
  nativeGlTexSubImage2D(kTexture2D, 0, 0, 0, 2, 2, kRgba, kUnsignedByte, nullptr);
  nativeGlTexSubImage2D(kTexture2D, 0, 0, 0, 2, 2, kRgba, 0x1234, newByteArray(64));
  EXPECT_EQ(gl.countSince(mark, GLCall::TexSubImage2D), 0u);
  nativeGlTexSubImage2D(kTexture2D, 0, 0, 0, 2, 2, kRgba, kUnsignedByte, newByteArray(16));
  EXPECT_EQ(gl.countSince(mark, GLCall::TexSubImage2D), 1u);
}

// Only alignment parameters are forwarded. The row length is dropped; 0x0D05 is GL_PACK_ALIGNMENT
// and passes.
TEST_F(GLNativesTest, OnlyAlignmentsReachPixelStore) {
  nativeGlPixelStorei(0x0CF2, 7);  // GL_UNPACK_ROW_LENGTH would break the pixel checks
  nativeGlPixelStorei(0x0D05, 1);
  auto stores = gl.recordsSince(0, GLCall::PixelStorei);
  ASSERT_EQ(stores.size(), 1u);
  EXPECT_EQ(stores[0].i[0], 0x0D05);
}

// The vertex shader declares an attribute whose name is exactly 127 characters; the recording back
// end answers 0 for the one lookup that reaches it.
TEST_F(GLNativesTest, VariableNamesAreLowBytesOfAtMost127Characters) {
  jint shader = nativeGlCreateShader(kVertexShader);
  std::string name(127, 'a');
  nativeGlShaderSource(shader, jstrLatin1("#version 300 es\nin vec4 " + name + ";\n"));
  nativeGlCompileShader(shader);
  jint program = nativeGlCreateProgram();
  nativeGlAttachShader(program, shader);
  // 0x8B30 is GL_FRAGMENT_SHADER; its source is only the version line.
  jint fragment = nativeGlCreateShader(0x8B30);
  nativeGlShaderSource(fragment, jstrLatin1("#version 300 es\n"));
  nativeGlCompileShader(fragment);
  nativeGlAttachShader(program, fragment);
  nativeGlLinkProgram(program);
  EXPECT_EQ(nativeGlGetAttribLocation(program, jstrLatin1(name)), 0);
  // A 128-character name is answered -1 by the native without a GL call; so is the null uniform
  // name below.
  EXPECT_EQ(nativeGlGetAttribLocation(program, jstrLatin1(name + "a")), -1);
  EXPECT_EQ(nativeGlGetUniformLocation(program, nullptr), -1);
  // 128 characters and null never reach GL.
  EXPECT_EQ(gl.countSince(0, GLCall::GetAttribLocation), 1u);
  EXPECT_EQ(gl.countSince(0, GLCall::GetUniformLocation), 0u);
}

// U+0141 keeps only its low byte 0x41 ('A'), and U+00E9 fits in one byte as 0xE9. The length of 3
// travels in field 1 of the record.
TEST_F(GLNativesTest, SourcesPassTheLowByteOfEachCharacterWithTheirLength) {
  nativeGlShaderSource(nativeGlCreateShader(kVertexShader), jstr(u"\u0141x\u00e9"));
  auto source = gl.recordsSince(0, GLCall::ShaderSource);
  ASSERT_EQ(source.size(), 1u);
  EXPECT_EQ(source[0].i[1], 3);
  EXPECT_EQ(source[0].text, "Ax\xe9");
}

// The array holds 0 to 19. Offset 4 with one matrix reads floats 4 to 19, which fits exactly in
// 20. Offset 5, two matrices, or a null array are each rejected without a GL call.
TEST_F(GLNativesTest, MatrixUploadNeedsSixteenFloatsPerMatrix) {
  float__array__ref values = newFloatArray(20);
  for (jint i = 0; i < 20; ++i) values->data[i] = float(i);
  nativeGlUniformMatrix4fv(3, 1, false, values, 4);
  nativeGlUniformMatrix4fv(3, 1, false, values, 5);  // 17 floats needed
  nativeGlUniformMatrix4fv(3, 2, false, values, 0);  // 32 floats needed
  nativeGlUniformMatrix4fv(3, 1, false, nullptr, 0);
  auto uploads = gl.recordsSince(0, GLCall::UniformMatrix4fv);
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].f[0], 4.0f);
  EXPECT_EQ(uploads[0].f[15], 19.0f);
}

// Generated names are nonzero and distinct. The sub-data at offset 60 with length 4 ends exactly
// at the 64-byte store. The draw offset 12 arrives unchanged in field 3. GL_RENDERER (0x1F01)
// comes back from the recorder, while an unknown enum gives null rather than an empty string.
TEST_F(GLNativesTest, NamesAndOffsetsPassUnchanged) {
  jint texture = nativeGlGenTexture();
  jint buffer = nativeGlGenBuffer();
  EXPECT_NE(texture, 0);
  EXPECT_NE(buffer, texture);
  nativeGlBindBuffer(0x8893, buffer);
  nativeGlBufferData(0x8893, 64, 0x88E4);
  const uint8_t bytes[4] = {1, 2, 3, 4};
  nativeGlBufferSubData(0x8893, 60, 4, bytes);
  nativeGlDrawElements(4, 6, 0x1403, 12);
  nativeGlDeleteBuffer(buffer);
  nativeGlDeleteTexture(texture);
  EXPECT_EQ(gl.deletions(static_cast<uint32_t>(buffer)), 1);
  EXPECT_EQ(gl.deletions(static_cast<uint32_t>(texture)), 1);
  auto draw = gl.recordsSince(0, GLCall::DrawElements);
  EXPECT_EQ(draw[0].i[3], 12);
  EXPECT_EQ(nativeGlGetString(0x1F01)->length(), 12);  // "recording GL"
  EXPECT_EQ(nativeGlGetString(0x1234), nullptr);
}

// On real GLES 3.
class RealGLNativesTest : public ::testing::Test {
 protected:
  // A fatal assertion in SetUp stops the test body, so every real-GL test first requires the
  // headless context.
  void SetUp() override { ASSERT_NE(headlessGL(), nullptr); }

  // Compiles a vertex shader from Latin-1 source and returns its name without checking status, so
  // callers can assert either success or failure.
  static jint compile(const char* source) {
    jint shader = nativeGlCreateShader(kVertexShader);
    nativeGlShaderSource(shader, jstrLatin1(source));
    nativeGlCompileShader(shader);
    return shader;
  }
};

// rfind at position 0 is a prefix test: the GL_VERSION string must begin with "OpenGL ES 3".
TEST_F(RealGLNativesTest, StringsComeFromTheLibrary) {
  std::string version = text(nativeGlGetString(0x1F02));
  EXPECT_EQ(version.rfind("OpenGL ES 3", 0), 0u) << version;
  EXPECT_EQ(nativeGlGetString(0x1234), nullptr);
}

// A successful compile gives a null info log rather than an empty string. A failing one yields a
// log naming the undeclared identifier, and deleting both shaders leaves no GL error.
TEST_F(RealGLNativesTest, InfoLogIsNullForACleanCompile) {
  jint good = compile("#version 300 es\nin vec4 p;\nvoid main() { gl_Position = p; }\n");
  EXPECT_EQ(nativeGlGetShaderiv(good, kCompileStatus), 1);
  EXPECT_EQ(nativeGlGetShaderInfoLog(good), nullptr);
  jint bad = compile("#version 300 es\nvoid main() { gl_Position = nothing; }\n");
  EXPECT_EQ(nativeGlGetShaderiv(bad, kCompileStatus), 0);
  java_lang_String__ref log = nativeGlGetShaderInfoLog(bad);
  ASSERT_TRUE(log);
  EXPECT_NE(text(log).find("nothing"), std::string::npos) << text(log);
  nativeGlDeleteShader(good);
  nativeGlDeleteShader(bad);
  EXPECT_EQ(headlessGL()->error(), 0u);
}

// A 1 x 1 RGBA upload needs 4 bytes, which matches the array, so it reaches GL. The cast stores
// 255 as the jbyte -1 with the same bits.
TEST_F(RealGLNativesTest, TextureUploadOfACheckedArray) {
  jint texture = nativeGlGenTexture();
  nativeGlBindTexture(kTexture2D, texture);
  byte__array__ref pixels = newByteArray(4);
  pixels->data[0] = 10;
  pixels->data[1] = 20;
  pixels->data[2] = 30;
  pixels->data[3] = static_cast<jbyte>(255);
  nativeGlTexImage2D(kTexture2D, 0, kRgba, 1, 1, 0, kRgba, kUnsignedByte, pixels);
  EXPECT_EQ(headlessGL()->error(), 0u);
  nativeGlBindTexture(kTexture2D, 0);
  nativeGlDeleteTexture(texture);
}

}  // namespace
}  // namespace ovix_test
