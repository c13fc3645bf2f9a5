/*
 * Holds the installed GL back end in a slot that falls back to the null back end. Also implements
 * the null back end's calls that keep state: fixed strings, pixel-store values, texture bindings
 * by unit and target, buffer bindings by target and the current program. Compile and link checks
 * succeed, and variable locations are numbered per program on first request. Each call here adds
 * to the call count.
 */
#include "engine/graphics/GLBackend.h"

#include "engine/core/BackendSlot.h"
#include "engine/graphics/GLNatives.h"

namespace {

// constinit makes the slot initialised before any dynamic initialisation runs, so glBackend can be
// called from other static initialisers.
constinit BackendSlot<GLBackend, NullGLBackend> g_glSlot;

constexpr int32_t kVendor = 0x1F00;
constexpr int32_t kRenderer = 0x1F01;
constexpr int32_t kVersion = 0x1F02;
constexpr int32_t kExtensions = 0x1F03;
constexpr int32_t kShadingLanguageVersion = 0x8B8C;
constexpr int32_t kMaxTextureSize = 0x0D33;
constexpr int32_t kActiveTexture = 0x84E0;
constexpr int32_t kTexture0 = 0x84C0;
constexpr int32_t kTexture2D = 0x0DE1;
constexpr int32_t kTextureBinding2D = 0x8069;
constexpr int32_t kArrayBuffer = 0x8892;
constexpr int32_t kElementArrayBuffer = 0x8893;
constexpr int32_t kArrayBufferBinding = 0x8894;
constexpr int32_t kElementArrayBufferBinding = 0x8895;
constexpr int32_t kCurrentProgram = 0x8B8D;
constexpr int32_t kCompileStatus = 0x8B81;
constexpr int32_t kLinkStatus = 0x8B82;

}  // namespace

GLBackend& glBackend() { return g_glSlot.get(); }
GLBackend* setGLBackend(GLBackend* backend) { return g_glSlot.install(backend); }

const char* NullGLBackend::getString(int32_t name) {
  ++calls_;
  switch (name) {
    case kVendor: return "ovix";
    case kRenderer: return "null";
    case kVersion: return "OpenGL ES 3.0 null";
    case kShadingLanguageVersion: return "OpenGL ES GLSL ES 3.00";
    // An empty extension string reports no extensions.
    case kExtensions: return "";
    default: return nullptr;
  }
}

void NullGLBackend::getIntegerv(int32_t pname, int32_t* out) {
  ++calls_;
  // A null out pointer is ignored, although the call still counts.
  if (!out) return;
  // Reads a binding without inserting into the map. A missing key gives 0, GL's name for no
  // object.
  auto binding = [](const auto& map, const auto& key) {
    auto it = map.find(key);
    return static_cast<int32_t>(it == map.end() ? 0 : it->second);
  };
  switch (pname) {
    case kGlPackAlignment: *out = packAlignment_; break;
    case kGlUnpackAlignment: *out = unpackAlignment_; break;
    case kMaxTextureSize: *out = 4096; break;
    // The unit is stored as an offset from kTexture0 and turned back into an enum here. After
    // activeTexture(kTexture0 + 2), this returns kTexture0 + 2.
    case kActiveTexture: *out = kTexture0 + activeUnit_; break;
    case kTextureBinding2D: *out = binding(textures_, std::pair{activeUnit_, kTexture2D}); break;
    case kArrayBufferBinding: *out = binding(buffers_, kArrayBuffer); break;
    case kElementArrayBufferBinding: *out = binding(buffers_, kElementArrayBuffer); break;
    case kCurrentProgram: *out = static_cast<int32_t>(program_); break;
    // Any other query reads as 0.
    default: *out = 0; break;
  }
}

void NullGLBackend::pixelStorei(int32_t pname, int32_t value) {
  ++calls_;
  if (pname == kGlPackAlignment) packAlignment_ = value;
  if (pname == kGlUnpackAlignment) unpackAlignment_ = value;
}

void NullGLBackend::bindTexture(int32_t target, uint32_t name) {
  ++calls_;
  textures_[{activeUnit_, target}] = name;
}

void NullGLBackend::activeTexture(int32_t unit) {
  ++calls_;
  activeUnit_ = unit - kTexture0;
}

void NullGLBackend::bindBuffer(int32_t target, uint32_t name) {
  ++calls_;
  buffers_[target] = name;
}

void NullGLBackend::useProgram(uint32_t program) {
  ++calls_;
  program_ = program;
}

int32_t NullGLBackend::getShaderiv(uint32_t, int32_t pname) {
  ++calls_;
  // Only the compile status reads 1. Every other query reads 0, including the info-log length, so
  // the natives return no log.
  return pname == kCompileStatus ? 1 : 0;
}

int32_t NullGLBackend::getProgramiv(uint32_t, int32_t pname) {
  ++calls_;
  return pname == kLinkStatus ? 1 : 0;
}

std::string NullGLBackend::getShaderInfoLog(uint32_t) {
  ++calls_;
  return {};
}

std::string NullGLBackend::getProgramInfoLog(uint32_t) {
  ++calls_;
  return {};
}

int32_t NullGLBackend::getAttribLocation(uint32_t program, const char* name) {
  return location(program, name, false);
}

int32_t NullGLBackend::getUniformLocation(uint32_t program, const char* name) {
  return location(program, name, true);
}

int32_t NullGLBackend::location(uint32_t program, const char* name, bool uniform) {
  ++calls_;
  // A null name gets -1, the same answer GL gives for a missing variable.
  if (!name) return -1;
  std::map<std::string, int32_t>& names = locations_[{program, uniform}];
  // Each program and kind has its own table, and a new name gets the table's size from before
  // insertion. Names asked for in the order a, b, a get 0, 1, 0.
  auto [it, added] = names.try_emplace(name, static_cast<int32_t>(names.size()));
  return it->second;
}
