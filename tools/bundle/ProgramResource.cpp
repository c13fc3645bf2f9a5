/*
 * Serialises shader programs into the program resource and builds the four standard GLSL ES 3.00
 * programs. The resource holds a source table (a count, then each source as its 32-bit length and
 * raw bytes). It then holds the program count, a zero-filled block, and for each program its name,
 * two indices into the source table and two variable lists. Names must be identifiers of up to 127
 * characters. Each count is checked against its field before it is written.
 */
#include "tools/bundle/ProgramResource.h"

#include <stdexcept>

#include "tools/bundle/DataWriter.h"

namespace ovix_bundle {
namespace {

// The engine packs each source as offset | length << 16 into one int, and looks names
// up through a 128-byte buffer.
constexpr size_t kMaxSourceLength = 32767;
// 65535 is the largest offset a 16-bit field holds; the check applies to the offset of the source
// about to be written.
constexpr size_t kMaxSourceStart = 65535;
constexpr size_t kMaxName = 127;
constexpr size_t kMaxItems = 32767;

[[noreturn]] void invalidProgram(const std::string& what) {
  throw std::invalid_argument("program resource: " + what);
}

// The first character must be a letter or underscore, then letters, digits or underscores:
// "u_matrix" passes, while "2d" and "" fail, as does anything over 127 characters.
bool isIdentifier(const std::string& s) {
  if (s.empty() || s.size() > kMaxName) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    bool digit = c >= '0' && c <= '9';
    if (!letter && !(digit && i > 0)) return false;
  }
  return true;
}

void writeName(DataWriter& out, const std::string& name) {
  if (!isIdentifier(name)) invalidProgram("bad name '" + name + "'");
  out.string(name);
}

void writeVariables(DataWriter& out, const std::vector<ProgramVariable>& vars) {
  if (vars.size() > kMaxItems) invalidProgram("too many variables");
  out.i16(static_cast<int32_t>(vars.size()));
  for (const ProgramVariable& v : vars) {
    // The slot is written as a byte but must be at most 15; high is written as given, just before
    // it.
    if (v.slot > 15) invalidProgram("slot above 15 for '" + v.name + "'");
    writeName(out, v.name);
    out.u8(v.high);
    out.u8(v.slot);
  }
}

}  // namespace

std::vector<uint8_t> writeProgramResource(const ProgramResource& resource) {
  DataWriter out;
  if (resource.sources.size() > 0xFFFF) invalidProgram("too many sources");
  out.u16(static_cast<uint32_t>(resource.sources.size()));
  // start is the running offset of each source in the concatenated text: sources of 100 and 200
  // bytes start at 0 and 100.
  size_t start = 0;
  for (const std::string& source : resource.sources) {
    if (source.size() > kMaxSourceLength) invalidProgram("source longer than 32767 bytes");
    if (start > kMaxSourceStart) invalidProgram("source starts past 65535 bytes");
    out.i32(static_cast<int32_t>(source.size()));
    out.raw(source);
    start += source.size();
  }

  if (resource.programs.size() > kMaxItems) invalidProgram("too many programs");
  const auto count = static_cast<int32_t>(resource.programs.size());
  out.i16(count);
  // The block is two zero bytes per program plus two more: 3 programs give 8 bytes.
  out.zeros(2 * static_cast<size_t>(count) + 2);  // a block the engine skips
  const auto sources = static_cast<int>(resource.sources.size());
  for (const ProgramDescription& p : resource.programs) {
    // Indices are checked against the sources just written, so a program can only name sources in
    // this same resource.
    if (p.vertexSource < 0 || p.vertexSource >= sources || p.fragmentSource < 0 ||
        p.fragmentSource >= sources) {
      invalidProgram("source index outside the table in '" + p.name + "'");
    }
    writeName(out, p.name);
    out.i16(p.vertexSource);
    out.i16(p.fragmentSource);
    writeVariables(out, p.attributes);
    writeVariables(out, p.uniforms);
  }
  return out.take();
}

const char* const kStandardProgramNames[4] = {"plain", "plainVertexColor", "textured",
                                              "texturedVertexColor"};

ProgramResource standardPrograms() {
  // One vertex and one fragment source per variant; bit 0 of the index is the vertex
  // colour, bit 1 the texture.
  ProgramResource r;
  // Variant 0 is plain, 1 adds vertex colour, 2 adds texture and 3 adds both, matching the order
  // of kStandardProgramNames.
  for (int variant = 0; variant < 4; ++variant) {
    bool colour = (variant & 1) != 0;
    bool texture = (variant & 2) != 0;
    std::string vs =
        "#version 300 es\n"
        "in vec2 a_position;\n";
    if (colour) vs += "in vec4 a_color;\nout vec4 v_color;\n";
    if (texture) vs += "in vec2 a_texcoord;\nout vec2 v_texcoord;\n";
    vs +=
        "uniform mat4 u_matrix;\n"
        "void main() {\n";
    if (colour) vs += "  v_color = a_color;\n";
    if (texture) vs += "  v_texcoord = a_texcoord;\n";
    // The position is multiplied as a row vector (vec4 * u_matrix), which applies the transpose of
    // u_matrix compared with u_matrix * vec4.
    vs +=
        "  gl_Position = vec4(a_position, 0.0, 1.0) * u_matrix;\n"
        "}\n";

    std::string fs =
        "#version 300 es\n"
        "precision highp float;\n"
        "uniform vec4 u_color;\n";
    if (colour) fs += "in vec4 v_color;\n";
    if (texture) fs += "in vec2 v_texcoord;\nuniform sampler2D u_texture;\n";
    fs +=
        "out vec4 o_color;\n"
        "void main() {\n"
        "  vec4 c = u_color;\n";
    if (colour) fs += "  c *= v_color;\n";
    if (texture) fs += "  c *= texture(u_texture, v_texcoord);\n";
    fs +=
        "  o_color = c;\n"
        "}\n";

    ProgramDescription p;
    p.name = kStandardProgramNames[variant];
    // Each variant appends its vertex source and then its fragment source, so program i uses
    // sources 2i and 2i+1.
    p.vertexSource = static_cast<int>(r.sources.size());
    r.sources.push_back(vs);
    p.fragmentSource = static_cast<int>(r.sources.size());
    r.sources.push_back(fs);
    p.attributes.push_back({"a_position", 0});
    if (colour) p.attributes.push_back({"a_color", 1});
    // Attribute i of a vertex format feeds slot i, and the formats with texture
    // coordinates (0x2002, 0x2092) carry them in attribute 3.
    if (texture) p.attributes.push_back({"a_texcoord", 3});
    // Uniform slots do not depend on the variant: the matrix is always 0, the colour 1, and the
    // texture, when present, 2.
    p.uniforms.push_back({"u_matrix", 0});
    p.uniforms.push_back({"u_color", 1});
    if (texture) p.uniforms.push_back({"u_texture", 2});
    r.programs.push_back(std::move(p));
  }
  return r;
}

}  // namespace ovix_bundle
