// The demo bundle: each part of the content writes its files into the bundle folder.
// Later content adds a writer here and a line to the table in Main.cpp.
#pragma once

#include <string>

namespace ovix_bundlegen {

// The master data file: header strings, screen profiles and the name table.
void writeMasterData(const std::string& folder);

// The shader program resource (shaders.prg) with the four standard programs.
void writePrograms(const std::string& folder);

// Sound effects (sounds/*.ogg) and the music track (music/theme.ogg), named in the
// master data file's name table.
void writeSounds(const std::string& folder);

}  // namespace ovix_bundlegen
