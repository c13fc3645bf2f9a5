// Start-up of the sound and music library: installs its services in the system facade
// (music and sound objects, the music volume, the listener gain). Call before
// initClassRegistry; none of its classes has a static initialiser that does work.
#pragma once

void registerEngineAudioClasses();
