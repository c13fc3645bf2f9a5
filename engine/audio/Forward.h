// Reference types of the sound and music classes, for headers that only hold or pass
// references.
#pragma once

#include "engine/core/Forward.h"

OVIX_REF(ovix_AudioClip, ovix_EventSource);
OVIX_REF(ovix_Sound, ovix_AudioClip);
OVIX_REF(ovix_Music, ovix_AudioClip);
OVIX_REF(ovix_SoundLoader, ovix_Thread);
OVIX_REF(ovix_OggDecoder, java_lang_Object);
OVIX_REF(ovix_Sound__array, Object);
