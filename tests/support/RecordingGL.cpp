/*
 * Implements the recording OpenGL back end. Every call adds to its count in totals_, logs a record
 * of its arguments while logging is on, and updates a small model of GL state: textures per unit
 * with their parameters and last image, the array and element bindings with buffer bytes, shaders,
 * and programs with attribute and uniform locations. Tests take a mark (the log's size at some
 * moment) and then read the calls, records, counts or a text description logged after it.
 * Textures, buffers, shaders and programs draw names from one counter, so no two objects share a
 * name. Unlike the audio fake, it takes no lock.
 */
#include "tests/support/RecordingGL.h"

#include <algorithm>
#include <cstring>
#include <sstream>

namespace ovix_test {
namespace {

// These are the enum values the model branches on. Other values are logged, and queries answer
// them with 0 or -1.
constexpr int32_t kTexture0 = 0x84C0;
constexpr int32_t kArrayBuffer = 0x8892;
constexpr int32_t kElementArrayBuffer = 0x8893;
constexpr int32_t kVertexShader = 0x8B31;
constexpr int32_t kFragmentShader = 0x8B30;
constexpr int32_t kCompileStatus = 0x8B81;
constexpr int32_t kLinkStatus = 0x8B82;
constexpr int32_t kInfoLogLength = 0x8B84;
constexpr int32_t kPackAlignment = 0x0D05;
constexpr int32_t kUnpackAlignment = 0x0CF5;

// Printed names indexed by GLCall, in the enum's order. The static_assert below catches a kind
// added to one list but not the other.
const char* const kNames[] = {"glGetString",
                              "glGetIntegerv",
                              "glPixelStorei",
                              "glClear",
                              "glClearColor",
                              "glViewport",
                              "glEnable",
                              "glDisable",
                              "glBlendFunc",
                              "glScissor",
                              "glGenTexture",
                              "glDeleteTexture",
                              "glGenBuffer",
                              "glDeleteBuffer",
                              "glBindTexture",
                              "glActiveTexture",
                              "glTexParameteri",
                              "glTexImage2D",
                              "glTexSubImage2D",
                              "glBindBuffer",
                              "glBufferData",
                              "glBufferSubData",
                              "glDrawArrays",
                              "glDrawElements",
                              "glCreateShader",
                              "glShaderSource",
                              "glCompileShader",
                              "glDeleteShader",
                              "glCreateProgram",
                              "glAttachShader",
                              "glLinkProgram",
                              "glUseProgram",
                              "glDeleteProgram",
                              "glGetShaderiv",
                              "glGetProgramiv",
                              "glGetShaderInfoLog",
                              "glGetProgramInfoLog",
                              "glGetAttribLocation",
                              "glGetUniformLocation",
                              "glVertexAttribPointer",
                              "glEnableVertexAttribArray",
                              "glDisableVertexAttribArray",
                              "glUniform1i",
                              "glUniform4f",
                              "glUniformMatrix4fv"};
static_assert(std::size(kNames) == static_cast<size_t>(GLCall::Count));

// Integer arguments each call kind logs, for describeSince.
int intArgs(GLCall c) {
  switch (c) {
    case GLCall::TexImage2D:
      return 8;
    case GLCall::TexSubImage2D:
      return 8;
    case GLCall::VertexAttribPointer:
      return 6;
    case GLCall::Viewport:
    case GLCall::Scissor:
      return 4;
    case GLCall::BufferSubData:
    case GLCall::BufferData:
    case GLCall::DrawArrays:
    case GLCall::DrawElements:
    case GLCall::TexParameteri:
      return 3;
    case GLCall::Uniform4f:
    case GLCall::UniformMatrix4fv:
      return 1;
    default:
      return 2;
  }
}

// The identifiers declared as `<keyword> <type> <name>;` at the start of a line.
std::vector<std::string> declarations(const std::string& source, const std::string& keyword) {
  std::vector<std::string> names;
  std::istringstream lines(source);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word, type, name;
    if (!(words >> word) || word != keyword) continue;
    if (!(words >> type >> name)) continue;
    while (!name.empty() && (name.back() == ';')) name.pop_back();
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

}  // namespace

const char* glCallName(GLCall call) { return kNames[static_cast<size_t>(call)]; }

// The totals count every call even while logging is off. In that case the record goes to scratch_,
// which the next call overwrites, so every caller can fill in arguments without checking logging_.
GLRecord& RecordingGL::record(GLCall call) {
  ++totals_[static_cast<size_t>(call)];
  if (!logging_) {
    scratch_ = GLRecord(call);
    return scratch_;
  }
  log_.push_back(GLRecord(call));
  return log_.back();
}

// mark is a log size taken earlier. A mark at or past the end gives an empty result.
std::vector<GLCall> RecordingGL::callsSince(size_t mark) const {
  std::vector<GLCall> calls;
  for (size_t i = mark; i < log_.size(); ++i) calls.push_back(log_[i].call);
  return calls;
}

std::vector<GLRecord> RecordingGL::recordsSince(size_t mark, GLCall call) const {
  std::vector<GLRecord> out;
  for (size_t i = mark; i < log_.size(); ++i) {
    if (log_[i].call == call) out.push_back(log_[i]);
  }
  return out;
}

size_t RecordingGL::countSince(size_t mark, GLCall call) const {
  size_t n = 0;
  for (size_t i = mark; i < log_.size(); ++i) n += log_[i].call == call ? 1 : 0;
  return n;
}

// Prints one line per record; for example, a viewport record prints glViewport(0, 0, 480, 270).
// Uniform4f appends its four floats after the location. Text is quoted for name lookups but left
// out for shader sources, which would span many lines.
std::string RecordingGL::describeSince(size_t mark) const {
  std::ostringstream out;
  for (size_t i = mark; i < log_.size(); ++i) {
    const GLRecord& r = log_[i];
    out << glCallName(r.call) << '(';
    for (int k = 0; k < intArgs(r.call); ++k) out << (k ? ", " : "") << r.i[k];
    if (r.call == GLCall::Uniform4f) {
      for (int k = 0; k < 4; ++k) out << ", " << r.f[k];
    }
    if (!r.text.empty() && r.call != GLCall::ShaderSource) out << ", \"" << r.text << '"';
    out << ")\n";
  }
  return out.str();
}

// Only the two buffer targets are modelled. Any other target reads as unbound (0).
uint32_t RecordingGL::boundBuffer(int32_t target) const {
  if (target == kArrayBuffer) return arrayBuffer_;
  if (target == kElementArrayBuffer) return elementBuffer_;
  return 0;
}

// deleteTexture and deleteBuffer both count here, under the same name space. A name deleted twice
// gives 2, and name 0 is never counted.
int RecordingGL::deletions(uint32_t name) const {
  auto it = deletions_.find(name);
  return it == deletions_.end() ? 0 : it->second;
}

// Gives 0 for an unknown texture or a parameter never set.
int32_t RecordingGL::textureParameter(uint32_t texture, int32_t pname) const {
  auto t = textures_.find(texture);
  if (t == textures_.end()) return 0;
  auto p = t->second.parameters.find(pname);
  return p == t->second.parameters.end() ? 0 : p->second;
}

RecordingGL::TextureImage RecordingGL::textureImage(uint32_t texture) const {
  auto t = textures_.find(texture);
  return t == textures_.end() ? TextureImage{} : t->second.image;
}

std::vector<uint8_t> RecordingGL::bufferBytes(uint32_t buffer) const {
  auto b = buffers_.find(buffer);
  return b == buffers_.end() ? std::vector<uint8_t>{} : b->second.bytes;
}

int32_t RecordingGL::bufferUsage(uint32_t buffer) const {
  auto b = buffers_.find(buffer);
  return b == buffers_.end() ? 0 : b->second.usage;
}

int32_t RecordingGL::uniformLocation(uint32_t program, const std::string& name) const {
  auto p = programs_.find(program);
  if (p == programs_.end()) return -1;
  auto u = p->second.uniforms.find(name);
  return u == p->second.uniforms.end() ? -1 : u->second;
}

// Gives null when nothing is bound to the target or the bound buffer was deleted. bufferData and
// bufferSubData then only log.
RecordingGL::Buffer* RecordingGL::boundBufferObject(int32_t target) {
  auto it = buffers_.find(boundBuffer(target));
  return it == buffers_.end() ? nullptr : &it->second;
}

// Only the three string names below are answered, with string literals that live as long as the
// program.
const char* RecordingGL::getString(int32_t name) {
  GLRecord& r = record(GLCall::GetString);
  r.i[0] = name;
  switch (name) {
    case 0x1F00:
      return "recording";  // GL_VENDOR
    case 0x1F01:
      return "recording GL";  // GL_RENDERER
    case 0x1F02:
      return "OpenGL ES 3.0 recording";  // GL_VERSION
    default:
      return nullptr;
  }
}

// Only the pack and unpack alignments come from the model, as the last pixelStorei left them.
// Every other query writes 0.
void RecordingGL::getIntegerv(int32_t pname, int32_t* out) {
  record(GLCall::GetIntegerv).i[0] = pname;
  if (pname == kPackAlignment)
    *out = packAlignment_;
  else if (pname == kUnpackAlignment)
    *out = unpackAlignment_;
  else
    *out = 0;
}

void RecordingGL::pixelStorei(int32_t pname, int32_t value) {
  GLRecord& r = record(GLCall::PixelStorei);
  r.i[0] = pname;
  r.i[1] = value;
  if (pname == kPackAlignment) packAlignment_ = value;
  if (pname == kUnpackAlignment) unpackAlignment_ = value;
}

void RecordingGL::clear(int32_t mask) { record(GLCall::Clear).i[0] = mask; }

void RecordingGL::clearColor(float r, float g, float b, float a) {
  GLRecord& rec = record(GLCall::ClearColor);
  rec.f[0] = r;
  rec.f[1] = g;
  rec.f[2] = b;
  rec.f[3] = a;
}

void RecordingGL::viewport(int32_t x, int32_t y, int32_t w, int32_t h) {
  GLRecord& r = record(GLCall::Viewport);
  r.i[0] = x;
  r.i[1] = y;
  r.i[2] = w;
  r.i[3] = h;
}

void RecordingGL::enable(int32_t cap) {
  record(GLCall::Enable).i[0] = cap;
  caps_.insert(cap);
}

void RecordingGL::disable(int32_t cap) {
  record(GLCall::Disable).i[0] = cap;
  caps_.erase(cap);
}

void RecordingGL::blendFunc(int32_t src, int32_t dst) {
  GLRecord& r = record(GLCall::BlendFunc);
  r.i[0] = src;
  r.i[1] = dst;
}

void RecordingGL::scissor(int32_t x, int32_t y, int32_t w, int32_t h) {
  GLRecord& r = record(GLCall::Scissor);
  r.i[0] = x;
  r.i[1] = y;
  r.i[2] = w;
  r.i[3] = h;
}

// operator[] adds an empty texture entry, so parameters and an image can be attached once the
// texture is bound.
uint32_t RecordingGL::genTexture() {
  uint32_t name = nextName_++;
  textures_[name];
  record(GLCall::GenTexture).i[0] = name;
  return name;
}

// Deleting 0 is logged and ignored. Any unit bound to the deleted name falls back to 0, so later
// texParameteri and texImage2D calls on that unit find no texture and model nothing.
void RecordingGL::deleteTexture(uint32_t name) {
  record(GLCall::DeleteTexture).i[0] = name;
  if (name == 0) return;
  ++deletions_[name];
  textures_.erase(name);
  for (uint32_t& bound : textureBinding_) {
    if (bound == name) bound = 0;
  }
}

uint32_t RecordingGL::genBuffer() {
  uint32_t name = nextName_++;
  buffers_[name];
  record(GLCall::GenBuffer).i[0] = name;
  return name;
}

// Deleting clears a matching array or element binding, so later data calls on that target are
// logged only.
void RecordingGL::deleteBuffer(uint32_t name) {
  record(GLCall::DeleteBuffer).i[0] = name;
  if (name == 0) return;
  ++deletions_[name];
  buffers_.erase(name);
  if (arrayBuffer_ == name) arrayBuffer_ = 0;
  if (elementBuffer_ == name) elementBuffer_ = 0;
}

void RecordingGL::bindTexture(int32_t target, uint32_t name) {
  GLRecord& r = record(GLCall::BindTexture);
  r.i[0] = target;
  r.i[1] = name;
  // A bind on a unit outside [0, kUnits) is logged but not remembered.
  if (activeUnit_ >= 0 && activeUnit_ < kUnits) textureBinding_[activeUnit_] = name;
}

void RecordingGL::activeTexture(int32_t unit) {
  record(GLCall::ActiveTexture).i[0] = unit;
  // unit is the enum value, so kTexture0 + 2 gives activeUnit_ 2. A value below kTexture0 goes
  // negative, and binds and texture state on it are then not modelled.
  activeUnit_ = unit - kTexture0;
}

void RecordingGL::texParameteri(int32_t target, int32_t pname, int32_t value) {
  GLRecord& r = record(GLCall::TexParameteri);
  r.i[0] = target;
  r.i[1] = pname;
  r.i[2] = value;
  // State goes to whatever texture is bound on the active unit, not by target.
  if (activeUnit_ < 0 || activeUnit_ >= kUnits) return;
  auto t = textures_.find(textureBinding_[activeUnit_]);
  if (t != textures_.end()) t->second.parameters[pname] = value;
}

void RecordingGL::texImage2D(int32_t target, int32_t level, int32_t internalFormat, int32_t w,
                             int32_t h, int32_t border, int32_t format, int32_t type,
                             const void* pixels) {
  GLRecord& r = record(GLCall::TexImage2D);
  int64_t args[] = {target, level, internalFormat, w, h, border, format, type};
  std::copy(std::begin(args), std::end(args), r.i);
  // This integer records only whether pixel data was given (1 or 0). The pixels themselves are not
  // kept.
  r.i[8] = pixels != nullptr;
  if (activeUnit_ < 0 || activeUnit_ >= kUnits) return;
  auto t = textures_.find(textureBinding_[activeUnit_]);
  // Only the last image's formats and size are kept, whatever mip level it was for.
  if (t != textures_.end()) t->second.image = {internalFormat, w, h, format, type};
}

void RecordingGL::texSubImage2D(int32_t target, int32_t level, int32_t x, int32_t y, int32_t w,
                                int32_t h, int32_t format, int32_t type, const void* pixels) {
  GLRecord& r = record(GLCall::TexSubImage2D);
  int64_t args[] = {target, level, x, y, w, h, format, type};
  std::copy(std::begin(args), std::end(args), r.i);
  // A sub-image upload is logged but changes no modelled image.
  r.i[8] = pixels != nullptr;
}

void RecordingGL::bindBuffer(int32_t target, uint32_t name) {
  GLRecord& r = record(GLCall::BindBuffer);
  r.i[0] = target;
  r.i[1] = name;
  if (target == kArrayBuffer) arrayBuffer_ = name;
  if (target == kElementArrayBuffer) elementBuffer_ = name;
}

void RecordingGL::bufferData(int32_t target, intptr_t size, const void* data, int32_t usage) {
  GLRecord& r = record(GLCall::BufferData);
  r.i[0] = target;
  r.i[1] = size;
  r.i[2] = usage;
  Buffer* b = boundBufferObject(target);
  // A negative size or no bound buffer leaves the model alone. Otherwise the storage becomes size
  // zeroed bytes, overwritten by data when it is given.
  if (!b || size < 0) return;
  b->bytes.assign(static_cast<size_t>(size), 0);
  if (data) std::memcpy(b->bytes.data(), data, static_cast<size_t>(size));
  b->usage = usage;
}

void RecordingGL::bufferSubData(int32_t target, intptr_t offset, intptr_t size, const void* data) {
  GLRecord& r = record(GLCall::BufferSubData);
  r.i[0] = target;
  r.i[1] = offset;
  r.i[2] = size;
  Buffer* b = boundBufferObject(target);
  // GL refuses a range outside the storage; so does the fake, keeping a log entry.
  if (!b || offset < 0 || size < 0 || static_cast<size_t>(offset + size) > b->bytes.size()) {
    // -1 in the fourth integer marks the refused call. For example, offset 8 with size 16 into 16
    // bytes is refused, since 24 > 16.
    r.i[3] = -1;
    return;
  }
  std::memcpy(b->bytes.data() + offset, data, static_cast<size_t>(size));
}

void RecordingGL::drawArrays(int32_t mode, int32_t first, int32_t count) {
  GLRecord& r = record(GLCall::DrawArrays);
  r.i[0] = mode;
  r.i[1] = first;
  r.i[2] = count;
}

void RecordingGL::drawElements(int32_t mode, int32_t count, int32_t type, intptr_t offset) {
  GLRecord& r = record(GLCall::DrawElements);
  r.i[0] = mode;
  r.i[1] = count;
  r.i[2] = type;
  r.i[3] = offset;
}

uint32_t RecordingGL::createShader(int32_t type) {
  GLRecord& r = record(GLCall::CreateShader);
  r.i[0] = type;
  // Only vertex and fragment types get a name. Any other type returns 0, and the record's second
  // integer stays 0.
  if (type != kVertexShader && type != kFragmentShader) return 0;
  uint32_t name = nextName_++;
  shaders_[name].type = type;
  r.i[1] = name;
  return name;
}

void RecordingGL::shaderSource(uint32_t shader, const char* text, int32_t length) {
  GLRecord& r = record(GLCall::ShaderSource);
  r.i[0] = shader;
  r.i[1] = length;
  std::string source(text, static_cast<size_t>(length));
  // The text is always kept on the shader, since linking reads its declarations. Only the log copy
  // depends on logging_.
  if (logging_) r.text = source;
  auto s = shaders_.find(shader);
  if (s != shaders_.end()) s->second.source = std::move(source);
}

void RecordingGL::compileShader(uint32_t shader) {
  record(GLCall::CompileShader).i[0] = shader;
  auto s = shaders_.find(shader);
  // A source containing "#error" anywhere fails to compile, and any other text compiles. That is
  // how a test forces a compile failure.
  if (s != shaders_.end())
    s->second.compiled = s->second.source.find("#error") == std::string::npos;
}

void RecordingGL::deleteShader(uint32_t shader) {
  record(GLCall::DeleteShader).i[0] = shader;
  shaders_.erase(shader);
}

uint32_t RecordingGL::createProgram() {
  uint32_t name = nextName_++;
  programs_[name];
  record(GLCall::CreateProgram).i[0] = name;
  return name;
}

void RecordingGL::attachShader(uint32_t program, uint32_t shader) {
  GLRecord& r = record(GLCall::AttachShader);
  r.i[0] = program;
  r.i[1] = shader;
  auto p = programs_.find(program);
  if (p != programs_.end()) p->second.shaders.push_back(shader);
}

// An unknown program returns before failNextLink_ is read, so the pending failure waits for a link
// of a known program.
void RecordingGL::linkProgram(uint32_t program) {
  record(GLCall::LinkProgram).i[0] = program;
  auto p = programs_.find(program);
  if (p == programs_.end()) return;
  Program& prog = p->second;
  const Shader* vertex = nullptr;
  const Shader* fragment = nullptr;
  // Uncompiled or deleted shaders are skipped. With several compiled shaders of one type attached,
  // the last one in attach order is used.
  for (uint32_t name : prog.shaders) {
    auto s = shaders_.find(name);
    if (s == shaders_.end() || !s->second.compiled) continue;
    if (s->second.type == kVertexShader) vertex = &s->second;
    if (s->second.type == kFragmentShader) fragment = &s->second;
  }
  // One link consumes failNextLink_, failing this program even when both stages compiled.
  prog.linked = vertex && fragment && !failNextLink_;
  failNextLink_ = false;
  // Locations from an earlier link are dropped, so a relink renumbers from scratch.
  prog.attributes.clear();
  prog.uniforms.clear();
  if (!prog.linked) {
    prog.log = "recording: link failed";
    return;
  }
  prog.log.clear();
  int32_t location = 0;
  // Attributes get 0, 1, 2 in the order the vertex shader declares them with "in". Names in
  // hidden_ get no location, and getAttribLocation then returns -1 for them.
  for (const std::string& name : declarations(vertex->source, "in")) {
    if (!hidden_.count(name)) prog.attributes[name] = location++;
  }
  location = 0;
  // Uniforms are numbered across both stages, vertex first. A name declared in both keeps its
  // first location, so vertex u_mvp plus fragment u_tex and u_mvp give 0 and 1.
  for (const Shader* s : {vertex, fragment}) {
    for (const std::string& name : declarations(s->source, "uniform")) {
      if (!hidden_.count(name) && !prog.uniforms.count(name)) prog.uniforms[name] = location++;
    }
  }
}

void RecordingGL::useProgram(uint32_t program) {
  record(GLCall::UseProgram).i[0] = program;
  // The program is only stored; draws do not check it.
  currentProgram_ = program;
}

void RecordingGL::deleteProgram(uint32_t program) {
  record(GLCall::DeleteProgram).i[0] = program;
  programs_.erase(program);
}

int32_t RecordingGL::getShaderiv(uint32_t shader, int32_t pname) {
  GLRecord& r = record(GLCall::GetShaderiv);
  r.i[0] = shader;
  r.i[1] = pname;
  auto s = shaders_.find(shader);
  if (s == shaders_.end()) return 0;
  if (pname == kCompileStatus) return s->second.compiled ? 1 : 0;
  // 24 is the length of the info log getShaderInfoLog returns (23 characters) plus one, counted
  // the way getProgramiv counts its log.
  if (pname == kInfoLogLength) return s->second.compiled ? 0 : 24;
  return 0;
}

int32_t RecordingGL::getProgramiv(uint32_t program, int32_t pname) {
  GLRecord& r = record(GLCall::GetProgramiv);
  r.i[0] = program;
  r.i[1] = pname;
  auto p = programs_.find(program);
  if (p == programs_.end()) return 0;
  if (pname == kLinkStatus) return p->second.linked ? 1 : 0;
  if (pname == kInfoLogLength) {
    // The length includes a terminator, so the 22-character link failure text gives 23.
    return p->second.log.empty() ? 0 : static_cast<int32_t>(p->second.log.size() + 1);
  }
  return 0;
}

std::string RecordingGL::getShaderInfoLog(uint32_t shader) {
  record(GLCall::GetShaderInfoLog).i[0] = shader;
  auto s = shaders_.find(shader);
  // Compiled or unknown shaders give an empty log.
  return s != shaders_.end() && !s->second.compiled ? "recording: #error found" : "";
}

std::string RecordingGL::getProgramInfoLog(uint32_t program) {
  record(GLCall::GetProgramInfoLog).i[0] = program;
  auto p = programs_.find(program);
  return p == programs_.end() ? "" : p->second.log;
}

int32_t RecordingGL::getAttribLocation(uint32_t program, const char* name) {
  GLRecord& r = record(GLCall::GetAttribLocation);
  r.i[0] = program;
  // As in shaderSource, the text is logged only while logging is on. The lookup happens either
  // way.
  if (logging_) r.text = name;
  auto p = programs_.find(program);
  if (p == programs_.end()) return -1;
  auto a = p->second.attributes.find(name);
  return a == p->second.attributes.end() ? -1 : a->second;
}

int32_t RecordingGL::getUniformLocation(uint32_t program, const char* name) {
  GLRecord& r = record(GLCall::GetUniformLocation);
  r.i[0] = program;
  if (logging_) r.text = name;
  return uniformLocation(program, name);
}

void RecordingGL::vertexAttribPointer(int32_t index, int32_t size, int32_t type, bool normalized,
                                      int32_t stride, intptr_t offset) {
  GLRecord& r = record(GLCall::VertexAttribPointer);
  int64_t args[] = {index, size, type, normalized ? 1 : 0, stride, offset};
  std::copy(std::begin(args), std::end(args), r.i);
  // The seventh integer is the array buffer bound at the time of the call, so a test can see which
  // buffer feeds the attribute.
  r.i[6] = arrayBuffer_;
}

void RecordingGL::enableVertexAttribArray(int32_t index) {
  record(GLCall::EnableVertexAttribArray).i[0] = index;
  // The enabled set is only kept; draws do not check it.
  enabledAttribs_.insert(index);
}

void RecordingGL::disableVertexAttribArray(int32_t index) {
  record(GLCall::DisableVertexAttribArray).i[0] = index;
  enabledAttribs_.erase(index);
}

void RecordingGL::uniform1i(int32_t location, int32_t value) {
  GLRecord& r = record(GLCall::Uniform1i);
  r.i[0] = location;
  r.i[1] = value;
}

void RecordingGL::uniform4f(int32_t location, float x, float y, float z, float w) {
  GLRecord& r = record(GLCall::Uniform4f);
  r.i[0] = location;
  r.f[0] = x;
  r.f[1] = y;
  r.f[2] = z;
  r.f[3] = w;
}

void RecordingGL::uniformMatrix4fv(int32_t location, int32_t count, bool transpose,
                                   const float* values) {
  GLRecord& r = record(GLCall::UniformMatrix4fv);
  r.i[0] = location;
  r.i[1] = count;
  r.i[2] = transpose ? 1 : 0;
  // Fills the record's float array from the start of values. A count below 1 copies nothing,
  // leaving the floats at their defaults.
  if (count >= 1) std::memcpy(r.f, values, sizeof r.f);
}

}  // namespace ovix_test
