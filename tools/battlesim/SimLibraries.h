// What the simulator's process needs before the runtime starts: the Linux threads, the
// real files and resources and the image decoders (the atlas's images must exist for
// the game data to load), and the class initialisers of the libraries the game core
// uses. GL, audio and text stay on the product's null back ends.
#pragma once

namespace ovix_battlesim {

void registerLibraries();

}  // namespace ovix_battlesim
