/*
 * Registers the audio library with the system facade by installing the factories for music and
 * sound objects, the music volume setter and the OpenAL listener setter into their service slots.
 */
#include "engine/audio/EngineAudio.h"

#include "engine/audio/AudioNatives.h"
#include "engine/audio/Music.h"
#include "engine/audio/Sound.h"
#include "engine/core/System.h"
#include "engine/audio/ALNatives.h"

namespace {

ovix_EventSource__ref newMusic(const java_lang_String__ref& name) { return make<ovix_Music>(name); }
ovix_EventSource__ref newSound(const java_lang_String__ref& name) { return make<ovix_Sound>(name); }

}  // namespace

void registerEngineAudioClasses() {
  ovix_SystemServices& s = ovix_System::services();
  s.newMusic.install(&newMusic);
  s.newSound.install(&newSound);
  s.musicSetVolume.install(&nativeMusicSetVolume);
  s.alListenerf.install(&nativeAlListenerf);
}
