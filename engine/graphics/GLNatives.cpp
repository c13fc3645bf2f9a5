// The GL natives over the back end in use. Each is one back-end call; the only work of
// their own is turning engine arrays and strings into GL arguments, checked first.
#include "engine/graphics/GLNatives.h"

#include <cstdint>
#include <string>

#include "engine/graphics/GLBackend.h"
#include "runtime/Array.h"
#include "runtime/Natives.h"
#include "runtime/String.h"

namespace {

constexpr jint kInfoLogLength = 0x8B84;
// The longest name passed on; name buffers hold one byte more for the terminating zero.
constexpr int kMaxVariableName = 127;

// GL names are unsigned but travel as jint, so names above INT32_MAX arrive negative and are
// restored bit for bit here.
uint32_t unsignedName(jint name) { return static_cast<uint32_t>(name); }

// Components of a pixel format, 0 for one the checks do not know.
int64_t componentsOf(jint format) {
  switch (format) {
    case 0x1906:  // GL_ALPHA
    case 0x1909:  // GL_LUMINANCE
    case 0x1903:  // GL_RED
    case 0x8D94:  // GL_RED_INTEGER
      return 1;
    case 0x190A:  // GL_LUMINANCE_ALPHA
    case 0x8227:  // GL_RG
    case 0x8228:  // GL_RG_INTEGER
      return 2;
    case 0x1907:  // GL_RGB
    case 0x8D98:  // GL_RGB_INTEGER
      return 3;
    case 0x1908:  // GL_RGBA
    case 0x8D99:  // GL_RGBA_INTEGER
      return 4;
    default:
      // For the byte, short, half-float, int and float types, 0 makes pixelBytes 0 too, and
      // uploadBytes then refuses the layout.
      return 0;
  }
}

// Bytes of one pixel of (format, type), 0 when unknown.
int64_t pixelBytes(jint format, jint type) {
  switch (type) {
    case 0x8363:  // GL_UNSIGNED_SHORT_5_6_5
    case 0x8033:  // GL_UNSIGNED_SHORT_4_4_4_4
    case 0x8034:  // GL_UNSIGNED_SHORT_5_5_5_1
      // A packed type holds a whole pixel in one value, so the format does not change its size.
      return 2;
    case 0x8368:  // GL_UNSIGNED_INT_2_10_10_10_REV
    case 0x8C3B:  // GL_UNSIGNED_INT_10F_11F_11F_REV
    case 0x8C3E:  // GL_UNSIGNED_INT_5_9_9_9_REV
      return 4;
    case 0x1400:  // GL_BYTE
    case 0x1401:  // GL_UNSIGNED_BYTE
      return componentsOf(format);
    case 0x1402:  // GL_SHORT
    case 0x1403:  // GL_UNSIGNED_SHORT
    case 0x140B:  // GL_HALF_FLOAT
      // Example: GL_RGBA with GL_HALF_FLOAT is 2 * 4 = 8 bytes per pixel.
      return 2 * componentsOf(format);
    case 0x1404:  // GL_INT
    case 0x1405:  // GL_UNSIGNED_INT
    case 0x1406:  // GL_FLOAT
      return 4 * componentsOf(format);
    default:
      return 0;
  }
}

// The bytes GL reads for a width x height upload: rows padded to the unpack alignment,
// except the last. -1 when the layout is unknown or the size is negative.
int64_t uploadBytes(jint width, jint height, jint format, jint type) {
  int64_t bpp = pixelBytes(format, type);
  if (bpp == 0 || width < 0 || height < 0) return -1;
  // An empty image reads nothing, so any non-null array passes the length check, even an empty
  // one.
  if (width == 0 || height == 0) return 0;
  int32_t alignment = 4;
  // The alignment is read back from the back end each time. If the back end leaves it unwritten,
  // GL's default of 4 stays.
  glBackend().getIntegerv(kGlUnpackAlignment, &alignment);
  // A value GL does not accept is treated as 8, the largest padding, so the check asks for at
  // least as many bytes as any valid alignment would.
  if (alignment != 1 && alignment != 2 && alignment != 4 && alignment != 8) alignment = 8;
  int64_t row = bpp * width;
  // Example: RGB bytes, width 5, alignment 4. A row is 15 bytes padded to 16, so height 3 needs 16
  // * 2 + 15 = 47 bytes, with the last row unpadded.
  int64_t paddedRow = (row + alignment - 1) / alignment * alignment;
  return paddedRow * (height - 1) + row;
}

// The array's bytes when it holds what the upload reads, else null.
const void* checkedPixels(const byte__array__ref& pixels, jint width, jint height, jint format,
                          jint type) {
  if (!pixels) return nullptr;
  int64_t needed = uploadBytes(width, height, format, type);
  // A needed size of -1 (unknown layout) also fails, so the array is only read for layouts these
  // checks understand.
  if (needed < 0 || needed > pixels->length) {
    nativeLog("glTexImage: pixel array shorter than the image; no pixels uploaded");
    return nullptr;
  }
  return pixels->data;
}

// The low bytes of a variable name, or false when it is null or too long.
bool variableName(const java_lang_String__ref& name, char (&out)[kMaxVariableName + 1]) {
  // The length is checked before copying, so a name that would not fit with its terminating zero
  // is refused and the caller gets -1.
  if (!name || name->length() > kMaxVariableName) return false;
  copyJavaStringBytes(name, out, sizeof out);
  return true;
}

}  // namespace

java_lang_String__ref nativeGlGetString(jint name) {
  const char* text = glBackend().getString(name);
  // An unknown name gives null, not an empty string.
  if (!text) return nullptr;
  return cStringToJavaString(text);
}

void nativeGlPixelStorei(jint pname, jint value) {
  // Only the two alignment parameters reach the back end; any other parameter is dropped.
  if (pname != kGlPackAlignment && pname != kGlUnpackAlignment) return;
  glBackend().pixelStorei(pname, value);
}

void nativeGlClear(jint mask) { glBackend().clear(mask); }
void nativeGlClearColor(float red, float green, float blue, float alpha) {
  glBackend().clearColor(red, green, blue, alpha);
}
void nativeGlViewport(jint x, jint y, jint width, jint height) {
  glBackend().viewport(x, y, width, height);
}
void nativeGlEnable(jint cap) { glBackend().enable(cap); }
void nativeGlDisable(jint cap) { glBackend().disable(cap); }
void nativeGlBlendFunc(jint sfactor, jint dfactor) { glBackend().blendFunc(sfactor, dfactor); }
void nativeGlScissor(jint x, jint y, jint width, jint height) {
  glBackend().scissor(x, y, width, height);
}

jint nativeGlGenTexture() { return static_cast<jint>(glBackend().genTexture()); }
jint nativeGlGenBuffer() { return static_cast<jint>(glBackend().genBuffer()); }
void nativeGlDeleteTexture(jint name) { glBackend().deleteTexture(unsignedName(name)); }
void nativeGlDeleteBuffer(jint name) { glBackend().deleteBuffer(unsignedName(name)); }
void nativeGlBindTexture(jint target, jint name) {
  glBackend().bindTexture(target, unsignedName(name));
}
void nativeGlActiveTexture(jint unit) { glBackend().activeTexture(unit); }
void nativeGlTexParameteri(jint target, jint pname, jint value) {
  glBackend().texParameteri(target, pname, value);
}
void nativeGlBindBuffer(jint target, jint name) {
  glBackend().bindBuffer(target, unsignedName(name));
}

void nativeGlTexImage2D(jint target, jint level, jint internalFormat, jint width, jint height,
                        jint border, jint format, jint type, const byte__array__ref& pixels) {
  // texImage2D runs even when the pixels fail the check. The texture then gets full-size storage
  // with no data, as with a null array.
  glBackend().texImage2D(target, level, internalFormat, width, height, border, format, type,
                         checkedPixels(pixels, width, height, format, type));
}

void nativeGlTexSubImage2D(jint target, jint level, jint x, jint y, jint width, jint height,
                           jint format, jint type, const byte__array__ref& pixels) {
  const void* data = checkedPixels(pixels, width, height, format, type);
  // A sub-image upload without usable pixels is skipped entirely, because it has no storage to
  // reserve.
  if (!data) return;
  glBackend().texSubImage2D(target, level, x, y, width, height, format, type, data);
}

void nativeGlBufferData(jint target, jint size, jint usage) {
  // Reserves storage only; data comes later through nativeGlBufferSubData.
  glBackend().bufferData(target, size, nullptr, usage);
}

void nativeGlBufferSubData(jint target, jint offset, jint size, const void* bytes) {
  // A null source or a negative size is dropped before it reaches the back end.
  if (!bytes || size < 0) return;
  glBackend().bufferSubData(target, offset, size, bytes);
}

void nativeGlDrawArrays(jint mode, jint first, jint count) {
  glBackend().drawArrays(mode, first, count);
}
void nativeGlDrawElements(jint mode, jint count, jint type, jint offset) {
  glBackend().drawElements(mode, count, type, offset);
}

jint nativeGlCreateShader(jint type) { return static_cast<jint>(glBackend().createShader(type)); }

void nativeGlShaderSource(jint shader, const java_lang_String__ref& source) {
  // A null source becomes an empty text of length 0. Because the length is passed explicitly, the
  // text is not read up to a terminator.
  std::string text = source ? javaStringToMallocCString(source) : std::string();
  glBackend().shaderSource(unsignedName(shader), text.data(), static_cast<int32_t>(text.size()));
}

void nativeGlCompileShader(jint shader) { glBackend().compileShader(unsignedName(shader)); }
void nativeGlDeleteShader(jint shader) { glBackend().deleteShader(unsignedName(shader)); }
jint nativeGlCreateProgram() { return static_cast<jint>(glBackend().createProgram()); }
void nativeGlAttachShader(jint program, jint shader) {
  glBackend().attachShader(unsignedName(program), unsignedName(shader));
}
void nativeGlLinkProgram(jint program) { glBackend().linkProgram(unsignedName(program)); }
void nativeGlUseProgram(jint program) { glBackend().useProgram(unsignedName(program)); }
void nativeGlDeleteProgram(jint program) { glBackend().deleteProgram(unsignedName(program)); }
jint nativeGlGetShaderiv(jint shader, jint pname) {
  return glBackend().getShaderiv(unsignedName(shader), pname);
}
jint nativeGlGetProgramiv(jint program, jint pname) {
  return glBackend().getProgramiv(unsignedName(program), pname);
}

java_lang_String__ref nativeGlGetShaderInfoLog(jint shader) {
  jint length = nativeGlGetShaderiv(shader, kInfoLogLength);
  // GL counts the terminating zero in the log length, so 1 or less means an empty log, and null is
  // returned instead of an empty string.
  if (length <= 1) return nullptr;
  return jstrLatin1(glBackend().getShaderInfoLog(unsignedName(shader)));
}

java_lang_String__ref nativeGlGetProgramInfoLog(jint program) {
  jint length = nativeGlGetProgramiv(program, kInfoLogLength);
  if (length <= 1) return nullptr;
  return jstrLatin1(glBackend().getProgramInfoLog(unsignedName(program)));
}

jint nativeGlGetAttribLocation(jint program, const java_lang_String__ref& name) {
  char text[kMaxVariableName + 1];
  // A null or over-long name gives -1 without a back-end call, the same answer as a missing
  // variable.
  if (!variableName(name, text)) return -1;
  return glBackend().getAttribLocation(unsignedName(program), text);
}

jint nativeGlGetUniformLocation(jint program, const java_lang_String__ref& name) {
  char text[kMaxVariableName + 1];
  if (!variableName(name, text)) return -1;
  return glBackend().getUniformLocation(unsignedName(program), text);
}

void nativeGlVertexAttribPointer(jint index, jint size, jint type, bool normalized, jint stride,
                                 jint offset) {
  glBackend().vertexAttribPointer(index, size, type, normalized, stride, offset);
}
void nativeGlEnableVertexAttribArray(jint index) { glBackend().enableVertexAttribArray(index); }
void nativeGlDisableVertexAttribArray(jint index) { glBackend().disableVertexAttribArray(index); }
void nativeGlUniform1i(jint location, jint value) { glBackend().uniform1i(location, value); }
void nativeGlUniform4f(jint location, float x, float y, float z, float w) {
  glBackend().uniform4f(location, x, y, z, w);
}

void nativeGlUniformMatrix4fv(jint location, jint count, bool transpose,
                              const float__array__ref& values, jint first) {
  // A null array, a negative count or a negative start sends nothing to GL.
  if (!values || count < 0 || first < 0) return;
  // Each matrix takes 16 floats, starting at first. Example: first 4 and count 2 need 4 + 32 = 36
  // floats, so a 35-long array is refused. The 64-bit sum keeps a huge count from wrapping.
  if (static_cast<int64_t>(first) + 16 * static_cast<int64_t>(count) > values->length) return;
  glBackend().uniformMatrix4fv(location, count, transpose, values->data + first);
}
