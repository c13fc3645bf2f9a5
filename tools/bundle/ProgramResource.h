// The shader program resource: the GLSL sources once, in a shared table, and the named
// program descriptions that bind attribute and uniform names to the engine's slots.
// The bytes written here are the resource's content before packing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ovix_bundle {

// An attribute or uniform of a program: its GLSL name and the slot the engine uses.
struct ProgramVariable {
  std::string name;
  uint8_t slot = 0;
  uint8_t high = 0;  // stored beside the slot; the engine ignores it
};

struct ProgramDescription {
  std::string name;
  int vertexSource = 0;    // index into the source table
  int fragmentSource = 0;  // index into the source table
  std::vector<ProgramVariable> attributes;
  std::vector<ProgramVariable> uniforms;
};

struct ProgramResource {
  std::vector<std::string> sources;
  std::vector<ProgramDescription> programs;
};

// The resource bytes (big-endian). Throws std::invalid_argument for content the engine
// could not read: a source of 32768 bytes or more, a source starting past the first
// 65536 bytes of all sources, a source index outside the table, a slot above 15, a
// name that is not an ASCII identifier of 1 to 127 characters, or more than 32767
// programs or variables.
std::vector<uint8_t> writeProgramResource(const ProgramResource& resource);

// The names of the standard render state's four programs, by variant index
// (vertex colour + 2 x texture).
extern const char* const kStandardProgramNames[4];

// The demo bundle's programs: GLSL ES 3.00, the four variants of vertex colour and
// texture. Attribute slots 0 position, 1 colour, 3 texture coordinates (attribute 3 of
// the formats 0x2002 and 0x2092); uniform slots 0 matrix, 1 colour, 2 sampler.
// Matrices arrive untransposed, so positions are multiplied as row vectors:
// vec4(pos, 0, 1) * u_matrix.
ProgramResource standardPrograms();

}  // namespace ovix_bundle
