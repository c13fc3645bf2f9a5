// The GL back end of Linux: each operation is the one GLES 3 call of the same name in
// the calling thread's current context (EGL's or SDL's). It cannot tell whether a
// context is current; without one, Mesa ignores the calls.
#include <GLES3/gl3.h>

#include <vector>

#include "platform/linux/graphics/GraphicsBackends.h"

namespace ovix_platform {
namespace {

// Every method passes the engine's int32_t GL constants straight through as GLenum or GLbitfield,
// so callers must supply the GLES 3 values themselves. Nothing is checked or translated, and GL
// errors are left for the caller to query.
class GlesBackend final : public GLBackend {
 public:
  const char* getString(int32_t name) override {
    return reinterpret_cast<const char*>(glGetString(static_cast<GLenum>(name)));
  }
  void getIntegerv(int32_t pname, int32_t* out) override {
    glGetIntegerv(static_cast<GLenum>(pname), out);
  }
  void pixelStorei(int32_t pname, int32_t value) override {
    glPixelStorei(static_cast<GLenum>(pname), value);
  }

  void clear(int32_t mask) override { glClear(static_cast<GLbitfield>(mask)); }
  void clearColor(float r, float g, float b, float a) override { glClearColor(r, g, b, a); }
  void viewport(int32_t x, int32_t y, int32_t w, int32_t h) override { glViewport(x, y, w, h); }
  void enable(int32_t cap) override { glEnable(static_cast<GLenum>(cap)); }
  void disable(int32_t cap) override { glDisable(static_cast<GLenum>(cap)); }
  void blendFunc(int32_t src, int32_t dst) override {
    glBlendFunc(static_cast<GLenum>(src), static_cast<GLenum>(dst));
  }
  void scissor(int32_t x, int32_t y, int32_t w, int32_t h) override { glScissor(x, y, w, h); }

  // name starts at 0 so that a call which writes nothing returns 0, the name GL reserves for no
  // texture; genBuffer does the same for buffers.
  uint32_t genTexture() override {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
  }
  // The by-value parameter serves as a one-element array; GL silently ignores name 0, so deleting
  // a 0 returned by genTexture does nothing.
  void deleteTexture(uint32_t name) override { glDeleteTextures(1, &name); }
  uint32_t genBuffer() override {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
  }
  void deleteBuffer(uint32_t name) override { glDeleteBuffers(1, &name); }

  void bindTexture(int32_t target, uint32_t name) override {
    glBindTexture(static_cast<GLenum>(target), name);
  }
  void activeTexture(int32_t unit) override { glActiveTexture(static_cast<GLenum>(unit)); }
  void texParameteri(int32_t target, int32_t pname, int32_t value) override {
    glTexParameteri(static_cast<GLenum>(target), static_cast<GLenum>(pname), value);
  }
  // pixels may be null to allocate the level without filling it, as GL allows; internalFormat goes
  // through as GLint, the type GL declares for it.
  void texImage2D(int32_t target, int32_t level, int32_t internalFormat, int32_t w, int32_t h,
                  int32_t border, int32_t format, int32_t type, const void* pixels) override {
    glTexImage2D(static_cast<GLenum>(target), level, internalFormat, w, h, border,
                 static_cast<GLenum>(format), static_cast<GLenum>(type), pixels);
  }
  void texSubImage2D(int32_t target, int32_t level, int32_t x, int32_t y, int32_t w, int32_t h,
                     int32_t format, int32_t type, const void* pixels) override {
    glTexSubImage2D(static_cast<GLenum>(target), level, x, y, w, h, static_cast<GLenum>(format),
                    static_cast<GLenum>(type), pixels);
  }

  void bindBuffer(int32_t target, uint32_t name) override {
    glBindBuffer(static_cast<GLenum>(target), name);
  }
  void bufferData(int32_t target, intptr_t size, const void* data, int32_t usage) override {
    glBufferData(static_cast<GLenum>(target), size, data, static_cast<GLenum>(usage));
  }
  void bufferSubData(int32_t target, intptr_t offset, intptr_t size, const void* data) override {
    glBufferSubData(static_cast<GLenum>(target), offset, size, data);
  }

  void drawArrays(int32_t mode, int32_t first, int32_t count) override {
    glDrawArrays(static_cast<GLenum>(mode), first, count);
  }
  // offset is a byte offset into the bound element array buffer, carried in the pointer argument
  // as GLES requires for buffer-backed indices. For example, 12 with 16-bit indices starts at the
  // seventh index.
  void drawElements(int32_t mode, int32_t count, int32_t type, intptr_t offset) override {
    glDrawElements(static_cast<GLenum>(mode), count, static_cast<GLenum>(type),
                   reinterpret_cast<const void*>(offset));
  }

  uint32_t createShader(int32_t type) override { return glCreateShader(static_cast<GLenum>(type)); }
  // Always a single string; GL reads length as its byte count, or treats a negative length as
  // NUL-terminated text.
  void shaderSource(uint32_t shader, const char* text, int32_t length) override {
    glShaderSource(shader, 1, &text, &length);
  }
  void compileShader(uint32_t shader) override { glCompileShader(shader); }
  void deleteShader(uint32_t shader) override { glDeleteShader(shader); }
  uint32_t createProgram() override { return glCreateProgram(); }
  void attachShader(uint32_t program, uint32_t shader) override { glAttachShader(program, shader); }
  void linkProgram(uint32_t program) override { glLinkProgram(program); }
  void useProgram(uint32_t program) override { glUseProgram(program); }
  void deleteProgram(uint32_t program) override { glDeleteProgram(program); }
  // value starts at 0, so a query that writes nothing reads as 0 (false for GL_COMPILE_STATUS);
  // getProgramiv does the same.
  int32_t getShaderiv(uint32_t shader, int32_t pname) override {
    GLint value = 0;
    glGetShaderiv(shader, static_cast<GLenum>(pname), &value);
    return value;
  }
  int32_t getProgramiv(uint32_t program, int32_t pname) override {
    GLint value = 0;
    glGetProgramiv(program, static_cast<GLenum>(pname), &value);
    return value;
  }
  // The length query and the fill share infoLog, which sizes the buffer from GL_INFO_LOG_LENGTH
  // before reading.
  std::string getShaderInfoLog(uint32_t shader) override {
    return infoLog(
        getShaderiv(shader, GL_INFO_LOG_LENGTH),
        [shader](GLsizei n, GLsizei* len, char* buf) { glGetShaderInfoLog(shader, n, len, buf); });
  }
  std::string getProgramInfoLog(uint32_t program) override {
    return infoLog(getProgramiv(program, GL_INFO_LOG_LENGTH),
                   [program](GLsizei n, GLsizei* len, char* buf) {
                     glGetProgramInfoLog(program, n, len, buf);
                   });
  }
  int32_t getAttribLocation(uint32_t program, const char* name) override {
    return glGetAttribLocation(program, name);
  }
  int32_t getUniformLocation(uint32_t program, const char* name) override {
    return glGetUniformLocation(program, name);
  }

  // offset is a byte offset into the array buffer bound at this call, passed as a pointer as GLES
  // expects.
  void vertexAttribPointer(int32_t index, int32_t size, int32_t type, bool normalized,
                           int32_t stride, intptr_t offset) override {
    glVertexAttribPointer(static_cast<GLuint>(index), size, static_cast<GLenum>(type),
                          normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
  }
  void enableVertexAttribArray(int32_t index) override {
    glEnableVertexAttribArray(static_cast<GLuint>(index));
  }
  void disableVertexAttribArray(int32_t index) override {
    glDisableVertexAttribArray(static_cast<GLuint>(index));
  }
  void uniform1i(int32_t location, int32_t value) override { glUniform1i(location, value); }
  void uniform4f(int32_t location, float x, float y, float z, float w) override {
    glUniform4f(location, x, y, z, w);
  }
  void uniformMatrix4fv(int32_t location, int32_t count, bool transpose,
                        const float* values) override {
    glUniformMatrix4fv(location, count, transpose ? GL_TRUE : GL_FALSE, values);
  }

 private:
  // GL's length counts the terminating NUL and written does not. For a length of 12, the buffer
  // holds 13 zeroed bytes, at most 11 characters plus NUL are written, and the string keeps those
  // 11.
  template <class Get>
  static std::string infoLog(GLint length, Get get) {
    // At zero or below, an empty string is returned without asking GL for the text.
    if (length <= 0) return {};
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    GLsizei written = 0;
    get(length, &written, buffer.data());
    // Guards the size_t conversion below against a negative count.
    if (written < 0) written = 0;
    return std::string(buffer.data(), static_cast<size_t>(written));
  }
};

}  // namespace

// Created on first call and never deleted, so the back end stays usable during static destruction;
// C++ makes that first initialisation thread-safe.
GLBackend& glesBackend() {
  static GlesBackend* backend = new GlesBackend();  // kept for the process
  return *backend;
}

}  // namespace ovix_platform
