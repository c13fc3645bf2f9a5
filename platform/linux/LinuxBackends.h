// The Linux back ends of every seam the engine declares, installed in one call: the
// program's start-up makes it (through registerLibraries), and so do the test programs
// of the libraries above the engine that run on the real machine.
#pragma once

namespace ovix_platform {

// Threads, files and records, GL and images, text, audio, networking, HTTP and Game
// Center. Before the class initialisers run: the thread back end must serve the first
// lock they make.
void installLinuxBackends();

}  // namespace ovix_platform
