/*
 * Gives clips without pan a panned play that ignores the pan.
 */
#include "engine/audio/AudioClip.h"

void ovix_AudioClip::play(jint) { play(); }
