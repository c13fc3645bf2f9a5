// The seam beneath the GL natives (GLNatives.h): every GL call of the engine reaches
// OpenGL ES through one object of this interface. The platform installs the back end
// over GLES 3 at start-up; tests install a recording one; until then the null back end
// below serves. Nothing above the natives knows which one runs.
//
// Arguments are GL's own (enums and names as ints); every operation runs on the thread
// whose GL context is current and reports failure as GL does (a 0 name, a -1 location).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

class GLBackend {
 public:
  virtual ~GLBackend() = default;

  // glGetString: the library's text, or null for an unknown name.
  virtual const char* getString(int32_t name) = 0;
  virtual void getIntegerv(int32_t pname, int32_t* out) = 0;
  virtual void pixelStorei(int32_t pname, int32_t value) = 0;

  virtual void clear(int32_t mask) = 0;
  virtual void clearColor(float r, float g, float b, float a) = 0;
  virtual void viewport(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  virtual void enable(int32_t cap) = 0;
  virtual void disable(int32_t cap) = 0;
  virtual void blendFunc(int32_t src, int32_t dst) = 0;
  virtual void scissor(int32_t x, int32_t y, int32_t w, int32_t h) = 0;

  // Names: 0 when none could be made. Deleting 0 or an unknown name does nothing.
  virtual uint32_t genTexture() = 0;
  virtual void deleteTexture(uint32_t name) = 0;
  virtual uint32_t genBuffer() = 0;
  virtual void deleteBuffer(uint32_t name) = 0;

  virtual void bindTexture(int32_t target, uint32_t name) = 0;
  virtual void activeTexture(int32_t unit) = 0;
  virtual void texParameteri(int32_t target, int32_t pname, int32_t value) = 0;
  // `pixels` null: storage without data. The caller has checked the pixel count.
  virtual void texImage2D(int32_t target, int32_t level, int32_t internalFormat, int32_t w,
                          int32_t h, int32_t border, int32_t format, int32_t type,
                          const void* pixels) = 0;
  virtual void texSubImage2D(int32_t target, int32_t level, int32_t x, int32_t y, int32_t w,
                             int32_t h, int32_t format, int32_t type, const void* pixels) = 0;

  virtual void bindBuffer(int32_t target, uint32_t name) = 0;
  virtual void bufferData(int32_t target, intptr_t size, const void* data, int32_t usage) = 0;
  virtual void bufferSubData(int32_t target, intptr_t offset, intptr_t size, const void* data) = 0;

  virtual void drawArrays(int32_t mode, int32_t first, int32_t count) = 0;
  // `offset`: byte offset into the bound element array buffer.
  virtual void drawElements(int32_t mode, int32_t count, int32_t type, intptr_t offset) = 0;

  virtual uint32_t createShader(int32_t type) = 0;
  virtual void shaderSource(uint32_t shader, const char* text, int32_t length) = 0;
  virtual void compileShader(uint32_t shader) = 0;
  virtual void deleteShader(uint32_t shader) = 0;
  virtual uint32_t createProgram() = 0;
  virtual void attachShader(uint32_t program, uint32_t shader) = 0;
  virtual void linkProgram(uint32_t program) = 0;
  virtual void useProgram(uint32_t program) = 0;
  virtual void deleteProgram(uint32_t program) = 0;
  virtual int32_t getShaderiv(uint32_t shader, int32_t pname) = 0;
  virtual int32_t getProgramiv(uint32_t program, int32_t pname) = 0;
  // The whole info log, without its terminating zero; empty when there is none.
  virtual std::string getShaderInfoLog(uint32_t shader) = 0;
  virtual std::string getProgramInfoLog(uint32_t program) = 0;
  // -1 when the linked program has no such active variable.
  virtual int32_t getAttribLocation(uint32_t program, const char* name) = 0;
  virtual int32_t getUniformLocation(uint32_t program, const char* name) = 0;

  // `offset`: byte offset into the buffer bound to GL_ARRAY_BUFFER.
  virtual void vertexAttribPointer(int32_t index, int32_t size, int32_t type, bool normalized,
                                   int32_t stride, intptr_t offset) = 0;
  virtual void enableVertexAttribArray(int32_t index) = 0;
  virtual void disableVertexAttribArray(int32_t index) = 0;
  virtual void uniform1i(int32_t location, int32_t value) = 0;
  virtual void uniform4f(int32_t location, float x, float y, float z, float w) = 0;
  virtual void uniformMatrix4fv(int32_t location, int32_t count, bool transpose,
                                const float* values) = 0;
};

// GL that draws nothing, so that the engine's draw paths run without a context: it hands
// out names, keeps bindings and pixel-store values, compiles and links everything, and
// numbers each program's variables in the order they are asked for. It counts the calls
// it receives, so a benchmark can report the engine's calls per draw.
class NullGLBackend final : public GLBackend {
 public:
  // Every call so far, and the draw calls among them.
  uint64_t calls() const noexcept { return calls_; }
  uint64_t draws() const noexcept { return draws_; }

  const char* getString(int32_t name) override;
  void getIntegerv(int32_t pname, int32_t* out) override;
  void pixelStorei(int32_t pname, int32_t value) override;

  void clear(int32_t) override { ++calls_; }
  void clearColor(float, float, float, float) override { ++calls_; }
  void viewport(int32_t, int32_t, int32_t, int32_t) override { ++calls_; }
  void enable(int32_t) override { ++calls_; }
  void disable(int32_t) override { ++calls_; }
  void blendFunc(int32_t, int32_t) override { ++calls_; }
  void scissor(int32_t, int32_t, int32_t, int32_t) override { ++calls_; }

  uint32_t genTexture() override { return newName(); }
  void deleteTexture(uint32_t) override { ++calls_; }
  uint32_t genBuffer() override { return newName(); }
  void deleteBuffer(uint32_t) override { ++calls_; }

  void bindTexture(int32_t target, uint32_t name) override;
  void activeTexture(int32_t unit) override;
  void texParameteri(int32_t, int32_t, int32_t) override { ++calls_; }
  void texImage2D(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                  const void*) override {
    ++calls_;
  }
  void texSubImage2D(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                     const void*) override {
    ++calls_;
  }

  void bindBuffer(int32_t target, uint32_t name) override;
  void bufferData(int32_t, intptr_t, const void*, int32_t) override { ++calls_; }
  void bufferSubData(int32_t, intptr_t, intptr_t, const void*) override { ++calls_; }

  void drawArrays(int32_t, int32_t, int32_t) override { ++calls_, ++draws_; }
  void drawElements(int32_t, int32_t, int32_t, intptr_t) override { ++calls_, ++draws_; }

  uint32_t createShader(int32_t) override { return newName(); }
  void shaderSource(uint32_t, const char*, int32_t) override { ++calls_; }
  void compileShader(uint32_t) override { ++calls_; }
  void deleteShader(uint32_t) override { ++calls_; }
  uint32_t createProgram() override { return newName(); }
  void attachShader(uint32_t, uint32_t) override { ++calls_; }
  void linkProgram(uint32_t) override { ++calls_; }
  void useProgram(uint32_t program) override;
  void deleteProgram(uint32_t) override { ++calls_; }
  int32_t getShaderiv(uint32_t shader, int32_t pname) override;
  int32_t getProgramiv(uint32_t program, int32_t pname) override;
  std::string getShaderInfoLog(uint32_t) override;
  std::string getProgramInfoLog(uint32_t) override;
  int32_t getAttribLocation(uint32_t program, const char* name) override;
  int32_t getUniformLocation(uint32_t program, const char* name) override;

  void vertexAttribPointer(int32_t, int32_t, int32_t, bool, int32_t, intptr_t) override {
    ++calls_;
  }
  void enableVertexAttribArray(int32_t) override { ++calls_; }
  void disableVertexAttribArray(int32_t) override { ++calls_; }
  void uniform1i(int32_t, int32_t) override { ++calls_; }
  void uniform4f(int32_t, float, float, float, float) override { ++calls_; }
  void uniformMatrix4fv(int32_t, int32_t, bool, const float*) override { ++calls_; }

 private:
  uint32_t newName() { return ++calls_, ++lastName_; }
  int32_t location(uint32_t program, const char* name, bool uniform);

  uint64_t calls_ = 0;
  uint64_t draws_ = 0;
  uint32_t lastName_ = 0;
  int32_t packAlignment_ = 4;
  int32_t unpackAlignment_ = 4;
  int32_t activeUnit_ = 0;
  uint32_t program_ = 0;
  std::map<int32_t, uint32_t> buffers_;                     // by target
  std::map<std::pair<int32_t, int32_t>, uint32_t> textures_;  // by unit and target
  // Locations by program, kind (uniform or not) and name; the next one per program.
  std::map<std::pair<uint32_t, bool>, std::map<std::string, int32_t>> locations_;
};

// The back end in use.
GLBackend& glBackend();
// Installs `backend` (null: the null back end) and returns the one it replaces, so a
// test can put it back. The caller keeps ownership.
GLBackend* setGLBackend(GLBackend* backend);
