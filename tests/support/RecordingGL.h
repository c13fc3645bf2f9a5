// A GL back end for call-level tests: it logs every call with its arguments and models
// what the engine's caches depend on (names, bindings per unit and target, the current
// program, enabled attribute arrays, texture parameters, buffer contents, shader and
// program objects with their variable locations). It draws nothing.
//
// Shaders compile unless their source holds "#error"; a program links when it has a
// compiled vertex and fragment shader, unless failNextLink() was called. Attribute
// locations come from the vertex shader's `in` declarations and uniform locations from
// both shaders' `uniform` declarations, numbered in order of appearance; names given to
// hideVariable() report -1, as a variable the linker optimised away does.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/graphics/GLBackend.h"
#include "tests/support/ScopedBackend.h"

namespace ovix_test {

enum class GLCall : uint8_t {
  GetString,
  GetIntegerv,
  PixelStorei,
  Clear,
  ClearColor,
  Viewport,
  Enable,
  Disable,
  BlendFunc,
  Scissor,
  GenTexture,
  DeleteTexture,
  GenBuffer,
  DeleteBuffer,
  BindTexture,
  ActiveTexture,
  TexParameteri,
  TexImage2D,
  TexSubImage2D,
  BindBuffer,
  BufferData,
  BufferSubData,
  DrawArrays,
  DrawElements,
  CreateShader,
  ShaderSource,
  CompileShader,
  DeleteShader,
  CreateProgram,
  AttachShader,
  LinkProgram,
  UseProgram,
  DeleteProgram,
  GetShaderiv,
  GetProgramiv,
  GetShaderInfoLog,
  GetProgramInfoLog,
  GetAttribLocation,
  GetUniformLocation,
  VertexAttribPointer,
  EnableVertexAttribArray,
  DisableVertexAttribArray,
  Uniform1i,
  Uniform4f,
  UniformMatrix4fv,
  Count
};
const char* glCallName(GLCall call);

// One logged call: integer arguments in order in `i` (names and enums included), float
// arguments in `f` (the 16 values of a matrix upload), a name or source in `text`.
struct GLRecord {
  GLRecord() = default;
  explicit GLRecord(GLCall c) : call(c) {}

  GLCall call = GLCall::GetString;
  int64_t i[9] = {};
  float f[16] = {};
  std::string text;
};

class RecordingGL final : public GLBackend {
 public:
  static constexpr int kUnits = 16;

  // --- what tests read ---
  const std::vector<GLRecord>& log() const { return log_; }
  size_t mark() const { return log_.size(); }
  std::vector<GLCall> callsSince(size_t mark) const;
  std::vector<GLRecord> recordsSince(size_t mark, GLCall call) const;
  size_t countSince(size_t mark, GLCall call) const;
  // Total count of a call kind since construction or the last reset, logged or not.
  uint64_t total(GLCall call) const { return totals_[static_cast<size_t>(call)]; }
  // The calls since `mark`, one per line, for failure messages.
  std::string describeSince(size_t mark) const;
  void clearLog() { log_.clear(); }
  // Off: only the totals are kept (for benchmarks).
  void setLogging(bool on) { logging_ = on; }

  // Model state.
  int activeUnit() const { return activeUnit_; }
  uint32_t boundTexture(int unit) const { return textureBinding_[unit]; }
  uint32_t boundBuffer(int32_t target) const;
  uint32_t currentProgram() const { return currentProgram_; }
  const std::set<int32_t>& enabledAttribArrays() const { return enabledAttribs_; }
  bool isEnabled(int32_t cap) const { return caps_.count(cap) != 0; }
  bool textureAlive(uint32_t name) const { return textures_.count(name) != 0; }
  bool bufferAlive(uint32_t name) const { return buffers_.count(name) != 0; }
  size_t liveTextures() const { return textures_.size(); }
  size_t liveBuffers() const { return buffers_.size(); }
  // How often a name was passed to a delete call; the fake never reuses a name.
  int deletions(uint32_t textureOrBufferName) const;
  int32_t textureParameter(uint32_t texture, int32_t pname) const;
  struct TextureImage {
    int32_t internalFormat = 0, width = 0, height = 0, format = 0, type = 0;
  };
  TextureImage textureImage(uint32_t texture) const;
  // The bytes of a buffer as uploaded (zero where nothing was written).
  std::vector<uint8_t> bufferBytes(uint32_t buffer) const;
  int32_t bufferUsage(uint32_t buffer) const;
  int32_t uniformLocation(uint32_t program, const std::string& name) const;

  // --- knobs ---
  void failNextLink() { failNextLink_ = true; }
  void hideVariable(const std::string& name) { hidden_.insert(name); }

  // --- the back end ---
  const char* getString(int32_t name) override;
  void getIntegerv(int32_t pname, int32_t* out) override;
  void pixelStorei(int32_t pname, int32_t value) override;
  void clear(int32_t mask) override;
  void clearColor(float r, float g, float b, float a) override;
  void viewport(int32_t x, int32_t y, int32_t w, int32_t h) override;
  void enable(int32_t cap) override;
  void disable(int32_t cap) override;
  void blendFunc(int32_t src, int32_t dst) override;
  void scissor(int32_t x, int32_t y, int32_t w, int32_t h) override;
  uint32_t genTexture() override;
  void deleteTexture(uint32_t name) override;
  uint32_t genBuffer() override;
  void deleteBuffer(uint32_t name) override;
  void bindTexture(int32_t target, uint32_t name) override;
  void activeTexture(int32_t unit) override;
  void texParameteri(int32_t target, int32_t pname, int32_t value) override;
  void texImage2D(int32_t target, int32_t level, int32_t internalFormat, int32_t w, int32_t h,
                  int32_t border, int32_t format, int32_t type, const void* pixels) override;
  void texSubImage2D(int32_t target, int32_t level, int32_t x, int32_t y, int32_t w, int32_t h,
                     int32_t format, int32_t type, const void* pixels) override;
  void bindBuffer(int32_t target, uint32_t name) override;
  void bufferData(int32_t target, intptr_t size, const void* data, int32_t usage) override;
  void bufferSubData(int32_t target, intptr_t offset, intptr_t size, const void* data) override;
  void drawArrays(int32_t mode, int32_t first, int32_t count) override;
  void drawElements(int32_t mode, int32_t count, int32_t type, intptr_t offset) override;
  uint32_t createShader(int32_t type) override;
  void shaderSource(uint32_t shader, const char* text, int32_t length) override;
  void compileShader(uint32_t shader) override;
  void deleteShader(uint32_t shader) override;
  uint32_t createProgram() override;
  void attachShader(uint32_t program, uint32_t shader) override;
  void linkProgram(uint32_t program) override;
  void useProgram(uint32_t program) override;
  void deleteProgram(uint32_t program) override;
  int32_t getShaderiv(uint32_t shader, int32_t pname) override;
  int32_t getProgramiv(uint32_t program, int32_t pname) override;
  std::string getShaderInfoLog(uint32_t shader) override;
  std::string getProgramInfoLog(uint32_t program) override;
  int32_t getAttribLocation(uint32_t program, const char* name) override;
  int32_t getUniformLocation(uint32_t program, const char* name) override;
  void vertexAttribPointer(int32_t index, int32_t size, int32_t type, bool normalized,
                           int32_t stride, intptr_t offset) override;
  void enableVertexAttribArray(int32_t index) override;
  void disableVertexAttribArray(int32_t index) override;
  void uniform1i(int32_t location, int32_t value) override;
  void uniform4f(int32_t location, float x, float y, float z, float w) override;
  void uniformMatrix4fv(int32_t location, int32_t count, bool transpose,
                        const float* values) override;

 private:
  struct Texture {
    std::map<int32_t, int32_t> parameters;
    TextureImage image;
  };
  struct Buffer {
    std::vector<uint8_t> bytes;
    int32_t usage = 0;
  };
  struct Shader {
    int32_t type = 0;
    std::string source;
    bool compiled = false;
  };
  struct Program {
    std::vector<uint32_t> shaders;
    bool linked = false;
    std::string log;
    std::map<std::string, int32_t> attributes;
    std::map<std::string, int32_t> uniforms;
  };

  GLRecord& record(GLCall call);
  Buffer* boundBufferObject(int32_t target);

  std::vector<GLRecord> log_;
  GLRecord scratch_{};
  uint64_t totals_[static_cast<size_t>(GLCall::Count)] = {};
  bool logging_ = true;

  uint32_t nextName_ = 1;
  std::map<uint32_t, Texture> textures_;
  std::map<uint32_t, Buffer> buffers_;
  std::map<uint32_t, int> deletions_;
  std::map<uint32_t, Shader> shaders_;
  std::map<uint32_t, Program> programs_;
  std::set<int32_t> caps_;
  std::set<int32_t> enabledAttribs_;
  std::set<std::string> hidden_;
  int activeUnit_ = 0;
  uint32_t textureBinding_[kUnits] = {};
  uint32_t arrayBuffer_ = 0;
  uint32_t elementBuffer_ = 0;
  uint32_t currentProgram_ = 0;
  int32_t packAlignment_ = 4;
  int32_t unpackAlignment_ = 4;
  bool failNextLink_ = false;
};

using ScopedGLBackend = ScopedBackend<GLBackend, &setGLBackend>;

}  // namespace ovix_test
