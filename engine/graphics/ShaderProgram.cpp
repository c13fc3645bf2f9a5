/*
 * Compiles and links a GL program from its vertex and fragment sources, then records each named
 * attribute's and uniform's location in a 16-slot table picked by the low four bits of its entry.
 * Render states call use to make the program current and enable its attribute arrays, then the
 * setters, which look a slot up and make no GL call for location -1. prepare fills the tables, so
 * it runs before the rest; the scratch array from clinit is shared by every program for matrix
 * uploads.
 */
#include "engine/graphics/ShaderProgram.h"

#include "engine/graphics/GL.h"
#include "engine/graphics/GLBuffer.h"
#include "engine/graphics/Matrix4f.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/GLNatives.h"
#include "runtime/Natives.h"
#include "runtime/String.h"
#include "runtime/StringConstants.h"
#include "engine/graphics/Strings.h"

StaticRef<float__array__ref> ovix_ShaderProgram::matrixScratch;

namespace {

constexpr jint kCompileStatus = 0x8B81;
constexpr jint kLinkStatus = 0x8B82;
constexpr jint kElementArrayBuffer = 0x8893;
constexpr jint kArrayBuffer = 0x8892;
constexpr jint kSamplerSlot = 2;

void fill(const int__array__ref& a, jint value) {
  for (jint i = 0; i < a->length; ++i) a->data[i] = value;
}

}  // namespace

// Sixteen floats, one 4x4 matrix, reused by every setMatrixUniform call.
void ovix_ShaderProgram::clinit() { matrixScratch = newFloatArray(16); }

ovix_ShaderProgram::ovix_ShaderProgram() {
  attributeLocations = newIntArray(kSlots);
  uniformLocations = newIntArray(kSlots);
}

void ovix_ShaderProgram::prepare() {
  // A linked program returns at once; after a failure program is still 0, so each later call
  // compiles and links again.
  if (program != 0) return;
  program = compileAndLink(getSource(vertexSource), getSource(fragmentSource));
  // Both tables are reset before the lookups, so a slot without a name reads -1.
  fill(attributeLocations, -1);
  fill(uniformLocations, -1);
  if (program == 0) return;  // a failed program keeps every location at -1
  for (jint i = 0; i < attributeNames->length; ++i) {
    // The low four bits of the entry pick the slot: an entry of 0x23 stores its location in slot
    // 3. Names and entries pair up by index.
    attributeLocations->data[attributeEntries->data[i] & 0xF] =
        nativeGlGetAttribLocation(program, attributeNames->data[i]);
  }
  for (jint i = 0; i < uniformNames->length; ++i) {
    uniformLocations->data[uniformEntries->data[i] & 0xF] =
        nativeGlGetUniformLocation(program, uniformNames->data[i]);
  }
}

jint ovix_ShaderProgram::compileShader(jint type, const java_lang_String__ref& source) {
  jint shader = nativeGlCreateShader(type);
  if (shader == 0) return 0;
  nativeGlShaderSource(shader, source);
  nativeGlCompileShader(shader);
  if (nativeGlGetShaderiv(shader, kCompileStatus) == 0) {
    // The failed shader is deleted here, so callers only delete shaders they got back non-zero.
    nativeGlDeleteShader(shader);
    return 0;
  }
  return shader;
}

jint ovix_ShaderProgram::compileAndLink(const java_lang_String__ref& vertexText,
                                        const java_lang_String__ref& fragmentText) {
  jint v = compileShader(kVertexShader, vertexText);
  if (v == 0) return 0;
  jint f = compileShader(kFragmentShader, fragmentText);
  if (f == 0) {
    // The vertex shader already exists, so it is deleted before giving up.
    nativeGlDeleteShader(v);
    return 0;
  }
  jint p = nativeGlCreateProgram();
  if (p == 0) {
    nativeGlDeleteShader(v);
    nativeGlDeleteShader(f);
    return 0;
  }
  nativeGlAttachShader(p, v);
  nativeGlAttachShader(p, f);
  nativeGlLinkProgram(p);
  // The shaders stay attached to a linked program; deleting them now frees them with it.
  nativeGlDeleteShader(v);
  nativeGlDeleteShader(f);
  if (nativeGlGetProgramiv(p, kLinkStatus) == 0) {
    java_lang_String__ref log = nativeGlGetProgramInfoLog(p);
    // The info log is appended to the failure message before the program is deleted and 0
    // returned.
    nativeLog(strings::programLinkFailed->concat(java_lang_String::valueOf(log)));
    nativeGlDeleteProgram(p);
    return 0;
  }
  return p;
}

void ovix_ShaderProgram::use() {
  nativeGlUseProgram(program);
  // Only attributes whose name resolved get an array enabled; unuse walks the same entries and
  // disables exactly those.
  for (jint i = 0; i < attributeEntries->length; ++i) {
    jint location = attributeLocations->data[attributeEntries->data[i] & 0xF];
    if (location != -1) nativeGlEnableVertexAttribArray(location);
  }
}

void ovix_ShaderProgram::unuse() {
  for (jint i = 0; i < attributeEntries->length; ++i) {
    jint location = attributeLocations->data[attributeEntries->data[i] & 0xF];
    if (location != -1) nativeGlDisableVertexAttribArray(location);
  }
}

void ovix_ShaderProgram::bindIndexBuffer(const ovix_GLBuffer__ref& buffer) {
  if (!buffer) return;
  nativeGlBindBuffer(kElementArrayBuffer, buffer->getName());
}

void ovix_ShaderProgram::setVertexAttributes(const ovix_GLBuffer__ref& buffer, jint first) {
  if (!buffer) return;
  const jint format = buffer->format;
  const jint stride = buffer->stride;
  nativeGlBindBuffer(kArrayBuffer, buffer->getName());
  // Offsets are in bytes from the buffer start: vertex 4 with a 20-byte stride starts at 80.
  jint offset = first * stride;
  for (jint i = 0; i < ovix_VertexFormat::kAttributes - 1; ++i) {
    jint code = ovix_VertexFormat::getCode(format, i);
    jint components = ovix_VertexFormat::codeComponents(code);
    // Past the texture coordinates the first absent attribute ends the list.
    if (i >= 3 && components == 0) break;
    // Attribute i reads slot i, so the vertex format's attribute order and the program's slots
    // line up directly.
    jint location = attributeLocations->data[i];
    if (components > 0 && location != -1) {
      // Colour bytes arrive as 0 to 1; the flag does nothing to float coordinates.
      bool normalized = i == 1 || i == 2;
      nativeGlVertexAttribPointer(location, components, glType(code), normalized, stride, offset);
    }
    // The offset grows by every attribute's size, also one skipped for lack of a location, so
    // later attributes keep their place.
    offset += ovix_VertexFormat::codeBytes(code);
  }
}

void ovix_ShaderProgram::setMatrixUniform(jint slot, const ovix_Matrix4f__ref& matrix) {
  jint location = uniformLocations->data[slot & 0xF];
  if (location == -1) return;
  // The matrix goes through the shared scratch array and is sent as one matrix, not transposed.
  matrix->toArray(matrixScratch);
  nativeGlUniformMatrix4fv(location, 1, false, matrixScratch, 0);
}

void ovix_ShaderProgram::setColorUniform(jint slot, jint argb) {
  jint location = uniformLocations->data[slot & 0xF];
  if (location == -1) return;
  // Channels come from bits 16, 8, 0 and 24 of the ARGB word, passed as red, green, blue, alpha.
  nativeGlUniform4f(location, ovix_GL::channel(argb, 16), ovix_GL::channel(argb, 8),
                    ovix_GL::channel(argb, 0), ovix_GL::channel(argb, 24));
}

void ovix_ShaderProgram::setTextureUniform(jint slot, const ovix_Texture__ref& texture) {
  if (!texture) return;
  jint location = uniformLocations->data[slot & 0xF];
  if (location == -1) return;
  if (slot == kSamplerSlot) {
    // No unit is activated: the texture lands on the active unit, which the sampler is told is
    // unit 0.
    nativeGlBindTexture(ovix_Texture::kTexture2D, texture->getName());
    nativeGlUniform1i(location, 0);
    return;
  }
  // Slot 5 activates unit 3, binds there, points the sampler at 3, then returns to unit 0.
  jint unit = slot - kSamplerSlot;
  nativeGlActiveTexture(ovix_Texture::kTexture0 + unit);
  nativeGlBindTexture(ovix_Texture::kTexture2D, texture->getName());
  nativeGlUniform1i(location, unit);
  nativeGlActiveTexture(ovix_Texture::kTexture0);
}
